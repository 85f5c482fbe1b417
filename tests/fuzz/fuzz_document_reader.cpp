// The document readers on any bytes: a document file, a document held in one
// text and a preferences file. Whatever they take, the document they leave
// holds a consistent graph within the readers' bounds, and writing it out and
// reading that back gives the same text again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "document/DocumentDefaults.h"
#include "document/DocumentFile.h"
#include "document/DocumentModel.h"
#include "document/DocumentPicture.h"
#include "document/Preferences.h"

// Pictures are decoded by the framework's Qt side, which this target leaves
// out: a path that names an existing file reads as a file that holds no picture.
std::shared_ptr<fw::Picture> OuvrirImageDocument(const fw::FolderItem&) { return nullptr; }

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckDocument(const DocumentModel& doc) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const int n = t.ListCount();
    Check(n <= DocumentFile::kMaxPoints);
    for (int row = 0; row < n; ++row) Check(static_cast<int>(t.Cell(row, 2).size()) == n);
    Check(doc.NbDivisions >= 0 && doc.NbDivisions <= 8);
    Check(doc.PasDuReseau >= 1 && doc.PasDuReseau <= 1000);
    Check(doc.NombreBandesDegrade >= 1 && doc.NombreBandesDegrade <= 15);
    Check(doc.HarmonieChoisie >= 1 && doc.HarmonieChoisie <= 3);
}

void CheckRewrite(const DocumentModel& doc) {
    const std::string first = DocumentFile::TexteDocument(doc, "Fuzz.vmn");
    DocumentModel again;
    OpenWithoutPreferences(again);
    Check(DocumentFile::OuvrirDocumentDepuisTexte(again, first,
                                                  fw::FolderItem::FromPath("/nonexistent-velmoran/Fuzz.vmn")));
    Check(DocumentFile::TexteDocument(again, "Fuzz.vmn") == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fw::FolderItem file = fw::FolderItem::FromPath("/nonexistent-velmoran/Fuzz.vmn");
    {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        if (DocumentFile::OuvrirDocumentDepuisTexte(doc, text, file)) {
            CheckDocument(doc);
            CheckRewrite(doc);
        }
    }
    {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        DocumentFile::OuvrirDocumentInterne(doc, text);
        CheckDocument(doc);
        CheckRewrite(doc);
    }
    {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        if (Preferences::AppliquerPreferences(doc, text)) {
            CheckDocument(doc);
            Check(doc.ListBoxPointsGraphe.ListCount() == 0);
        }
    }
    return 0;
}
