// What the tiling tests share: the process-wide tiles and language put back
// after each test, and tiles whose every pixel tells where it lies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Globals.h"
#include "framework/ui/Picture.h"

namespace tilingtest {

// Pixel (x, y) of a tile made by Tuile: a colour of its own for each place.
inline fw::Color Teinte(int x, int y) {
    return fw::Color(static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256),
                     static_cast<uint8_t>(40 + (x / 256) * 16 + (y / 256)));
}
inline std::shared_ptr<fw::Picture> Tuile(int w, int h) {
    auto t = fw::Picture::New(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, Teinte(x, y));
    return t;
}

class TilingTest : public ::testing::Test {
protected:
    void SetUp() override {
        motif_ = Globals::Pattern;
        reduit_ = Globals::PatternReduit;
        langue_ = Globals::LangueCompilation;
        Globals::Pattern = nullptr;
        Globals::PatternReduit = nullptr;
        Globals::LangueCompilation = "english";
    }
    void TearDown() override {
        Globals::Pattern = motif_;
        Globals::PatternReduit = reduit_;
        Globals::LangueCompilation = langue_;
    }

private:
    std::shared_ptr<fw::Picture> motif_, reduit_;
    std::string langue_;
};

}  // namespace tilingtest
