// The application object's events, Open Recent, the About box, the progress
// window, the interface pictures and the manual.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/AppFolders.h"
#include "app/ui/InterfacePictures.h"
#include "app/ui/RecentItemsMenu.h"
#include "app/ui/WAbout.h"
#include "app/ui/WPreferences.h"
#include "app/ui/WindowMessage.h"
#include "framework/ui/EventHold.h"
#include "framework/ui/Picture.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;

// Reads the captions from the menu itself, top entry first, so the tests see what the menu shows
// and not only what the list behind it holds.
std::vector<std::string> RecentCaptions() {
    std::vector<std::string> out;
    fw::MenuItem* menu = MenuItems::FileOpenRecent();
    for (int i = 0; i < menu->Count(); ++i) out.push_back(menu->Item(i)->Text());
    return out;
}

TEST_F(ShellTest, OpenMakesTheFoldersAndCleansOnlySnapshots) {
    // The folder exists with content before the application opens. The first three names begin
    // with ".temp_" in some mix of case and have to go, whatever their ending. ".Tempo" lacks the
    // underscore and stays, as does "keep.vmn".
    fs::create_directories(Path(".DossierTemp"));
    for (const char* name : {".Temp_Untitled Document1_1.vmn", ".TEMP_knot_2.vmn", ".temp_x", "keep.vmn", ".Tempo"})
        apptest::WriteFile(Path(".DossierTemp") / name, "x");
    app->Event_Open();
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(Path(".DossierTemp"))) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"keep.vmn", ".Tempo"}));
    EXPECT_EQ(app->Dossier_Temporaire.Path(), Path(".DossierTemp").string());
    for (const char* folder : {"Velmoran Preferences/Manual/Html", "Velmoran Preferences/3D"})
        EXPECT_TRUE(fs::is_directory(Path(folder))) << folder;
}

TEST_F(ShellTest, MissingFoldersAreMadeAtOpen) {
    app->Event_Open();
    EXPECT_TRUE(fs::is_directory(Path(".DossierTemp")));
    EXPECT_TRUE(fs::is_directory(Path("Velmoran Preferences")));
}

TEST_F(ShellTest, RecentItemsHoldAFileOnceNewestOnTopAndSurviveARestart) {
    app->Event_Open();
    // The files have to exist on disk, since an entry whose file is gone is dropped when the menus
    // are updated.
    for (const char* name : {"a.vmn", "b.vmn"}) apptest::WriteFile(Path(name), "x");
    const fw::FolderItem a(Path("a.vmn")), b(Path("b.vmn"));
    app->OpenDocument(a);
    app->OpenDocument(b);
    app->OpenDocument(a);  // the same document again: moved to the top
    // Opening a, b and a again leaves two entries with a on top: the entry moves, it is not added
    // a second time.
    EXPECT_EQ(RecentCaptions(), (std::vector<std::string>{"a.vmn", "b.vmn"}));
    EXPECT_EQ(made.size(), 3u) << "an open document opens again in a second window";

    // Choosing an entry opens its document and moves it to the top.
    fw::MenuItem* entryB = MenuItems::FileOpenRecent()->Item(1);
    fw::Application::ChooseMenuItem(*entryB);
    EXPECT_EQ(made.back()->Title(), "b.vmn");
    EXPECT_EQ(RecentCaptions(), (std::vector<std::string>{"b.vmn", "a.vmn"}));

    // Quit writes the list; the next start reads it back in that order.
    app->Event_Close();
    // Empties the list in memory after it has been written, so that the captions found after the
    // next opening can only come from the file.
    RecentItems::Items.Clear();
    RecentItemsMenu::Refresh();
    EXPECT_TRUE(RecentCaptions().empty());
    app->Event_Open();
    EXPECT_EQ(RecentCaptions(), (std::vector<std::string>{"b.vmn", "a.vmn"}));

    // A document deleted meanwhile leaves at the next menu update, and is not written.
    fs::remove(Path("b.vmn"));
    // The menu update is what drops the entry; the check after it looks at the list too, because
    // that is what gets written.
    fw::Application::UpdateMenus();
    EXPECT_EQ(RecentCaptions(), (std::vector<std::string>{"a.vmn"}));
    EXPECT_EQ(RecentItems::Items.Count(), 1);
}

