// Velmoran's entry point: the three file types, the application object with
// its menu bar and handlers, the document window it makes, the event loop.
#include <memory>

#include "app/FileTypes.h"
#include "app/ui/App.h"
#include "document/ui/WDocument.h"

int main(int argc, char** argv) {
    FileTypeVelmoran::Register();
    App app(argc, argv);
    app.SetDocumentFactory(
        [](const fw::FolderItem& file) -> std::shared_ptr<DocumentWindow> { return std::make_shared<WDocument>(file); });
    return app.Run();
}
