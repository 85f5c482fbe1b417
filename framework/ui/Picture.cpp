#include "framework/ui/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <vector>

#include "framework/core/Parallel.h"
#include "framework/core/Streams.h"

#include "framework/ui/Graphics.h"

namespace fw {

struct Picture::Impl {
    QImage image;
    std::unique_ptr<fw::Graphics> graphics;
    std::unique_ptr<Picture> mask;
    uint64_t version = 1;

    // The masked image, kept for the versions it was made from.
    mutable QImage masked;
    mutable uint64_t maskedVersion = 0, maskedMaskVersion = 0;
};

namespace {
QImage::Format FormatForDepth(int depth) {
    return depth == 32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
}

// The pixel buffers of large pictures, kept when a picture goes for the
// next one of the same size: a redraw makes its pictures anew each time, and
// fresh memory of that size costs more to touch than to fill.
class BufferPool {
public:
    static BufferPool& Get() {
        static BufferPool* pool = new BufferPool;  // lives as long as any picture
        return *pool;
    }
    void* Take(size_t bytes) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (size_t k = 0; k < kept_.size(); ++k)
                if (kept_[k].bytes == bytes) {
                    void* data = kept_[k].data;
                    total_ -= bytes;
                    kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(k));
                    return data;
                }
        }
        return std::malloc(bytes);
    }
    void Give(void* data, size_t bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The oldest go first when there is no room.
        while (!kept_.empty() && (kept_.size() >= kMaxBuffers || total_ + bytes > kMaxBytes)) {
            std::free(kept_.front().data);
            total_ -= kept_.front().bytes;
            kept_.erase(kept_.begin());
        }
        if (bytes > kMaxBytes) {
            std::free(data);
            return;
        }
        kept_.push_back({data, bytes});
        total_ += bytes;
    }

    static constexpr size_t kMinBytes = size_t{1} << 20;

private:
    static constexpr size_t kMaxBuffers = 6;
    static constexpr size_t kMaxBytes = size_t{192} << 20;
    struct Kept {
        void* data;
        size_t bytes;
    };
    std::mutex mutex_;
    std::vector<Kept> kept_;
    size_t total_ = 0;
};

struct PooledBuffer {
    void* data;
    size_t bytes;
};

void ReturnBuffer(void* info) {
    auto* b = static_cast<PooledBuffer*>(info);
    BufferPool::Get().Give(b->data, b->bytes);
    delete b;
}

// A new image of the size, its buffer from the pool when it is large.
QImage NewImage(int width, int height, QImage::Format format) {
    const qsizetype line = static_cast<qsizetype>(width) * 4;
    const size_t bytes = static_cast<size_t>(line) * static_cast<size_t>(height);
    if (bytes < BufferPool::kMinBytes || line > std::numeric_limits<int>::max() / 2)
        return QImage(width, height, format);
    void* data = BufferPool::Get().Take(bytes);
    if (!data) return QImage(width, height, format);
    auto* info = new PooledBuffer{data, bytes};
    QImage image(static_cast<uchar*>(data), width, height, line, format, ReturnBuffer, info);
    if (image.isNull()) {
        ReturnBuffer(info);
        return QImage(width, height, format);
    }
    return image;
}
}  // namespace

Picture::Picture(int width, int height, int depth) : Picture(width, height, depth, Color(255, 255, 255)) {}

Picture::Picture(int width, int height, int depth, Color fill) : d(std::make_unique<Impl>()) {
    d->image = NewImage(std::max(1, width), std::max(1, height), FormatForDepth(depth));
    d->image.fill(qRgb(fill.r, fill.g, fill.b));
}

PicturePtr Picture::NewUnfilled(int width, int height, int depth) {
    auto p = New(1, 1, depth);
    p->d->image = NewImage(std::max(1, width), std::max(1, height), FormatForDepth(depth));
    return p;
}

Picture::~Picture() {
    // The painter must end before the image goes.
    if (d->graphics) d->graphics->End();
}