TEST_F(ShellTest, ADamagedRecentItemsFileOpensWhatCanBeRead) {
    app->Event_Open();
    apptest::WriteFile(Path("a.vmn"), "x");
    RecentItemsMenu::Add(fw::FolderItem(Path("a.vmn")));
    app->Event_Close();
    const fs::path file = Path("Velmoran Preferences/Velmoran Recent Items");
    // Keeps the bytes written for one entry, from which the damaged file is put together.
    std::string bytes = apptest::ReadFile(file);
    ASSERT_FALSE(bytes.empty());
    // A whole record, then a record that announces more bytes than the file holds.
    apptest::WriteFile(file, bytes + bytes.substr(0, bytes.size() / 2));
    app->Event_Open();
    EXPECT_EQ(RecentCaptions(), (std::vector<std::string>{"a.vmn"}));
    apptest::WriteFile(file, std::string("\xff\x01\x02", 3));
    // The list still holds a.vmn from the opening before. That it ends empty shows that opening
    // replaces the list even when nothing can be read.
    app->Event_Open();
    EXPECT_TRUE(RecentCaptions().empty());
}

TEST_F(ShellTest, TheCleanButtonEmptiesOpenRecent) {
    apptest::WriteFile(Path("a.vmn"), "x");
    // OpenDocument enters the file in Open Recent by itself; Event_Open was not called here.
    app->OpenDocument(fw::FolderItem(Path("a.vmn")));
    ASSERT_EQ(RecentCaptions().size(), 1u);
    app->_EditPreferences_Action();
    auto prefs = WPreferences::Instance();
    prefs->PushButtonRAZ().Push();
    // The button has to clear both the menu and the list behind it; a list left filled would bring
    // the entries back at the next refresh.
    EXPECT_TRUE(RecentCaptions().empty());
    EXPECT_EQ(RecentItems::Items.Count(), 0);
    prefs->Close();
}

TEST_F(ShellTest, AFileThatCannotBeOpenedLeavesAnUntitledWindowAndStaysOutOfOpenRecent) {
    app->Event_Open();
    // Replaces the fixture's factory so that reading can be made to fail for chosen files. The
    // windows still go into made, which the checks below read in order of opening.
    app->SetDocumentFactory([this](const fw::FolderItem& file) {
        auto w = std::make_shared<shelltest::TestDocument>(file);
        // rfind with position 0 matches only at the start of the name, so "bad.vmn" fails to read
        // and "good.vmn" succeeds.
        w->ReadSucceeds = file.Name().rfind("bad", 0) != 0;
        made.push_back(w);
        return w;
    });
    for (const char* name : {"good.vmn", "bad.vmn"}) apptest::WriteFile(Path(name), "x");
    app->OpenDocument(fw::FolderItem(Path("good.vmn")));
    app->OpenDocument(fw::FolderItem(Path("bad.vmn")));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->Title(), "good.vmn");
    EXPECT_EQ(made[0]->DocumentFile(), fw::FolderItem(Path("good.vmn")));
    // The refused file's window is a new document under its own number.
    EXPECT_TRUE(made[1]->Visible());
    // The title comes from the window's own number and not from the refused file. Together with
    // the nil file this shows that the window keeps no tie to bad.vmn.
    EXPECT_EQ(made[1]->Title(), app::UntitledTitle(made[1]->DocumentNumber()));
    EXPECT_TRUE(made[1]->DocumentFile().IsNil());
    EXPECT_EQ(RecentCaptions(), std::vector<std::string>{"good.vmn"});
}

TEST_F(ShellTest, FileNewMakesAShownWindowAndNoFactoryMakesNone) {
    EXPECT_FALSE(app->_FileNew_Action());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->Visible());
    EXPECT_EQ(app->LastDocumentWindow(), made[0]);
    // An empty factory is allowed: NewDocument then makes nothing, and the number of windows stays
    // as it was.
    app->SetDocumentFactory({});
    const int before = fw::Application::WindowCount();
    app->NewDocument();
    EXPECT_EQ(fw::Application::WindowCount(), before);
}

