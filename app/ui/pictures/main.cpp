// vm_make_pictures <folder>: draws every interface picture of the application
// and writes it as a PNG file into <folder>, which is created when missing.
// Build tool: the build runs it to fill the "Resources" folder beside the
// application.

#include "Pictures.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "vm_make_pictures");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "vm_make_pictures: cannot create folder %s\n", argv[1]);
    return 1;
  }
  const QDir dir(folder);
  int failures = 0;
  for (const Pictures::PictureEntry& entry : Pictures::PictureTable()) {
    const QImage image = Pictures::RenderPicture(entry);
    const QString path = dir.filePath(QString::fromLatin1(entry.fileName));
    if (image.isNull() || !image.save(path, "PNG")) {
      std::fprintf(stderr, "vm_make_pictures: cannot write %s\n", path.toLocal8Bit().constData());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
