/*
 * Keeps the Open Recent submenu in step with the stored list. Add, Clear and Load change
 * RecentItems::Items first and then call Refresh, which empties the submenu and rebuilds it from
 * the list; an entry whose file has gone removes itself from both.
 */
#include "app/ui/RecentItemsMenu.h"

#include <memory>

#include "app/AppFolders.h"
#include "app/RecentItems.h"
#include "app/ui/MenuBar1.h"
#include "framework/ui/Application.h"

RecentItem::RecentItem(const fw::FolderItem& file) : fw::MenuItem({}, RecentItems::Caption(file)), File(file) {}

void RecentItem::Event_EnableMenu() {
    if (File.Exists()) {
        SetEnabled(true);
        return;
    }
    auto self = shared_from_this();  // this entry lives until the call ends
    Close();
    // File is a member of this entry, so it is still readable after Close only because self holds
    // the entry.
    RecentItems::Items.Remove(File);
}

bool RecentItem::Event_Action() {
    if (fw::Application* app = fw::Application::Instance()) {
        const fw::FolderItem file = File;  // the submenu is rebuilt while the document opens
        app->OpenDocument(file);
    }
    return false;
}

namespace RecentItemsMenu {

void Refresh() {
    fw::MenuItem* menu = MenuItems::FileOpenRecent();
    if (!menu) return;
    while (menu->Count() > 0) menu->Remove(menu->Count() - 1);
    for (const fw::FolderItem& file : RecentItems::Items.Items()) menu->Append(std::make_shared<RecentItem>(file));
}

void Add(const fw::FolderItem& file) {
    RecentItems::Items.Add(file);
    Refresh();
}

void Clear() {
    RecentItems::Items.Clear();
    Refresh();
}

void Load(const fw::FolderItem& appFolder) {
    RecentItems::Items.Load(app::RecentItemsFile(appFolder));
    Refresh();
}

// Saving leaves the list as it is, so no Refresh is needed.
bool Save(const fw::FolderItem& appFolder) { return RecentItems::Items.Save(app::RecentItemsFile(appFolder)); }

}  // namespace RecentItemsMenu