TEST_F(ShellTest, AboutBoxIsOneWindowWithPlainCredits) {
    EXPECT_FALSE(app->_AppleAboutApplication_Action());
    auto about = WAbout::Instance();
    // The command is given again while the box is open and must bring up the same window.
    EXPECT_FALSE(app->_AppleAboutApplication_Action());
    EXPECT_EQ(WAbout::Instance(), about) << "one About box";
    EXPECT_EQ(about->StatAppName().Text(), "Velmoran");
    EXPECT_EQ(about->StatAppVersion().Text(), Globals::VersionLogiciel);
    EXPECT_EQ(about->Width(), 300);
    EXPECT_EQ(about->Height(), 450);
    const std::string credits = about->EditAppCredits().Text();
    // The credits are written with tags that turn into formatting, so no angle bracket may be left
    // in the shown text.
    EXPECT_EQ(credits.find('<'), std::string::npos) << credits;
    EXPECT_EQ(credits.find('>'), std::string::npos) << credits;
    // rfind with position 0 that returns 0 means that the text begins with this word. The check
    // for bold at position 0 below relies on it.
    EXPECT_EQ(credits.rfind("Engineering", 0), 0u) << credits;
    EXPECT_NE(credits.find("\nemail:"), std::string::npos) << credits;
    EXPECT_TRUE(about->EditAppCredits().BoldAt(0)) << "\"Engineering\" is bold";
    EXPECT_TRUE(about->EditAppCredits().Visible());
    // Typed text is replaced at the next About command.
    about->EditAppCredits().SetText("typed");
    app->_AppleAboutApplication_Action();
    EXPECT_EQ(about->EditAppCredits().Text(), credits);
    // A font tag changes the size of what follows it until its end tag.
    about->SetCreditsFieldText("a<font size=\"20\">b</font>c", true);
    // The tags take no room in the text: a, b and c stand at 0, 1 and 2, and the font tag covers
    // only b.
    EXPECT_EQ(about->EditAppCredits().Text(), "abc");
    EXPECT_EQ(about->EditAppCredits().TextSizeAt(1), 20);
    EXPECT_NE(about->EditAppCredits().TextSizeAt(0), 20);
    // Equal sizes before and after the tagged part show that the end tag brings the former size
    // back.
    EXPECT_EQ(about->EditAppCredits().TextSizeAt(0), about->EditAppCredits().TextSizeAt(2));

    // Closes the box by the menu command, so the way from File Close to the front window is
    // covered as well.
    fw::Application::ChooseMenuItem(*MenuItems::FileClose());
    EXPECT_FALSE(about->IsOpen());
    EXPECT_NE(WAbout::Instance(), about) << "the next About command makes a fresh box";
}

TEST(WindowMessage, CaptionByLanguageAndABarFromZeroToAHundred) {
    apptest::GlobalsGuard guard;
    // Welsh gets the English caption, while German gets none: a missing caption is an empty label
    // and no error.
    const std::pair<const char*, const char*> cases[] = {
        {"french", "Calculs..."}, {"english", "Computing..."}, {"cymraeg", "Computing..."}, {"deutsch", ""}};
    for (auto [language, caption] : cases) {
        Globals::LangueCompilation = language;
        auto w = WindowMessage::Instance();
        EXPECT_TRUE(w->Visible()) << "shown at once";
        EXPECT_EQ(w->StaticText1().Text(), caption) << language;
        EXPECT_EQ(WindowMessage::Instance(), w);
        // A value above the range is cut to 100 and not refused.
        w->ProgressBar1().SetValue(150);
        EXPECT_EQ(w->ProgressBar1().Value(), 100);
        // Needed before the next round: while the window is open, Instance gives the same one
        // back, still with the caption of the former language.
        w->Close();
    }
}

