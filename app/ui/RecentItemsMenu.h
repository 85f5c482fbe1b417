// The File menu's Open Recent submenu: one entry per document of the recent
// items (RecentItems::Items, newest on top), captioned with the file's name.
// Choosing an entry opens its document, which moves it to the top. An entry
// whose file has gone leaves the submenu and the list at the next menu update.
#pragma once

#include "framework/core/FolderItem.h"
#include "framework/ui/Menu.h"

class RecentItem : public fw::MenuItem {
public:
    explicit RecentItem(const fw::FolderItem& file);

    const fw::FolderItem File;

    // Enabled while the file exists; otherwise it leaves the submenu and
    // the list.
    void Event_EnableMenu() override;
    // Opens the document through the application object; false.
    bool Event_Action() override;
};

namespace RecentItemsMenu {

// Rebuilds the submenu from RecentItems::Items.
void Refresh();
// Puts `file` at the top of the list and of the submenu.
void Add(const fw::FolderItem& file);
// Empties the list and the submenu.
void Clear();
// Reads / writes the recent-items file of the application folder.
void Load(const fw::FolderItem& appFolder);
bool Save(const fw::FolderItem& appFolder);

}  // namespace RecentItemsMenu
