// Writes the sample documents of the five Platonic solids into the folder it
// is given ("Velmoran Preferences/3D" beside the application, at build time).
//   vm_solides <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "graph/PatronsSolides.h"

// Writes each sample text to a provisional file beside its target, then renames it into place, so
// a failed write leaves an earlier sample as it was. Returns 2 for a wrong argument count, 1 at
// the first failure and 0 when all are written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vm_solides <folder>\n";
        return 2;
    }
    const std::filesystem::path dossier(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dossier, ec);
    if (ec) {
        std::cerr << "vm_solides: cannot make " << dossier << ": " << ec.message() << "\n";
        return 1;
    }
    for (int i = 0; i < static_cast<int>(PatronsSolides::kSolides.size()); ++i) {
        const std::filesystem::path fichier = dossier / std::string(PatronsSolides::kSolides[i].Fichier);
        const std::filesystem::path provisoire = fichier.string() + ".part";
        {
            // Binary mode keeps line ends as given. The enclosing block closes the stream before
            // the rename.
            std::ofstream out(provisoire, std::ios::binary | std::ios::trunc);
            out << PatronsSolides::TexteEchantillon(i);
            // Flushing brings out errors that buffering would hide until the close.
            if (!out.flush()) {
                std::cerr << "vm_solides: cannot write " << provisoire << "\n";
                return 1;
            }
        }
        std::filesystem::rename(provisoire, fichier, ec);
        if (ec) {
            std::cerr << "vm_solides: cannot write " << fichier << ": " << ec.message() << "\n";
            return 1;
        }
    }
    return 0;
}