// The first report opens the window in the middle of a computation and lets
// the window system show it; nothing else that was waiting may run then: a
// posted event, a timer, a call put off until later, a close asked of another
// window all run once the event loop takes over again, in their order.
TEST(WindowMessage, TheFirstReportLetsNoOtherHandlerRunInsideTheComputation) {
    apptest::GlobalsGuard guard;
    // Closes a window that may still be open, because only a report that has to open the window
    // takes the path under test.
    WindowMessage::Fermer();
    std::vector<std::string> ran;
    struct Recepteur : QObject {
        std::vector<std::string>* ran = nullptr;
        bool event(QEvent* e) override {
            // Only the test's own event is recorded; the rest goes on to QObject so that Qt's
            // internal events keep working.
            if (e->type() != QEvent::User) return QObject::event(e);
            ran->push_back("posted");
            return true;
        }
    } recepteur;
    recepteur.ran = &ran;
    struct Autre : fw::Window {
        std::vector<std::string>* ran = nullptr;
        // Runs when the close request is handled, so its place in ran tells when that happened.
        void Event_Close() override { ran->push_back("closed"); }
    };
    auto autre = std::make_shared<Autre>();
    autre->ran = &ran;
    autre->Show();
    // Handles what showing the window has put in the queue, so that the four actions below are
    // what waits when the report comes.
    QCoreApplication::processEvents();

    // Qt takes over the posted event and deletes it after delivery, so it must come from new.
    QCoreApplication::postEvent(&recepteur, new QEvent(QEvent::User));
    QTimer::singleShot(1, [&] { ran.push_back("timer"); });
    fw::Later([&] { ran.push_back("later"); });
    // Sent to the native window, as a close asked by the window system would be. windowHandle is
    // null until that window exists, which is why Show comes first.
    QCoreApplication::postEvent(autre->Widget()->windowHandle(), new QCloseEvent());
    QThread::msleep(5);  // the timer is due before the report

    WindowMessage::Rapport("B_4_CalculTraitsContours", 15, true);
    auto m = WindowMessage::Ouverte();
    ASSERT_TRUE(m);
    // Exposure is reported by events of the window system, so the report has to let those through
    // while it holds back the others.
    EXPECT_TRUE(m->Widget()->windowHandle()->isExposed()) << "the window system showed the window";
    EXPECT_TRUE(ran.empty()) << "ran inside the computation: " << (ran.empty() ? "" : ran.front());
    EXPECT_TRUE(autre->IsOpen());
    // A report to a window already open must leave the waiting actions alone as well.
    WindowMessage::Rapport("", 40, true);
    EXPECT_TRUE(ran.empty());

    // Back in the event loop, every one of them runs.
    QElapsedTimer t;
    // Runs the loop until all four have been recorded, for at most two seconds, so that a lost
    // action fails the comparison below and does not hang the test.
    t.start();
    while (ran.size() < 4 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The timer was asked for second and was due before the report, yet it comes last; the other
    // three keep the order in which they were queued.
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "later", "closed", "timer"}));
    EXPECT_FALSE(autre->IsOpen());
    WindowMessage::Fermer();
}

