// Pictures: 32-bit raster images with one persistent drawing surface each.
//
// A Picture is shared, never copied: hold it through PicturePtr, and every
// holder sees what anyone draws into it. Its Graphics() is one object for the
// life of the picture, so colour, pen and font settings stay in force between
// calls. Its Mask(), made on first request, is a picture of the same size in
// which black makes the picture's pixels opaque, white transparent and a grey
// level v gives the opacity (255 - v) / 255 when the picture is drawn.
//
// This header includes no Qt header; framework/ui code reaches the QImage
// through Image().
#pragma once

#include <memory>
#include <string>

#include "framework/core/Color.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/SaveFile.h"

class QImage;

namespace fw {

class Graphics;
class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Picture {
public:
    // A new picture, opaque white. Depth 32 gives a picture with an alpha
    // channel (premultiplied ARGB); any other depth an opaque RGB picture.
    // Sizes below 1 are taken as 1.
    Picture(int width, int height, int depth = 32);
    ~Picture();
    Picture(int width, int height, int depth, Color fill);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    static PicturePtr New(int width, int height, int depth = 32) {
        return std::make_shared<Picture>(width, height, depth);
    }
    // A new picture of one colour.
    static PicturePtr New(int width, int height, int depth, Color fill) {
        return std::make_shared<Picture>(width, height, depth, fill);
    }
    // A new picture whose pixels are left as the memory holds them, for a
    // picture that is painted or copied over in full at once.
    static PicturePtr NewUnfilled(int width, int height, int depth = 32);
    // Reads a picture file (PNG and the other formats Qt reads); nullptr when
    // the file is missing, is no regular file (a pipe, a device), is larger
    // than kMaxPictureFileBytes or is not a picture.
    static PicturePtr Open(const FolderItem& file);
    static constexpr int64_t kMaxPictureFileBytes = int64_t{256} << 20;
    // Writes the picture ("PNG", "JPG", "BMP") through the program's writer
    // (SaveFile.h): an old file at that place stays whole until the new one
    // is. None when it was written, otherwise why not. The mask is not written.
    WriteFailure Export(const FolderItem& file, const std::string& format = "PNG") const;
    // The same; false on failure.
    bool Save(const FolderItem& file, const std::string& format = "PNG") const {
        return Export(file, format) == WriteFailure::None;
    }

    int Width() const;
    int Height() const;
    int Depth() const;

    // The colour of a pixel (alpha set aside); black outside the picture.
    Color Pixel(int x, int y) const;
    // Sets a pixel, opaque; outside the picture nothing happens.
    void SetPixel(int x, int y, Color c);
    // The alpha of a pixel, 0..255 (0 outside).
    int Alpha(int x, int y) const;

    // The drawing surface of this picture, the same object at every call.
    fw::Graphics& Graphics();

    bool HasMask() const;
    // The mask, created black (all opaque) on first request.
    Picture& Mask();
    // Drops the mask; the picture is drawn opaque again.
    void RemoveMask();

    // A new picture holding a copy of this one (and of its mask).
    PicturePtr Clone() const;
    // A new picture of depth 32, w x h, holding this one's pixels from (x, y)
    // as drawing them onto a new white picture would leave them (white where
    // this picture has none).
    PicturePtr Part(int x, int y, int w, int h) const;
    // Brings this picture, made by source.Part(x, y, ...) of this size, up
    // to date with `source` inside the rectangle rx, ry, rw, rh of `source`:
    // the pixels Part would give there now. False, changing nothing, where
    // Part would not copy straight (a mask, another format).
    bool RefreshPart(const Picture& source, int x, int y, int rx, int ry, int rw, int rh);

    // ---- framework/ui side --------------------------------------------------
    // The pixels. Ends any drawing in progress first, so the image is up to
    // date; the non-const form counts as a change of the picture.
    QImage& Image();
    const QImage& Image() const;
    static PicturePtr FromImage(const QImage& image);
    // This picture as it is drawn: its mask turned into alpha (the picture
    // itself when it has no mask). Kept until either picture changes.
    const QImage& MaskedImage() const;
    // Bumped by every change of the pixels.
    uint64_t Version() const;

private:
    friend class Graphics;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace fw
