/*
 * Runs the preferences window: language, recent items and text size on three tabs, with an OK
 * button below. Event_Open fills the controls from the current settings and translates the
 * captions. A change of language or size goes into Globals at once; OK then has the preferences
 * written and closes the window. The mFilling flag keeps the window's own filling of controls from
 * being taken for a user's choice.
 */
#include "app/ui/WPreferences.h"

#include "app/Globals.h"
#include "app/PreferencesFile.h"
#include "app/Translation.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/Placement.h"
#include "app/WriteMessages.h"
#include "app/ui/RecentItemsMenu.h"
#include "framework/core/FolderItem.h"

namespace {
// Weak, so that the window's lifetime stays with its owners; Instance checks that it is still open
// before reusing it.
std::weak_ptr<WPreferences> gOpen;
}

WPreferences::WPreferences() : fw::Window(fw::WindowFrame::Document) {
    Resizable = false;
    ZoomIcon = false;
    SetTitle("Preferences");
    SetBounds(Left(), Top(), 443, 181);

    mTabPanelPrefs.Name = "TabPanelPrefs";
    mTabPanelPrefs.SetBounds(20, 5, 403, 137);
    // These captions are provisional: LocalisationWPreferences replaces them when the window
    // opens. The order fixes the tab numbers 0 to 2 used by the Place calls below.
    for (const char* tab : {"Langue", "Recent Items", "Police"}) mTabPanelPrefs.AddTab(tab);
    mTabPanelPrefs.SetValue(0);

    mPopupMenu1.Name = "PopupMenu1";
    mPopupMenu1.SetBounds(146, 69, 150, 20);
    mPopupMenu1.OnChange = [this] { PopupMenu1_Change(); };
    mTabPanelPrefs.Place(mPopupMenu1, 0);

    mStaticText1.Name = "StaticText1";
    mStaticText1.SetBounds(127, 110, 189, 20);
    mStaticText1.SetText("Only English for the moment.");
    mStaticText1.SetVisible(false);
    mTabPanelPrefs.Place(mStaticText1, 0);

    mPushButtonRAZ.Name = "PushButtonRAZ";
    mPushButtonRAZ.SetBounds(110, 109, 231, 20);
    mPushButtonRAZ.SetCaption("Remise \xC3\xA0 z\xC3\xA9ro de la liste");
    mPushButtonRAZ.SetTextSize(12);
    mPushButtonRAZ.OnAction = [this] { PushButtonRAZ_Action(); };
    mTabPanelPrefs.Place(mPushButtonRAZ, 1);

    mStaticTextTaillePolice.Name = "StaticTextTaillePolice";
    mStaticTextTaillePolice.SetBounds(166, 74, 75, 20);
    mStaticTextTaillePolice.SetText("TaillePolice :");
    mStaticTextTaillePolice.SetTextSize(12);
    mStaticTextTaillePolice.SetTextAlign(fw::TextAlign::Left);
    mTabPanelPrefs.Place(mStaticTextTaillePolice, 2);

    mEditFieldTaillePolice.Name = "EditFieldTaillePolice";
    mEditFieldTaillePolice.SetBounds(253, 72, 40, 22);
    mEditFieldTaillePolice.SetMask("##");
    mEditFieldTaillePolice.SetBorder(true);
    mEditFieldTaillePolice.OnTextChange = [this] { EditFieldTaillePolice_TextChange(); };
    mTabPanelPrefs.Place(mEditFieldTaillePolice, 2);

    mPushButton1.Name = "PushButton1";
    mPushButton1.SetBounds(343, 151, 80, 20);
    mPushButton1.SetCaption("OK");
    mPushButton1.SetDefault(true);
    mPushButton1.OnAction = [this] { PushButton1_Action(); };

    CentreOnMainScreen(*this);
}

std::shared_ptr<WPreferences> WPreferences::Instance() {
    if (auto open = gOpen.lock(); open && open->IsOpen()) return open;
    auto fresh = std::make_shared<WPreferences>();
    gOpen = fresh;
    return fresh;
}

void WPreferences::Event_Open() {
    PopupMenu1_Open();
    EditFieldTaillePolice_Open();
    LocalisationWPreferences();
}

void WPreferences::PopupMenu1_Open() {
    // Filling the list chooses nothing.
    mFilling = true;
    mPopupMenu1.DeleteAllRows();
    for (const app::LanguageRow& row : app::LanguageRows()) mPopupMenu1.AddRow(std::string(row.Text));
    mPopupMenu1.SetListIndex(-1);
    mFilling = false;
}

void WPreferences::PopupMenu1_Change() {
    // Besides changes made while filling, an index of -1, meaning no row chosen, is ignored.
    if (mFilling || mPopupMenu1.ListIndex() < 0) return;
    // The language must be set before the translation calls below, which caption the menus from
    // it. A row without a code leaves the language unchanged, and the captions are simply redone
    // in the current one.
    if (auto code = app::LanguageCodeForRow(mPopupMenu1.Text())) Globals::LangueCompilation = std::string(*code);
    ModuleTraduction::TraductionMenu();
    ModuleTraduction::TraductionFenetre();
    LocalisationWPreferences();
}

void WPreferences::EditFieldTaillePolice_Open() {
    // Writing the current size into the field must not pass through
    // EditFieldTaillePolice_TextChange as if it had been typed.
    mFilling = true;
    mEditFieldTaillePolice.SetText(std::to_string(Globals::TaillePolice));
    mFilling = false;
}

void WPreferences::EditFieldTaillePolice_TextChange() {
    if (mFilling) return;
    // The text is turned into a size by TextSizeFromField at each edit, so the global follows the
    // typing without waiting for OK.
    const int32_t size = app::TextSizeFromField(mEditFieldTaillePolice.Text());
    if (size != Globals::TaillePolice) Globals::TaillePolice = size;
}

void WPreferences::PushButtonRAZ_Action() { RecentItemsMenu::Clear(); }

// The window closes whether or not the writing succeeded; a failure can only be reported through
// Message.
void WPreferences::PushButton1_Action() {
    EnregistrerChangements();
    Close();
}

void WPreferences::EnregistrerChangements() {
    fw::WriteFailure why = fw::WriteFailure::None;
    // A message needs three things: the write failed, it gave a reason other than None, and a
    // Message handler is set. As why starts at None, a failure that leaves it untouched stays
    // silent.
    if (!app::EnregistrerChangements(fw::ApplicationFolder(), &why) && why != fw::WriteFailure::None && Message)
        Message(WriteMessages::PreferencesNonEnregistrees(why));
}

void WPreferences::LocalisationWPreferences() {
    using ModuleTraduction::Word;
    // Word numbers 0 to 2 match the tab numbers, so the loop index serves for both; 3 is the
    // list-clearing button and 4 the text size label. The word list must keep this order.
    for (int tab = 0; tab < 3; ++tab) mTabPanelPrefs.SetCaption(tab, Word(tab));
    mPushButtonRAZ.SetCaption(Word(3));
    mStaticTextTaillePolice.SetText(Word(4));
}
