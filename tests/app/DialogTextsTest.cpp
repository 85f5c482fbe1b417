/*
 * Checks how the dialog texts follow from a language and how an answer's text becomes a decision.
 * The save dialog takes no arguments: it reads the document name and the language from Globals, so
 * both are set before each call.
 */
#include "app/DialogTexts.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using namespace app;

TEST(SaveAnswers, ReadIgnoringLetterCase) {
    const std::pair<const char*, SaveAnswer> cases[] = {
        {"Ne pas enregistrer", SaveAnswer::DontSave}, {"ne pas ENREGISTRER", SaveAnswer::DontSave},
        {"Enregister", SaveAnswer::Save},             {"enregister", SaveAnswer::Save},
        {"Enregistrer", SaveAnswer::Cancel},          {"Annuler", SaveAnswer::Cancel},
        {"annuler", SaveAnswer::Cancel},              {"", SaveAnswer::Cancel},
    };
    for (auto [answer, expected] : cases) EXPECT_EQ(ReadSaveAnswer(answer), expected) << answer;
    // The preset answer has to read as Cancel, so an answer left unchanged neither saves nor
    // discards.
    EXPECT_EQ(ReadSaveAnswer(kAnswerPreset), SaveAnswer::Cancel);
}

TEST(SaveChangesDialog, QuestionNamesTheDocumentInTheLanguage) {
    apptest::GlobalsGuard guard;
    Globals::NomDocumentActif = "Untitled Document2";
    Globals::LangueCompilation = "english";
    SaveChangesTexts t = LocalisationWindowSauverOuiNon();
    EXPECT_EQ(t.Question, "Save the changes to document \"Untitled Document2\" ?");
    EXPECT_EQ(t.DontSave, "Don't save");
    EXPECT_EQ(t.Cancel, "Cancel");
    EXPECT_EQ(t.Save, "Save");

    Globals::LangueCompilation = "česky";
    t = LocalisationWindowSauverOuiNon();
    EXPECT_EQ(t.Question, "Uložit změny v dokumentu \"Untitled Document2\" ?");
    EXPECT_NE(t.DontSave, t.Cancel);
    EXPECT_NE(t.Cancel, t.Save);
    EXPECT_NE(t.DontSave, t.Save);

    // An unknown language still gives a question with the document's name, but no button texts.
    // The joined string below is empty only if the three parts are.
    Globals::LangueCompilation = "elvish";
    t = LocalisationWindowSauverOuiNon();
    EXPECT_EQ(t.Question, "\"Untitled Document2\" ?");
    EXPECT_EQ(t.DontSave + t.Cancel + t.Save, "");
}

TEST(ProgressWindow, CaptionInFourLanguagesOnly) {
    // Unlike the save dialog, an unknown language and some known ones, such as deutsch, give an
    // empty caption.
    const std::pair<const char*, const char*> cases[] = {
        {"french", "Calculs..."}, {"English", "Computing..."}, {"spanish", "Computing..."},
        {"cymraeg", "Computing..."}, {"deutsch", ""}, {"russian", ""}, {"", ""},
    };
    for (auto [language, caption] : cases) EXPECT_EQ(ProgressCaption(language), caption) << language;
}

}  // namespace
