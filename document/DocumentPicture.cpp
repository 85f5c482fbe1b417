/*
 * Decodes a picture file, answering null for missing paths and folders.
 */
#include "document/DocumentPicture.h"

#include "framework/ui/Picture.h"

std::shared_ptr<fw::Picture> OuvrirImageDocument(const fw::FolderItem& file) {
    if (!file.Exists() || file.IsFolder()) return nullptr;
    return fw::Picture::Open(file);
}