PicturePtr Picture::FromImage(const QImage& image) {
    bool alpha = image.hasAlphaChannel();
    auto p = New(1, 1, alpha ? 32 : 24);
    p->d->image = image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (p->d->image.isNull()) p->d->image = QImage(1, 1, QImage::Format_RGB32);
    return p;
}

PicturePtr Picture::Open(const FolderItem& file) {
    // The bytes are read by the readers' rule (a regular file only, so that a
    // FIFO or a device never holds the program, and at most the bound), then
    // decoded: by the name's extension first, else by the content.
    std::string bytes;
    if (ReadWholeFile(file, kMaxPictureFileBytes, bytes) != ReadStatus::Ok) return nullptr;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
    const std::string extension = file.NativePath().extension().string();
    QImage image;
    if (extension.size() > 1) image = QImageReader(&buffer, QByteArray::fromStdString(extension.substr(1))).read();
    if (image.isNull()) {
        buffer.seek(0);
        image = QImageReader(&buffer).read();
    }
    if (image.isNull()) return nullptr;
    return FromImage(image);
}

WriteFailure Picture::Export(const FolderItem& file, const std::string& format) const {
    if (file.IsNil()) return WriteFailure::Other;
    // The picture is encoded first; the file is written only once it is whole.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!Image().save(&buffer, format.c_str())) return WriteFailure::Other;
    }
    return ReplaceFile(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

int Picture::Width() const { return d->image.width(); }
int Picture::Height() const { return d->image.height(); }
int Picture::Depth() const { return d->image.hasAlphaChannel() ? 32 : 24; }

QImage& Picture::Image() {
    if (d->graphics) d->graphics->End();
    ++d->version;
    return d->image;
}

const QImage& Picture::Image() const {
    if (d->graphics) d->graphics->End();
    return d->image;
}

uint64_t Picture::Version() const { return d->version; }

Color Picture::Pixel(int x, int y) const {
    const QImage& img = Image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return Color();
    QRgb p = img.pixel(x, y);  // un-premultiplied by QImage
    return Color(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)), static_cast<uint8_t>(qBlue(p)));
}

int Picture::Alpha(int x, int y) const {
    const QImage& img = Image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0;
    return qAlpha(img.pixel(x, y));
}

void Picture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= d->image.width() || y >= d->image.height()) return;
    Image().setPixel(x, y, qRgb(c.r, c.g, c.b));
}

fw::Graphics& Picture::Graphics() {
    if (!d->graphics) d->graphics.reset(new fw::Graphics(*this));
    return *d->graphics;
}

bool Picture::HasMask() const { return d->mask != nullptr; }

Picture& Picture::Mask() {
    if (!d->mask) {
        d->mask = std::make_unique<Picture>(Width(), Height(), 24);
        d->mask->d->image.fill(qRgb(0, 0, 0));
    }
    return *d->mask;
}

void Picture::RemoveMask() {
    d->mask.reset();
    ++d->version;
}

PicturePtr Picture::Clone() const {
    auto copy = FromImage(Image());
    if (d->mask) copy->Mask().Image() = d->mask->Image().copy();
    return copy;
}