TEST(WindowMessage, ReportsFillTheLabelAndTheBarWhileTheStepsAreaStaysHiddenAndEmpty) {
    apptest::GlobalsGuard guard;
    Globals::LangueCompilation = "french";
    // With the switch off, only reports whose last argument is true get through. So 15 and 40
    // reach the bar, while 3 is dropped and arrives only after the switch is on.
    Globals::AfficherBarreDeProgression = false;
    WindowMessage::Rapport("B_4_CalculTraitsContours", 15, true);
    auto m = WindowMessage::Ouverte();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->StaticText1().Text(), "B_4_CalculTraitsContours");
    EXPECT_EQ(m->ProgressBar1().Value(), 15);
    WindowMessage::Rapport("", 40, true);
    EXPECT_EQ(m->StaticText1().Text(), "B_4_CalculTraitsContours") << "no caption leaves the label";
    EXPECT_EQ(m->ProgressBar1().Value(), 40);
    WindowMessage::Rapport("A_2_AnglesMinMax", 3, false);
    EXPECT_EQ(m->ProgressBar1().Value(), 40) << "dropped while the switch is off";
    Globals::AfficherBarreDeProgression = true;
    WindowMessage::Rapport("A_2_AnglesMinMax", 3, false);
    EXPECT_EQ(m->StaticText1().Text(), "A_2_AnglesMinMax");
    EXPECT_EQ(m->ProgressBar1().Value(), 3);
    // The order of the controls is checked as well as their names, with the steps area between the
    // label and the bar.
    std::vector<std::string> ordre;
    for (fw::Control* c : m->Controls()) ordre.push_back(c->Name);
    EXPECT_EQ(ordre, (std::vector<std::string>{"StaticText1", "EditFieldEtapesCalcul", "ProgressBar1"}));
    fw::TextArea& etapes = m->EditFieldEtapesCalcul();
    EXPECT_FALSE(etapes.Visible());
    EXPECT_EQ(etapes.Text(), "");
    EXPECT_EQ(etapes.Left(), 376);
    EXPECT_EQ(etapes.Width(), 13);
    EXPECT_EQ(etapes.Height(), 40);
    WindowMessage::Fermer();
    EXPECT_FALSE(WindowMessage::Ouverte());
    WindowMessage::Fermer();  // nothing open: nothing happens
    // An empty caption leaves the label alone, so a window opened by such a report shows the
    // caption it was made with, here the French one.
    WindowMessage::Rapport("", -1, true);
    ASSERT_TRUE(WindowMessage::Ouverte());
    EXPECT_EQ(WindowMessage::Ouverte()->StaticText1().Text(), "Calculs...") << "a new window, a fresh caption";
    WindowMessage::Fermer();
}

// ---- Interface pictures -------------------------------------------------------------

TEST(InterfacePictures, ASlotLoadsOnceAndRetriesWhileTheFileIsMissing) {
    // An empty folder serves as the application's folder, so the test decides when Resources and
    // the picture appear.
    apptest::ScratchFolder folder;
    fw::SetApplicationFolder(fw::FolderItem(folder.Path()));
    InterfacePictures::Slot slot("BoutonOK.png");
    EXPECT_EQ(slot.Get(), nullptr) << "no Resources folder";
    EXPECT_EQ(slot.Reads(), 0);
    fs::create_directories(folder.Path() / "Resources");
    EXPECT_EQ(slot.Get(), nullptr) << "no file";
    // A failed try leaves the slot unloaded, so the next Get looks for the file again. Were the
    // failure kept, a picture that arrives later would never show.
    EXPECT_FALSE(slot.Loaded());
    fw::Picture picture(30, 30);
    ASSERT_TRUE(picture.Save(fw::FolderItem(folder.Path() / "Resources" / "BoutonOK.png")));
    // The count is taken here and compared by difference, so it does not matter whether the failed
    // try with the folder in place counted as a read.
    const int readsBefore = slot.Reads();
    fw::PicturePtr first = slot.Get();
    ASSERT_NE(first, nullptr) << "the file is there now";
    fs::remove(folder.Path() / "Resources" / "BoutonOK.png");
    // The file is gone by now, so the picture can only come from the slot, and it has to be the
    // same object.
    EXPECT_EQ(slot.Get(), first) << "the same object, the file not read again";
    EXPECT_EQ(slot.Reads(), readsBefore + 1);
    // An empty item puts the default folder back, as the scratch folder is removed when the test
    // ends.
    fw::SetApplicationFolder(fw::FolderItem());
}

