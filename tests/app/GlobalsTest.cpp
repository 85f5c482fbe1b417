/*
 * Pins the starting values of the program's globals, the sizes and index constants of its staging
 * arrays, and the matching of document file names. These values are agreed between separate pieces
 * of code, so a change to one has to be deliberate and made here as well.
 */
#include "app/Globals.h"

#include <gtest/gtest.h>

#include "app/FileTypes.h"

namespace {

// Reads the globals as they stand when the test runs, so a test in the same process that changes
// one of these has to put it back.
TEST(Globals, InitialValues) {
    EXPECT_EQ(Globals::VersionLogiciel, "2.1.0");
    EXPECT_EQ(Globals::TaillePolice, 9);
    EXPECT_EQ(Globals::ArmureTissus, "0;1;/1;0;/");
    EXPECT_FALSE(Globals::AfficherBarreDeProgression);
    EXPECT_FALSE(Globals::AppliquerParametresPalette);
    EXPECT_FALSE(Globals::Pattern);
    EXPECT_FALSE(Globals::PatternReduit);
    EXPECT_EQ(Globals::Orange, fw::Color(243, 152, 0));
    EXPECT_EQ(Globals::Vert, fw::Color(152, 243, 0));
    EXPECT_EQ(Globals::Cyan, fw::Color(0, 170, 255));
}

TEST(Globals, StagingArraysRunFromOneToTheirBound) {
    // Element 0 is unused; the last index names the last element.
    const std::pair<size_t, int> sizes[] = {
        {Globals::ListeParametresCourbeDoublePalette.size(), Globals::CourbeDouble::NbDivisions},
        {Globals::ListeParametresCourbeStringPalette.size(), Globals::CourbeString::TypeEntrelacs},
        {Globals::ListeParametresCourbeBooleanPalette.size(), Globals::CourbeBoolean::Ondulation},
        {Globals::ListeParametresAffichagePalette.size(), Globals::Affichage::AntiAliasing},
        {Globals::ListeParametresAffichageEnabledPalette.size(), Globals::Affichage::AntiAliasing},
        {Globals::ListeParametresGrilleBooleanPalette.size(), Globals::GrilleBoolean::AfficherGrille},
        {Globals::ListeParametresGrilleDoublePalette.size(), Globals::GrilleDouble::PasDuReseau},
        {Globals::ListeParametresGrilleStringPalette.size(), Globals::GrilleString::TypeGrille},
        {Globals::ListeParametresCouleursColorPalette.size(), Globals::CouleursColor::CouleurTraitMedian},
        {Globals::ListeParametresCouleursIntegerPalette.size(), Globals::CouleursInteger::PourcentageTeinte},
        {Globals::ListeParametresCouleursStringPalette.size(), Globals::CouleursString::ListeCouleursBouclesTM},
        {Globals::ListeParametresCouleursBooleanPalette.size(), Globals::CouleursBoolean::UneCouleurParBoucle},
    };
    // Written out as plain numbers so that an array and its last index can't move together
    // unnoticed. The first entry, 20, requires a size of 21 and NbDivisions equal to 20.
    const int bounds[] = {20, 1, 5, 17, 17, 5, 1, 1, 8, 6, 4, 1};
    for (size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(sizes[i].first, static_cast<size_t>(bounds[i]) + 1) << i;
        EXPECT_EQ(sizes[i].second, bounds[i]) << i;
    }
    // These indexes lie inside their arrays, so the size check above would not notice if they
    // moved.
    EXPECT_EQ(Globals::CourbeDouble::AngleOndulation, 17);
    EXPECT_EQ(Globals::Affichage::QueLeGraphe, 7);
    EXPECT_EQ(Globals::CourbeBoolean::Entortillement, 3);
    EXPECT_EQ(Globals::CourbeBoolean::Torsion, 4);
}

TEST(FileTypes, TheDocumentTypeMatchesItsExtensionInAnyCase) {
    // The types are also reached by position, so their order counts.
    EXPECT_EQ(FileTypeVelmoran::All()[0].Name, "text");
    EXPECT_EQ(FileTypeVelmoran::All()[1].Name, "ExportAi");
    EXPECT_EQ(FileTypeVelmoran::All()[2].Name, "exportSVG");
    const auto& doc = FileTypeVelmoran::Text();
    EXPECT_EQ(doc.Extensions, std::vector<std::string>{".vmN"});
    EXPECT_EQ(doc.MacCreator, "VLMN");
    // Only the last extension decides, and it needs its dot: "a.b.vmn" matches, "knot.vmn.bak" and
    // "vmn" do not. The type stores ".vmN", so the comparison has to ignore case on both sides.
    const std::pair<const char*, bool> cases[] = {
        {"knot.vmn", true}, {"knot.VMN", true}, {"knot.vmN", true}, {"knot.svg", false},
        {"knot", false},    {"vmn", false},      {"a.b.vmn", true}, {"knot.vmn.bak", false},
    };
    for (auto [file, matches] : cases) {
        EXPECT_EQ(doc.Matches(fw::FolderItem::FromPath(std::string("/d/") + file)), matches) << file;
    }
}

}  // namespace
