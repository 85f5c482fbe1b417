// The dump of the working tables.
#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/GraphStage.h"
#include "framework/core/Text.h"
#include "render/DebugDump.h"
#include "tests/framework/TempFolder.h"

namespace {

// Each table's heading in the dump is its name between two of these rules, so a heading takes
// three lines.
const std::string kTirets = "---------------------";

TEST(Debugage, TablesVides) {
    DocRendu r;
    // With no rows, the corner table still leaves two blank lines after its heading and the other
    // three tables one each.
    const std::string attendu = kTirets + "\nArrayStringPointsDessin\n" + kTirets + "\n\n\n" + kTirets +
                                "\nArrayStringBandelettes\n" + kTirets + "\n\n" + kTirets + "\nArrayTraitsMedian\n" +
                                kTirets + "\n\n" + kTirets + "\nArrayTraitsContourFond\n" + kTirets + "\n\n";
    EXPECT_EQ(TexteDebugage(r.doc), attendu);
}

TEST(Debugage, Lignes) {
    DocRendu r;
    AddGraphPoint(r.doc, "0", "0");
    AddGraphPoint(r.doc, "100", "0");
    // The link must exist before the next call, which fills the corner table from the graph: two
    // points joined by one link give two rows.
    WriteLink(r.doc, 1, 2, '1');
    A_2_AnglesMinMaxArray(r.doc);
    r.doc.ArrayStringBandelettes.Redim(1, 3);
    r.doc.ArrayStringBandelettes(1, 1) = 1.5;
    r.doc.ArrayStringBandelettes(1, 3) = -2;
    r.doc.ArrayTraitsMedian.Redim(2, 2);
    r.doc.ArrayTraitsMedian(1, 0) = 1;
    r.doc.ArrayTraitsMedian(2, 0) = -1;
    r.doc.ArrayTraitsMedian(2, 2) = 0.25;
    const std::vector<std::string_view> lignes = fw::SplitFields(TexteDebugage(r.doc), "\n");
    // The corner table: two rows of nine cells from column 1.
    EXPECT_EQ(lignes[3], " / " + r.doc.ArrayStringPointsDessin.Cell(1, 1) + " / " + r.doc.ArrayStringPointsDessin.Cell(1, 2) +
                             " / " + r.doc.ArrayStringPointsDessin.Cell(1, 3) + " / " + r.doc.ArrayStringPointsDessin.Cell(1, 4) +
                             " /  /  /  /  / ");
    // Nine cells, each preceded by the separator, split into ten fields, the first one empty.
    EXPECT_EQ(fw::CountFields(lignes[4], " / "), 10);
    EXPECT_EQ(lignes[5], "");
    EXPECT_EQ(lignes[6], "");
    // This table prints from column 1; the cell left unset shows as 0.
    EXPECT_EQ(lignes[10], " / 1.5 / 0 / -2");
    EXPECT_EQ(lignes[11], "");
    EXPECT_EQ(lignes[15], " / 1 / 0 / 0");
    // Here column 0 is printed too, so bounds of 2 give three cells per row.
    EXPECT_EQ(lignes[16], " / -1 / 0 / 0.25");
}

TEST(Debugage, FichierChoisi) {
    fwtest::TempFolder dossier;
    DocRendu r;
    r.doc.Title = "a/b:c";
    std::string propose;
    const fw::FolderItem cible = dossier.Item().Child("dump.txt");
    // Stands in for the save dialog: it records the suggested name and returns a fixed target.
    auto dialogue = [&](std::string_view nom) {
        propose = std::string(nom);
        return cible;
    };
    EXPECT_TRUE(TestDebugage(r.doc, dialogue));
    // The slash and the colon of the title each become an underscore.
    EXPECT_EQ(propose, "*TestDebug a_b_c.txt");
    EXPECT_EQ(dossier.Read("dump.txt"), TexteDebugage(r.doc));

    // Cancelled: nothing written. A file that cannot be written: reported.
    EXPECT_FALSE(TestDebugage(r.doc, [](std::string_view) { return fw::FolderItem(); }));
    std::string message;
    r.doc.Hooks.Message = [&](std::string_view m) { message = std::string(m); };
    // The parent folder is never created, so the file cannot be opened for writing.
    const fw::FolderItem impossible = dossier.Item().Child("absent").Child("dump.txt");
    EXPECT_FALSE(TestDebugage(r.doc, [&](std::string_view) { return impossible; }));
    EXPECT_FALSE(message.empty());
}

}  // namespace
