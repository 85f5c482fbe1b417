// Helpers of the application-data tests: a guard that gives back the
// process-wide settings a test changes, and a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Globals.h"
#include "app/Translation.h"

namespace apptest {

// Restores the settings and the translation table that tests change.
class GlobalsGuard {
public:
    GlobalsGuard()
        : language_(Globals::LangueCompilation),
          name_(Globals::NomDocumentActif),
          size_(Globals::TaillePolice),
          table_(ModuleTraduction::WordsLocalisazion) {}
    ~GlobalsGuard() {
        Globals::LangueCompilation = language_;
        Globals::NomDocumentActif = name_;
        Globals::TaillePolice = size_;
        ModuleTraduction::WordsLocalisazion = table_;
    }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    std::string language_, name_;
    int32_t size_;
    std::vector<std::string> table_;
};

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("velmoran-app-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& content) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace apptest
