// The three file types that Velmoran registers at start-up, in this order:
// the document, the Illustrator export and the SVG export. Only the document
// type is used (the Open dialog's and the style import's filter); the Mac type
// and creator are kept as data and change nothing.
#pragma once

#include <array>

#include "framework/core/FolderItem.h"

namespace FileTypeVelmoran {

// The three types in registration order.
const std::array<fw::FileType, 3>& All();

// The document type: "text", extension ".vmN" (matched ignoring case, so
// ".vmn" documents are documents).
const fw::FileType& Text();

// Registers the three types with the framework, in order; start-up does this once.
void Register();

}  // namespace FileTypeVelmoran
