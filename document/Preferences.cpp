/*
 * Turns a document's settings into the preferences text and back. Saving replaces the file in one
 * call and returns whether that worked, after telling the user of a failure. Loading reads the
 * file, checks its first five lines, and only then touches the document and the two globals.
 */
#include "document/Preferences.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppFolders.h"
#include "app/Globals.h"
#include "app/Translation.h"
#include "app/WriteMessages.h"
#include "document/DocumentFile.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace Preferences {

namespace {

// The size test must come first: the subtraction is unsigned, so a 3-byte line against a 12-byte
// mark would wrap round and substr would throw.
bool FinitPar(std::string_view line, std::string_view mark) {
    return line.size() >= mark.size() && line.substr(line.size() - mark.size()) == mark;
}

}  // namespace

bool EnregistrerPreferences(DocumentModel& doc) {
    const fw::FolderItem appFolder = fw::ApplicationFolder();
    const fw::FolderItem folder = app::PreferencesFolder(appFolder);
    // A folder that cannot be made is said by the write itself (missing, or in the way).
    if (!folder.IsNil()) folder.CreateAsFolder();
    const fw::WriteFailure why = fw::ReplaceFile(app::PreferencesFile(appFolder), DocumentFile::EntetePreferences(doc));
    if (why != fw::WriteFailure::None && doc.Hooks.Message)
        doc.Hooks.Message(WriteMessages::PreferencesNonEnregistrees(why));
    return why == fw::WriteFailure::None;
}

bool PreferencesValides(std::string_view content) {
    const std::vector<std::string_view> lines = DocumentFile::DecouperLignes(content);
    // Every index from 0 to 4 used below, and in AppliquerPreferences after this check, relies on
    // this test. Further lines are ignored.
    if (lines.size() < 5) return false;
    for (int k = 1; k <= 3; ++k)
        if (!FinitPar(lines[k - 1], "*Fin " + std::to_string(k) + " ligne")) return false;
    if (lines[3] != "Fin 4 ligne") return false;
    const std::string_view line5 = lines[4];
    if (line5.substr(0, 9) != "Velmoran ") return false;
    if (ModuleTraduction::LanguageIndex(fw::NthFieldView(line5, "*", 2)) == 0) return false;
    const std::string_view size = fw::NthFieldView(line5, "*", 3);
    // Only the first character is tested: "12" and "1x" pass, a sign or a blank does not. The
    // range is settled by the clamp in AppliquerPreferences.
    return !size.empty() && size.front() >= '0' && size.front() <= '9';
}

bool LecturePreferences(DocumentModel& doc) {
    std::string content;
    if (DocumentFile::LireFichier(app::PreferencesFile(fw::ApplicationFolder()), content) != DocumentFile::Lecture::Ok)
        return false;
    return AppliquerPreferences(doc, content);
}

bool AppliquerPreferences(DocumentModel& doc, std::string_view content) {
    if (!PreferencesValides(content)) return false;
    // These are views, so the caller's text must stay alive until the end of this function.
    const std::vector<std::string_view> lines = DocumentFile::DecouperLignes(content);
    DocumentFile::AppliquerEntete(doc, lines[0], lines[1], lines[2], DocumentFile::Lecteur::Preferences);
    Globals::LangueCompilation = fw::NthField(lines[4], "*", 2);
    // A parsed size of 250 becomes 99.
    Globals::TaillePolice = std::clamp(fw::ToInt32(fw::Val(fw::NthFieldView(lines[4], "*", 3))), 0, 99);
    doc.ModeExport = false;
    // The modes are set before the redraw is requested, so that it already finds them.
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    doc.RequestRedraw();
    return true;
}

}  // namespace Preferences
