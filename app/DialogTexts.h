// The texts and answers of the small dialogs: the save-changes dialog and the
// progress window.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The answers that the save-changes dialog leaves in Globals::SauverOuiNon,
// the same in every language.
inline constexpr std::string_view kAnswerDontSave = "Ne pas enregistrer";
inline constexpr std::string_view kAnswerCancel = "Annuler";
inline constexpr std::string_view kAnswerSave = "Enregister";
// Preset by the caller; a dialog closed without a button leaves it.
inline constexpr std::string_view kAnswerPreset = "annuler";

enum class SaveAnswer { DontSave, Cancel, Save };

// An answer read ignoring letter case; anything but "Ne pas enregistrer" or
// "Enregister" is Cancel.
SaveAnswer ReadSaveAnswer(std::string_view answer);

// What the save-changes dialog shows: the question and its three buttons.
struct SaveChangesTexts {
    std::string Question;  // entry 80: the question with the quoted document name
    std::string DontSave;  // left button, entry 106
    std::string Cancel;    // middle button, entry 82
    std::string Save;      // right button, the default, entry 83
};

// Refills the translation table for the current language and the document
// named in Globals::NomDocumentActif, and takes the dialog's texts from it.
SaveChangesTexts LocalisationWindowSauverOuiNon();

// The progress window's caption: "Calculs..." in French, "Computing..." in
// English, Spanish and Welsh, empty in the other languages.
std::string ProgressCaption(std::string_view language);

}  // namespace app
