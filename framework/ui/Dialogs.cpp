/*
 * Puts Qt's standard dialogs and desktop services behind plain functions and structs that take and
 * return the framework's own types. Each dialog is built on the stack from the caller's fields,
 * run with the front window as parent, and its answer converted back; a cancelled file dialog
 * becomes a nil FolderItem. ExportPicture builds on SaveAsDialog, and both file dialogs get their
 * filters from FilterText.
 */
#include "framework/ui/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

#include "framework/core/Text.h"
#include "framework/ui/Application.h"
#include "framework/ui/Picture.h"
#include "framework/ui/Window.h"

namespace fw {

namespace {

// With no window open the dialog has no parent and stands alone.
QWidget* DialogParent() {
    Window* front = Application::FrontWindow();
    return front ? front->Widget() : nullptr;
}

QString StartDirectory(const FolderItem& dir) { return dir.IsNil() ? QString() : QString::fromStdString(dir.Path()); }

}  // namespace

// A type named PNG with the extension "png" or ".png" gives "PNG (*.png *.PNG)": the missing dot
// is added and the small-letter variant, equal to the first, is dropped. A type without a name
// shows its patterns instead, and one without a usable extension is left out. Types are joined by
// ";;", the separator Qt expects.
std::string FilterText(const std::vector<FileType>& types) {
    QStringList filters;
    for (const FileType& t : types) {
        QStringList patterns;
        for (const std::string& ext : t.Extensions) {
            QString e = QString::fromStdString(ext);
            if (e.isEmpty()) continue;
            if (!e.startsWith(QLatin1Char('.'))) e.prepend(QLatin1Char('.'));
            for (const QString& variant : {e, e.toLower(), e.toUpper()}) {
                QString pattern = QLatin1Char('*') + variant;
                if (!patterns.contains(pattern)) patterns << pattern;
            }
        }
        if (patterns.isEmpty()) continue;
        QString name = t.Name.empty() ? patterns.join(QLatin1Char(' ')) : QString::fromStdString(t.Name);
        filters << name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;")).toStdString();
}

void MsgBox(const std::string& text) {
    QMessageBox box(DialogParent());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(QString::fromStdString(text));
    box.setStandardButtons(QMessageBox::Ok);
    // Runs an event loop of its own, so timers and repaints go on while the caller waits.
    box.exec();
}

FolderItem OpenDialog::ShowModal() const {
    QFileDialog dialog(DialogParent(), QString::fromStdString(Title.empty() ? PromptText : Title),
                       StartDirectory(InitialDirectory));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The prompt also labels the accept button, besides standing in for a missing title.
    if (!PromptText.empty()) dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(PromptText));
    std::string filter = FilterText(Filter);
    // With no usable type the filter is left unset, so that the dialog offers every file.
    if (!filter.empty()) dialog.setNameFilter(QString::fromStdString(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return FolderItem::FromPath(dialog.selectedFiles().front().toStdString());
}

FolderItem SaveAsDialog::ShowModal() const {
    QFileDialog dialog(DialogParent(), QString::fromStdString(Title.empty() ? PromptText : Title),
                       StartDirectory(InitialDirectory));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    std::string filter = FilterText(Filter);
    if (!filter.empty()) dialog.setNameFilter(QString::fromStdString(filter));
    if (!Filter.empty() && !Filter.front().Extensions.empty()) {
        QString ext = QString::fromStdString(Filter.front().Extensions.front());
        // Qt puts the dot in itself: with the suffix "png", a typed "Picture" comes back as
        // "Picture.png".
        if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
        dialog.setDefaultSuffix(ext);
    }
    if (!SuggestedFileName.empty()) dialog.selectFile(QString::fromStdString(SuggestedFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return FolderItem::FromPath(dialog.selectedFiles().front().toStdString());
}

bool SelectColor(Color& colour, const std::string& prompt) {
    QColor chosen = QColorDialog::getColor(QColor(colour.r, colour.g, colour.b), DialogParent(),
                                           QString::fromStdString(prompt));
    // Qt reports a cancel as an invalid colour; the caller's colour is then left as it was.
    if (!chosen.isValid()) return false;
    colour = Color(static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                   static_cast<uint8_t>(chosen.blue()));
    return true;
}

ExportResult ExportPicture(const Picture& picture) {
    SaveAsDialog d;
    d.SuggestedFileName = "Picture.png";
    d.Filter = {FileType{"PNG", {".png"}, {}, {}}, FileType{"JPEG", {".jpg", ".jpeg"}, {}, {}},
                FileType{"BMP", {".bmp"}, {}, {}}};
    FolderItem f = d.ShowModal();
    // Failure stays None on a cancel, so callers must test Cancelled or Written() rather than
    // Failure alone.
    if (!f) return ExportResult{true, WriteFailure::None};
    const std::string ext = FoldCase(f.NativePath().extension().string());
    // The extension of the returned name alone decides the format, not the filter picked in the
    // dialog: "photo.jpeg" is written as JPG, and any extension other than these three as PNG.
    const std::string format = ext == ".jpg" || ext == ".jpeg" ? "JPG" : ext == ".bmp" ? "BMP" : "PNG";
    return ExportResult{false, picture.Export(f, format)};
}

bool Launch(const FolderItem& file) {
    if (file.IsNil() || !file.Exists()) return false;
    // fromLocalFile escapes characters such as # that would otherwise be read as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.Path())));
}

bool ShowURL(const std::string& url) {
    QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    // An address needs its scheme: "page.html" parses as a valid relative URL but is refused here.
    if (!u.isValid() || u.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(u);
}

}  // namespace fw
