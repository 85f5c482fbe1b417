// The captions of the document window in every language: each control takes
// its own word of the translation table (word 7 split at "&&" between the
// points and links labels), sixteen controls take the interface font size and
// the others keep their own, and the menu bar follows the language.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "DocumentUiFixture.h"
#include "app/Translation.h"
#include "app/ui/MenuBar1.h"
#include "framework/ui/Application.h"

namespace doctest {
namespace {

// The text a caption control shows.
std::string Caption(WDocument& w, const WDocumentRegles::Legende& l) {
    // The entry must name an existing control whose class fits its property. The pointer is used
    // below without a null test, and the Label and PushButton casts are dereferenced directly.
    fw::Control* c = w.FindControl(l.Controle);
    switch (l.Quoi) {
        case WDocumentRegles::Propriete::Texte: return dynamic_cast<fw::Label*>(c)->Text();
        case WDocumentRegles::Propriete::AideContextuelle: return c->HelpTag();
        case WDocumentRegles::Propriete::Titre:
            // A title can belong to either of two button classes. BevelButton is tried first, and
            // whatever is not one is read as a PushButton, as for PushButtonAppliquer.
            if (auto* b = dynamic_cast<ControlesDocument::BevelButton*>(c)) return b->Caption();
            return dynamic_cast<fw::PushButton*>(c)->Caption();
    }
    // Reached only for a property outside the three cases, since each of them returns.
    return {};
}

// Steps and table entries are matched by index, so a new, removed or moved entry in Legendes()
// needs the same change in this list.
TEST_F(DocumentUiTest, TheCaptionsAreTheWordsOfTheirStepInFrenchAndEnglish) {
    auto w = NewDocument();
    // The spaces in "Points " and " Liens" belong to the expected text: the two labels are halves
    // of one word and the space stays with its half.
    const struct {
        const char* control;
        const char* french;
        const char* english;
    } steps[] = {
        {"StaticTextPoints", "Points ", "Points "},
        {"StaticTextLiens", " Liens", " Links"},
        {"StaticText27", "Polygones", "Polygons"},
        {"StaticTextRelierAuSommet", "Lier centre et sommets", "Link center to apexes"},
        {"StaticText16", "Nombre de côtés", "Number of sides"},
        {"StaticTextSautText", "Saut", "Jump"},
        {"StaticText28", "Sommets", "Apexes"},
        {"StaticText17", "Type de sommet", "Apex type"},
        {"StaticTextCourbes", "Courbes", "Curves"},
        {"StaticText20", "Sélection", "Selection"},
        {"StaticTextMetierATisser", "Tissu", "Braidwork"},
        {"StaticTextPavage", "Pavage/Tissage", "Tiling/Fabric"},
        {"Canvas1CouleurParBoucle", "1 couleur/boucle", "1 color/loop"},
        {"StaticText10", "T", "H"},
        {"StaticText11", "S", "S"},
        {"StaticText12", "L", "V"},
        {"BevelButton2", "Harmonie 1", "Harmony 1"},
        {"BevelButton3", "Harmonie 2", "Harmony 2"},
        {"BevelButton4", "Harmonie 3", "Harmony 3"},
        {"StaticText13", "Nombre de bandes", "Number of strips"},
        {"StaticText14", "Intérieur des boucles", "Inside of the loops"},
        {"StaticText15", "Intérieur des polygones", "Inside of the polygons"},
        {"StaticText21", "Couleur du fond d'écran", "Screen color"},
        {"PushButtonAppliquer", "Appliquer", "Apply"},
    };
    // Fatal on purpose: the loop below indexes both lists with the same i, so unequal lengths
    // would read past the end of one.
    ASSERT_EQ(WDocumentRegles::Legendes().size(), std::size(steps));
    // French comes round a second time to show that a window already captioned in another language
    // is fully rewritten.
    for (const char* language : {"french", "english", "french"}) {
        Globals::LangueCompilation = language;
        w->LocalisationWDocument();
        // Going through std::string compares the letters, where == on two char pointers would
        // compare addresses.
        const bool french = std::string(language) == "french";
        for (size_t i = 0; i < std::size(steps); ++i) {
            const WDocumentRegles::Legende& l = WDocumentRegles::Legendes()[i];
            EXPECT_EQ(l.Controle, steps[i].control) << "step " << i;
            EXPECT_EQ(Caption(*w, l), french ? steps[i].french : steps[i].english) << steps[i].control << ", " << language;
        }
    }
}

// The expected words come from the translation table itself, so this checks which word reaches
// which control, while the test above pins the wording.
TEST_F(DocumentUiTest, EveryLanguageReachesEveryCaptionAndTheMenuBar) {
    auto w = NewDocument();
    // The bound is inclusive: table index 0 stands for an unknown language and real languages
    // start at 1, whereas LanguageCodes() counts from 0, hence the index - 1 below.
    for (int index = 0; index <= ModuleTraduction::kLanguageCount; ++index) {
        // Index 0: a language that names none of the twelve.
        const std::string code =
            index == 0 ? std::string("klingon") : std::string(ModuleTraduction::LanguageCodes()[static_cast<size_t>(index - 1)]);
        Globals::LangueCompilation = code;
        w->LocalisationWDocument();
        const std::vector<std::string> words = ModuleTraduction::BuildTable(index, Globals::NomDocumentActif);
        for (const WDocumentRegles::Legende& l : WDocumentRegles::Legendes()) {
            std::string expected = words[static_cast<size_t>(l.Mot)];
            // Moitie 0 takes the whole word, 1 the part before the separator and any other value
            // the part after it.
            if (l.Moitie != 0) {
                auto halves = ModuleTraduction::SplitPointsLinks(expected);
                expected = l.Moitie == 1 ? halves.first : halves.second;
            }
            EXPECT_EQ(Caption(*w, l), expected) << l.Controle << " in " << code;
            // Compared with a literal empty string as well, because the check above would also
            // pass if table 0 held some text.
            if (index == 0) {
                EXPECT_EQ(Caption(*w, l), "") << l.Controle << " in an unknown language";
            }
        }
        // The menu bar is captioned in the same language.
        for (const auto& [item, caption] : ModuleTraduction::MenuCaptions(index))
            EXPECT_EQ(MenuItems::Find(item)->Text(), caption) << item << " in " << code;
    }
}

TEST_F(DocumentUiTest, SixteenControlsTakeTheInterfaceFontSize) {
    auto w = NewDocument();
    // 12 differs from the 9 that the untouched captions keep, so the two groups cannot be
    // confused.
    Globals::TaillePolice = 12;
    w->LocalisationWDocument();
    const double twelve = ControlesDocument::TailleEcran(12), nine = ControlesDocument::TailleEcran(9);
    // The class decides how the size is read: labels and bevel buttons report the nominal 12,
    // while a check box is read from its Qt font, which holds the converted screen size.
    for (std::string_view name : WDocumentRegles::ControlesTaillePolice()) {
        fw::Control* c = w->FindControl(name);
        if (auto* l = dynamic_cast<ControlesDocument::StaticText*>(c)) {
            EXPECT_EQ(l->TextSize(), 12) << name;
        }
        if (auto* b = dynamic_cast<ControlesDocument::BevelButton*>(c)) {
            EXPECT_EQ(b->TextSize(), 12) << name;
        }
        if (auto* k = dynamic_cast<fw::CheckBox*>(c)) {
            EXPECT_DOUBLE_EQ(k->View()->font().pointSizeF(), twelve) << name;
        }
    }
    // The captions of these keep the size they were made with.
    for (const char* name : {"StaticTextPoints", "StaticTextLiens", "StaticTextRelierAuSommet", "StaticTextSautText",
                             "StaticTextCourbes", "StaticTextMetierATisser", "StaticTextPavage"})
        EXPECT_EQ(dynamic_cast<ControlesDocument::StaticText*>(w->FindControl(name))->TextSize(), 9) << name;
    EXPECT_DOUBLE_EQ(w->PushButtonAppliquer()->View()->font().pointSizeF(), nine);
    // Underlined captions stay underlined at the new size.
    EXPECT_TRUE(w->StaticText20()->Underline());
    // The widget's font is checked besides the property, since setting a new font for the size
    // could drop the underline while the property still reads true.
    EXPECT_TRUE(w->StaticText20()->View()->font().underline());
}

// The language is a global that windows do not watch: assigning it leaves the captions as they
// were, and UpdateMenus() is what makes the open window take its words again.
TEST_F(DocumentUiTest, ALanguageChangeReachesTheWindowAtTheNextMenuUpdate) {
    auto w = NewDocument();
    EXPECT_EQ(w->StaticTextPavage()->Text(), "Tiling/Fabric");
    Globals::LangueCompilation = "french";
    EXPECT_EQ(w->StaticTextPavage()->Text(), "Tiling/Fabric");
    fw::Application::UpdateMenus();
    EXPECT_EQ(w->StaticTextPavage()->Text(), "Pavage/Tissage");
    EXPECT_EQ(w->PushButtonAppliquer()->Caption(), "Appliquer");
}

}  // namespace
}  // namespace doctest
