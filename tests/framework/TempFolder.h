// A fresh temporary folder for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "framework/core/FolderItem.h"

namespace fwtest {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("vm_fw_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    fw::FolderItem Item() const { return fw::FolderItem(path_); }
    const std::filesystem::path& Path() const { return path_; }
    // Writes `bytes` to the file `name` ("sub/name" for a sub-folder) and
    // returns it.
    fw::FolderItem Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        fw::FolderItem item = Item();
        for (const auto& part : std::filesystem::path(name)) item = item.Child(part.string());
        return item;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

}  // namespace fwtest
