// Helpers of the document-file, preferences, undo and exchange tests: a
// scratch application folder, a guard over the process-wide settings, a
// document window's model with its hooks recorded, and small files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/AppFolders.h"
#include "app/Globals.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"

namespace filetest {

// A fresh folder that stands for the application's folder while it lives.
class AppFolder {
public:
    AppFolder() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("velmoran-files-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
        fw::SetApplicationFolder(fw::FolderItem(path_));
    }
    ~AppFolder() {
        fw::SetApplicationFolder(fw::FolderItem());
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    fw::FolderItem Item(const std::string& relative = "") const {
        return relative.empty() ? fw::FolderItem(path_) : fw::FolderItem(path_ / relative);
    }
    // Writes `bytes` to `relative` (folders made as needed) and returns it.
    fw::FolderItem Write(const std::string& relative, const std::string& bytes) const {
        const auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
        fw::FolderContentsChanged();
        return fw::FolderItem(p);
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }
    // The names in ".DossierTemp", sorted.
    std::vector<std::string> Snapshots() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(path_ / ".DossierTemp", ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Gives back every process-wide setting that the readers and the exchange write.
class GlobalsGuard {
public:
    GlobalsGuard()
        : language_(Globals::LangueCompilation),
          weave_(Globals::ArmureTissus),
          size_(Globals::TaillePolice),
          apply_(Globals::AppliquerParametresPalette),
          courbeD_(Globals::ListeParametresCourbeDoublePalette),
          courbeS_(Globals::ListeParametresCourbeStringPalette),
          courbeB_(Globals::ListeParametresCourbeBooleanPalette),
          aff_(Globals::ListeParametresAffichagePalette),
          affE_(Globals::ListeParametresAffichageEnabledPalette),
          grilleB_(Globals::ListeParametresGrilleBooleanPalette),
          grilleD_(Globals::ListeParametresGrilleDoublePalette),
          grilleS_(Globals::ListeParametresGrilleStringPalette),
          coulC_(Globals::ListeParametresCouleursColorPalette),
          coulI_(Globals::ListeParametresCouleursIntegerPalette),
          coulS_(Globals::ListeParametresCouleursStringPalette),
          coulB_(Globals::ListeParametresCouleursBooleanPalette) {}
    ~GlobalsGuard() {
        Globals::LangueCompilation = language_;
        Globals::ArmureTissus = weave_;
        Globals::TaillePolice = size_;
        Globals::AppliquerParametresPalette = apply_;
        Globals::ListeParametresCourbeDoublePalette = courbeD_;
        Globals::ListeParametresCourbeStringPalette = courbeS_;
        Globals::ListeParametresCourbeBooleanPalette = courbeB_;
        Globals::ListeParametresAffichagePalette = aff_;
        Globals::ListeParametresAffichageEnabledPalette = affE_;
        Globals::ListeParametresGrilleBooleanPalette = grilleB_;
        Globals::ListeParametresGrilleDoublePalette = grilleD_;
        Globals::ListeParametresGrilleStringPalette = grilleS_;
        Globals::ListeParametresCouleursColorPalette = coulC_;
        Globals::ListeParametresCouleursIntegerPalette = coulI_;
        Globals::ListeParametresCouleursStringPalette = coulS_;
        Globals::ListeParametresCouleursBooleanPalette = coulB_;
    }
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    std::string language_, weave_;
    int32_t size_;
    bool apply_;
    decltype(Globals::ListeParametresCourbeDoublePalette) courbeD_;
    decltype(Globals::ListeParametresCourbeStringPalette) courbeS_;
    decltype(Globals::ListeParametresCourbeBooleanPalette) courbeB_;
    decltype(Globals::ListeParametresAffichagePalette) aff_;
    decltype(Globals::ListeParametresAffichageEnabledPalette) affE_;
    decltype(Globals::ListeParametresGrilleBooleanPalette) grilleB_;
    decltype(Globals::ListeParametresGrilleDoublePalette) grilleD_;
    decltype(Globals::ListeParametresGrilleStringPalette) grilleS_;
    decltype(Globals::ListeParametresCouleursColorPalette) coulC_;
    decltype(Globals::ListeParametresCouleursIntegerPalette) coulI_;
    decltype(Globals::ListeParametresCouleursStringPalette) coulS_;
    decltype(Globals::ListeParametresCouleursBooleanPalette) coulB_;
};

// A document window's model, opened without preferences, whose messages and
// redraws are recorded. Its redraw takes the undo snapshot as the computing
// redraw driver does: a graph with a point and display switch 7 off.
struct Window {
    DocumentModel doc;
    std::vector<std::string> messages;
    int redraws = 0;
    int snapshotsTaken = 0;

    explicit Window(std::string title = "Untitled Document1") {
        OpenWithoutPreferences(doc);
        doc.Title = std::move(title);
        UndoHistory::BrancherHistorique(doc);
        doc.Hooks.Message = [this](std::string_view text) { messages.emplace_back(text); };
        doc.Hooks.DessinDesEntrelacs = [this](DocumentModel& d, std::string_view) {
            ++redraws;
            if (d.ListBoxPointsGraphe.ListCount() > 0 && !d.ListeParametresAffichageWindow[7] &&
                UndoHistory::PrendreInstantane(d))
                ++snapshotsTaken;
        };
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends a point (its link string one "0" per point) and, when `link`,
    // links it to the point before it with code "1".
    void AddPoint(double x, double y, bool link = false) {
        GraphTable& t = doc.ListBoxPointsGraphe;
        for (int r = 0; r < t.ListCount(); ++r) t.AppendLinkZeros(r, 1);
        const int row = t.ListCount();
        t.AddRow(fw::Str(x));
        t.SetCell(row, 1, fw::Str(y));
        t.SetCell(row, 2, std::string(static_cast<size_t>(row + 1), '0'));
        if (link && row > 0) {
            t.SetLinkCode(row + 1, row, '1');
            t.SetLinkCode(row, row + 1, '1');
        }
    }
    // The coordinates and link strings of the graph, one "x;y;links" per row.
    std::vector<std::string> Graph() const {
        std::vector<std::string> rows;
        const GraphTable& t = doc.ListBoxPointsGraphe;
        for (int r = 0; r < t.ListCount(); ++r) rows.push_back(t.Cell(r, 0) + ";" + t.Cell(r, 1) + ";" + t.Cell(r, 2));
        return rows;
    }
};

// A 2 x 2 picture file in BMP form, which the picture reader decodes.
inline std::string BmpBytes() {
    std::string b;
    auto u16 = [&](uint16_t v) { b += char(v & 0xFF), b += char(v >> 8); };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    };
    const uint32_t rowBytes = 8, pixels = rowBytes * 2;
    b += "BM";
    u32(54 + pixels);
    u32(0);
    u32(54);
    u32(40);
    u32(2);
    u32(2);
    u16(1);
    u16(24);
    u32(0);
    u32(pixels);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int row = 0; row < 2; ++row) b += std::string("\x1e\xc8\x0a\x1e\xc8\x0a\0\0", 8);
    return b;
}

}  // namespace filetest
