// Lines, rectangles and ovals handed to the graphics together: the same
// pixels as the calls made one after the other, however many threads paint
// them and wherever the bands fall.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <random>
#include <vector>

#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

using Call = fw::Graphics::Call;

int RowsThatDiffer(const fw::Picture& a, const fw::Picture& b) {
    const QImage& x = a.Image();
    const QImage& y = b.Image();
    int n = 0;
    for (int r = 0; r < x.height(); ++r)
        n += std::memcmp(x.constScanLine(r), y.constScanLine(r), size_t(x.width()) * 4) != 0;
    return n;
}

// Calls of every kind in changing colours and pens, overlapping one another
// so that any change of order shows, many of them across band edges (every
// 64 rows) or partly off the picture; some rectangles and ovals are empty and
// some lines are single points.
std::vector<Call> Calls(unsigned seed, int count, int width, int height) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(-15, width + 15), y(-15, height + 15), size(-2, 40), pen(1, 4), byte(0, 255),
        kind(0, 4), tenth(0, 9);
    std::vector<Call> calls;
    for (int i = 0; i < count; ++i) {
        Call c;
        c.kind = static_cast<Call::Kind>(kind(rng));
        c.x1 = x(rng);
        c.y1 = y(rng);
        if (c.kind == Call::Kind::Line) {
            c.x2 = tenth(rng) == 0 ? c.x1 : c.x1 + size(rng) * 2 - 30;
            c.y2 = tenth(rng) == 0 ? c.y1 : c.y1 + size(rng) * 2 - 30;
        } else {
            c.x2 = size(rng);
            c.y2 = size(rng);
        }
        c.colour = fw::Color(byte(rng), byte(rng), byte(rng));
        c.penWidth = tenth(rng) < 6 ? 1 : pen(rng);
        c.penHeight = tenth(rng) < 6 ? c.penWidth : pen(rng);
        c.antialias = tenth(rng) < 7;
        calls.push_back(c);
    }
    return calls;
}

// The calls made one by one on the picture's own graphics.
void OneByOne(fw::Graphics& g, const std::vector<Call>& calls) {
    for (const Call& c : calls) {
        g.ForeColor = c.colour;
        g.PenWidth = c.penWidth;
        g.PenHeight = c.penHeight;
        g.AntiAlias = c.antialias;
        switch (c.kind) {
            case Call::Kind::Line: g.DrawLine(c.x1, c.y1, c.x2, c.y2); break;
            case Call::Kind::FillRect: g.FillRect(c.x1, c.y1, c.x2, c.y2); break;
            case Call::Kind::DrawRect: g.DrawRect(c.x1, c.y1, c.x2, c.y2); break;
            case Call::Kind::FillOval: g.FillOval(c.x1, c.y1, c.x2, c.y2); break;
            case Call::Kind::DrawOval: g.DrawOval(c.x1, c.y1, c.x2, c.y2); break;
        }
    }
}

TEST(DrawCalls, TheSamePixelsAsTheCallsOneAfterTheOther) {
    struct Cas {
        const char* nom;
        int count;    // a short run is drawn straight through, a long one by bands
        int threads;
        int width, height;
    };
    const Cas cas[] = {
        {"long run, several threads", 1500, 8, 230, 300},
        {"long run, two threads", 1500, 2, 230, 300},
        {"long run, one thread", 1500, 1, 230, 300},
        {"long run, more threads than bands", 900, 64, 180, 70},
        {"short run", 40, 8, 230, 300},
        {"picture one band high", 800, 4, 300, 50},
    };
    for (const Cas& c : cas) {
        const auto calls = Calls(11 + static_cast<unsigned>(c.count), c.count, c.width, c.height);
        fw::Picture une(c.width, c.height), toutes(c.width, c.height);
        OneByOne(une.Graphics(), calls);
        fw::Graphics& g = toutes.Graphics();
        g.ForeColor = fw::Color(1, 2, 3);
        g.PenWidth = 5;
        g.AntiAlias = false;
        g.DrawCalls(calls.data(), calls.size(), c.threads);
        EXPECT_EQ(RowsThatDiffer(une, toutes), 0) << c.nom;
        // The surface's own state is its own.
        EXPECT_EQ(g.ForeColor, fw::Color(1, 2, 3)) << c.nom;
        EXPECT_EQ(g.PenWidth, 5) << c.nom;
        EXPECT_FALSE(g.AntiAlias) << c.nom;
    }
}

TEST(DrawCalls, BandedCallsGoOverWhatWasDrawnBeforeAndUnderWhatComesAfter) {
    const auto calls = Calls(5, 1200, 200, 200);
    fw::Picture une(200, 200), toutes(200, 200);
    for (fw::Picture* p : {&une, &toutes}) {
        p->Graphics().ForeColor = fw::Color(20, 20, 20);
        p->Graphics().FillRect(0, 60, 200, 10);
    }
    OneByOne(une.Graphics(), calls);
    toutes.Graphics().DrawCalls(calls.data(), calls.size(), 4);
    for (fw::Picture* p : {&une, &toutes}) {
        p->Graphics().ForeColor = fw::Color(250, 0, 0);
        p->Graphics().FillRect(0, 0, 6, 6);
    }
    EXPECT_EQ(RowsThatDiffer(une, toutes), 0);
    EXPECT_EQ(toutes.Pixel(3, 3), fw::Color(250, 0, 0));
}

// Hundreds of copies of a few small ovals, as the graph's points are drawn
// (a filled disc under a ring, three colours), over lines and across band
// edges: the same pixels as the calls one after the other.
TEST(DrawCalls, ManyCopiesOfFewOvals) {
    std::vector<Call> calls;
    const fw::Color fonds[] = {fw::Color(255, 0, 0), fw::Color(255, 255, 0), fw::Color(0, 255, 0)};
    for (int k = 0; k < 40; ++k) {
        Call l;
        l.x1 = 0;
        l.y1 = 7 * k;
        l.x2 = 300;
        l.y2 = 7 * k + 40;
        l.colour = fw::Color(200, 0, 0);
        calls.push_back(l);
    }
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 25; ++c) {
            Call f;
            f.kind = Call::Kind::FillOval;
            f.x1 = 3 + 11 * c + r % 3;
            f.y1 = 2 + 11 * r;
            f.x2 = f.y2 = 7;
            f.colour = fonds[(r + c) % 3];
            Call o = f;
            o.kind = Call::Kind::DrawOval;
            o.colour = fw::Color(0, 0, 0);
            calls.push_back(f);
            calls.push_back(o);
        }
    fw::Picture une(300, 290), toutes(300, 290);
    OneByOne(une.Graphics(), calls);
    toutes.Graphics().DrawCalls(calls.data(), calls.size(), 8);
    EXPECT_EQ(RowsThatDiffer(une, toutes), 0);
}

}  // namespace
