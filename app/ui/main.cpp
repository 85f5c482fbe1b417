// Velmoran's entry point: the application object and its first window.
#include <memory>

#include "framework/ui/Application.h"
#include "framework/ui/Window.h"

namespace {

class VelmoranApp : public fw::Application {
public:
    using fw::Application::Application;

    void Event_NewDocument() override { ShowWindow(); }
    void Event_OpenDocument(const fw::FolderItem&) override { ShowWindow(); }

private:
    void ShowWindow() {
        auto window = std::make_shared<fw::Window>(fw::WindowFrame::Document);
        window->SetTitle("Velmoran");
        window->SetBounds(80, 80, 800, 600);
        window->Show();
    }
};

}  // namespace

int main(int argc, char** argv) {
    VelmoranApp app(argc, argv);
    app.Version = "2.1.0";
    return app.Run();
}