namespace {

// The pixels of `source` inside columns [x0, x1) and rows [y0, y1), each over
// white (opaque ones as they are, the others with the white that shows
// through them: 255 - alpha on every channel), into `target` at (-x, -y).
void OverWhite(const QImage& source, QImage& target, int x, int y, int x0, int x1, int y0, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    const bool opaque = source.format() == QImage::Format_RGB32;
    // The buffers' rows found here, once (the target detached on this thread).
    uchar* targetBits = target.bits();
    const uchar* sourceBits = source.constBits();
    const qsizetype targetLine = target.bytesPerLine(), sourceLine = source.bytesPerLine();
    auto rows = [&](int r0, int r1) {
        for (int row = r0; row < r1; ++row) {
            const QRgb* from = reinterpret_cast<const QRgb*>(sourceBits + row * sourceLine) + x0;
            QRgb* to = reinterpret_cast<QRgb*>(targetBits + (row - y) * targetLine) + (x0 - x);
            for (int k = 0; k < x1 - x0; ++k) {
                const QRgb p = from[k];
                const uint32_t a = opaque ? 255u : qAlpha(p);
                if (a == 255) {
                    to[k] = p | 0xff000000u;
                } else {
                    const uint32_t white = 255 - a;
                    to[k] = qRgba(qRed(p) + white, qGreen(p) + white, qBlue(p) + white, 255);
                }
            }
        }
    };
    // A large area by bands of rows on several threads.
    constexpr int kRows = 64;
    const int64_t pixels = static_cast<int64_t>(x1 - x0) * (y1 - y0);
    if (pixels < (int64_t{1} << 20)) {
        rows(y0, y1);
        return;
    }
    fw::ParallelFor((y1 - y0 + kRows - 1) / kRows, 0, [&](int b) {
        const int r0 = y0 + b * kRows;
        rows(r0, std::min(y1, r0 + kRows));
    });
}

bool Direct(const QImage& source, bool masked) {
    return !masked &&
           (source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_RGB32);
}

}  // namespace

PicturePtr Picture::Part(int x, int y, int w, int h) const {
    const QImage& source = Image();
    if (!Direct(source, d->mask != nullptr)) {
        PicturePtr part = New(w, h, 32);
        part->Graphics().DrawPicture(*this, 0, 0, w, h, x, y, w, h);
        return part;
    }
    const int x0 = std::max(0, x), x1 = std::min(source.width(), x + std::max(0, w));
    const int y0 = std::max(0, y), y1 = std::min(source.height(), y + std::max(0, h));
    // A part wholly inside has every pixel written from the source.
    const bool inside = w > 0 && h > 0 && x0 == x && y0 == y && x1 == x + w && y1 == y + h;
    PicturePtr part = inside ? NewUnfilled(w, h, 32) : New(w, h, 32);
    OverWhite(source, part->Image(), x, y, x0, x1, y0, y1);
    return part;
}

bool Picture::RefreshPart(const Picture& source, int x, int y, int rx, int ry, int rw, int rh) {
    const QImage& from = source.Image();
    if (&source == this || !Direct(from, source.d->mask != nullptr) || d->mask) return false;
    const int x0 = std::max({0, x, rx}), x1 = std::min({from.width(), x + Width(), rx + std::max(0, rw)});
    const int y0 = std::max({0, y, ry}), y1 = std::min({from.height(), y + Height(), ry + std::max(0, rh)});
    if (x0 >= x1 || y0 >= y1) return true;
    OverWhite(from, Image(), x, y, x0, x1, y0, y1);
    return true;
}

const QImage& Picture::MaskedImage() const {
    const QImage& image = Image();
    if (!d->mask) return image;
    const QImage& mask = d->mask->Image();
    uint64_t mv = d->mask->Version();
    if (!d->masked.isNull() && d->maskedVersion == d->version && d->maskedMaskVersion == mv) return d->masked;

    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = out.width(), h = out.height();
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const bool maskRow = y < mask.height();
        const QRgb* mrow = maskRow ? reinterpret_cast<const QRgb*>(mask.constScanLine(y)) : nullptr;
        for (int x = 0; x < w; ++x) {
            // White is transparent, black opaque; pixels beyond the mask stay opaque.
            int opacity = 255;
            if (mrow && x < mask.width()) opacity = 255 - qGray(mrow[x]);
            if (opacity == 255) continue;
            QRgb p = row[x];
            auto scale = [opacity](int v) { return (v * opacity + 127) / 255; };
            row[x] = qRgba(scale(qRed(p)), scale(qGreen(p)), scale(qBlue(p)), scale(qAlpha(p)));
        }
    }
    d->masked = std::move(out);
    d->maskedVersion = d->version;
    d->maskedMaskVersion = mv;
    return d->masked;
}

}  // namespace fw
