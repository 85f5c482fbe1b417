// A new document window on a display, to look at; not a test.
//   vm_document_window [language [document]]
// The language code ("english", "french", ...) is taken as chosen before the
// window opens, so that a window without a preferences file shows it. With a
// document file, the window opens on it instead of a new document.
#include <memory>
#include <string>

#include "app/FileTypes.h"
#include "app/Globals.h"
#include "app/ui/App.h"
#include "document/ui/WDocument.h"

int main(int argc, char** argv) {
    FileTypeVelmoran::Register();
    // The application opens the files among its own arguments.
    char* qtArgv[] = {argv[0], argc > 2 ? argv[2] : nullptr, nullptr};
    int qtArgc = argc > 2 ? 2 : 1;
    App app(qtArgc, qtArgv);
    if (argc > 1) {
        Globals::LangueCompilation = argv[1];
        Globals::TaillePolice = 9;
    }
    app.SetDocumentFactory(
        [](const fw::FolderItem& file) -> std::shared_ptr<DocumentWindow> { return std::make_shared<WDocument>(file); });
    return app.Run();
}
