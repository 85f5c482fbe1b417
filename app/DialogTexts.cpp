/*
 * Turns the save dialog's answer into a SaveAnswer and gathers the small dialogs' captions.
 */
#include "app/DialogTexts.h"

#include "app/Globals.h"
#include "app/Translation.h"
#include "framework/core/Text.h"

namespace app {

SaveAnswer ReadSaveAnswer(std::string_view answer) {
    if (fw::SameText(answer, kAnswerDontSave)) return SaveAnswer::DontSave;
    if (fw::SameText(answer, kAnswerSave)) return SaveAnswer::Save;
    return SaveAnswer::Cancel;
}

SaveChangesTexts LocalisationWindowSauverOuiNon() {
    using namespace ModuleTraduction;
    // Must precede the Word calls, which read the table it refills.
    TraductionFenetre();
    return {Word(kQuestionEntry), Word(106), Word(82), Word(83)};
}

std::string ProgressCaption(std::string_view language) {
    // Fields count from 1, so "spanish" gives 3, and 0 means that no language matched.
    int index = 0;
    const std::string_view codes[] = {"french", "english", "spanish", "cymraeg"};
    for (int i = 0; i < 4; ++i)
        if (fw::SameText(language, codes[i])) index = i + 1;
    return index == 0 ? std::string() : fw::NthField("Calculs...;Computing...;Computing...;Computing...", ";", index);
}

}  // namespace app
