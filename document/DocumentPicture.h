// The backdrop picture of a document, read from its file. The document files
// reach the picture decoder (framework/ui) only through this function.
#pragma once

#include <memory>

#include "framework/core/FolderItem.h"

namespace fw {
class Picture;
}

// The picture of `file`; null when the file is missing or holds no picture.
std::shared_ptr<fw::Picture> OuvrirImageDocument(const fw::FolderItem& file);