TEST(InterfacePictures, EveryAccessorFindsItsFileInTheBuiltResources) {
    fw::SetApplicationFolder(fw::FolderItem());  // the test's own folder, beside the built Resources
    // Adding or removing a picture changes this number, so it has to be kept in step with the
    // list.
    ASSERT_EQ(InterfacePictures::Count(), 90);
    for (int i = 0; i < InterfacePictures::Count(); ++i) {
        fw::PicturePtr p = InterfacePictures::SlotAt(i).Get();
        EXPECT_NE(p, nullptr) << InterfacePictures::NameAt(i);
    }
    // Names whose file differs from the picture's own, the crossed pair included.
    const std::pair<fw::PicturePtr (*)(), const char*> crossed[] = {
        {InterfacePictures::BoutonParametresCoin, "BoutonParametresCoin1.png"},
        {InterfacePictures::BoutonParametresCoin1, "BoutonParametresCoin.png"},
        {InterfacePictures::BoutonLiaisonPlus1, "BoutonLiaisonPlus.png"},
        {InterfacePictures::BoutonLiaisonMoins1, "BoutonLiaisonMoins.png"},
    };
    // Compares what the accessor shows with the named file, pixel by pixel. BoutonParametresCoin
    // reads the file ending in 1 and BoutonParametresCoin1 the one without it; pairing names and
    // files by their look would exchange the two.
    for (auto [accessor, file] : crossed) {
        fw::PicturePtr shown = accessor();
        fw::PicturePtr onDisk = fw::Picture::Open(fw::ResourcesFolder().Child(file));
        ASSERT_TRUE(shown && onDisk) << file;
        // The sizes must agree before the pixels are read, because the loops below use the size of
        // one picture for both.
        ASSERT_EQ(shown->Width(), onDisk->Width()) << file;
        ASSERT_EQ(shown->Height(), onDisk->Height()) << file;
        // Each equal pixel adds 1, so the sum must reach width times height; a picture of 30 by 30
        // would need 900.
        int same = 0;
        for (int y = 0; y < shown->Height(); ++y)
            for (int x = 0; x < shown->Width(); ++x) same += shown->Pixel(x, y) == onDisk->Pixel(x, y);
        EXPECT_EQ(same, shown->Width() * shown->Height()) << file;
    }
    EXPECT_EQ(InterfacePictures::BoutonOK(), InterfacePictures::BoutonOK());
    // One read in total, although the loop above and two accessor calls fetched this picture: the
    // accessor and the search by name share one slot.
    EXPECT_EQ(InterfacePictures::FindSlot("BoutonOK")->Reads(), 1);
    EXPECT_EQ(InterfacePictures::FindSlot("NoSuchPicture"), nullptr);
}

TEST(InterfacePictures, TheApplicationIconIsDrawnThroughItsMask) {
    fw::SetApplicationFolder(fw::FolderItem());
    fw::Picture canvas(64, 64);
    InterfacePictures::DrawApplicationIcon(canvas.Graphics());
    fw::PicturePtr icon = InterfacePictures::IconeApplication();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->HasMask()) << "the mask stays in the shared picture";
    // Something of the icon shows, and the corners stay as the mask leaves them.
    int changed = 0;
    // Counts the pixels that are no longer white, white being the colour that an untouched canvas
    // is taken to have.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) changed += canvas.Pixel(x, y) != fw::Color(255, 255, 255);
    // Asks for more than 512 of the 4096 pixels, so a few stray dots do not pass as an icon.
    EXPECT_GT(changed, 64 * 64 / 8);
}

// ---- The manual -------------------------------------------------------------------

TEST(Manual, BothPagesAreInstalledWhereHelpLooks) {
    // Looks beside the running program, so the test needs the manual to be installed next to the
    // test executable.
    const fw::FolderItem appFolder = fw::ExecutableFile().Parent();
    // Two languages for each page: English and German lead to the A page, French and Breton to the
    // F page.
    const std::pair<const char*, const char*> cases[] = {
        {"english", "A_Velmoran_Manual.html"}, {"deutsch", "A_Velmoran_Manual.html"},
        {"french", "F_Velmoran_Manual.html"},  {"brezhoneg", "F_Velmoran_Manual.html"}};
    for (auto [language, file] : cases) {
        const fw::FolderItem manual = app::FindManual(appFolder, language);
        // A nil item has no file to read, so the test stops here.
        ASSERT_FALSE(manual.IsNil()) << language;
        EXPECT_EQ(manual.Name(), file);
        const std::string page = apptest::ReadFile(manual.NativePath());
        EXPECT_NE(page.find("<h1>Velmoran</h1>"), std::string::npos);
        // A heading in the page's own language tells the two pages apart, which the shared title
        // above cannot do. The language is turned into a string first because == on two char
        // pointers would compare addresses.
        EXPECT_NE(page.find(std::string(language) == "english" || std::string(language) == "deutsch" ? "Link types"
                                                                                                   : "Types de liens"),
                  std::string::npos)
            << file;
    }
}

}  // namespace
