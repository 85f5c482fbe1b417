/*
 * Holds the slider's logic apart from any drawing surface: which cursor a press takes, how far a
 * drag may move it, and what value its position stands for. A press records the active cursor and
 * its position, drag steps move that cursor within the limits of Contrainte, and UpdateValues then
 * turns positions into values. The drawing side reads the same positions and constraint for
 * cursors, ticks and colours. Sums that could leave the 32-bit range are made in 64 bits and
 * clamped.
 */
#include "controls/SliderState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/core/Text.h"

namespace {

// Values out of range stop at the nearest limit instead of wrapping to the other sign.
int32_t Narrow(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Half of the cursor width `LargeurCurseur`, rounded down.
int32_t HalfOf(int32_t w) { return static_cast<int32_t>(std::floor(w / 2.0)); }

// x = trunc(start + (i * span) / n) for i = 0 .. n. Where the steps are a
// pixel or less, every column between the two ends carries a tick, so the
// columns are listed once each and the count stays bounded by the span.
std::vector<int32_t> TickColumns(int32_t start, int32_t span, int64_t n) {
    std::vector<int32_t> xs;
    if (n < 0) return xs;
    if (n == 0) {
        xs.push_back(start);  // the single tick of an empty scale, at its start
        return xs;
    }
    const int64_t magnitude = std::llabs(static_cast<long long>(span));
    // With start 5, span 3 and n = 10 the result is 5, 6, 7, 8 rather than eleven entries with
    // repeats. A negative span counts downwards.
    if (n > magnitude) {
        const int32_t last = fw::ToInt32(static_cast<double>(start) + span);
        const int32_t step = last >= start ? 1 : -1;
        for (int32_t x = start;; x += step) {
            xs.push_back(x);
            // Testing after the push includes the last column and leaves before x could step past
            // the 32-bit range.
            if (x == last) break;
        }
        return xs;
    }
    xs.reserve(static_cast<size_t>(n) + 1);
    for (int64_t i = 0; i <= n; ++i) {
        // With start 5, span 90 and n = 4 the columns are 5, 27, 50, 72 and 95. Here n is at most
        // the size of the span, so the 64-bit product cannot overflow.
        xs.push_back(fw::ToInt32(start + static_cast<double>(i * span) / static_cast<double>(n)));
    }
    return xs;
}

}  // namespace

void SliderTroisCurseursState::Open() { LargeurCurseur = kCursorPictureWidth; }

// ---- Value mapping ----------------------------------------------------------------

double SliderTroisCurseursState::ConversionValuePosition(double v, int32_t width) const {
    // The track loses half a cursor at each end, so that a cursor at Minimum or Maximum still
    // fits. With width 110, cursor width 11 and values 0 to 100, m is 5 and value 50 lands at 55.
    // Values outside the range are not clamped and land outside the track.
    const int32_t m = HalfOf(LargeurCurseur);
    const int64_t range = int64_t{Maximum} - Minimum;
    if (range == 0) return m;  // every value reads back as Minimum: the left end
    const double usable = static_cast<double>(width) - 2.0 * m;
    return (v - Minimum) * usable / static_cast<double>(range) + m;
}

double SliderTroisCurseursState::ConversionPositionValue(double x, int32_t width) const {
    const int32_t m = HalfOf(LargeurCurseur);
    const int64_t range = int64_t{Maximum} - Minimum;
    const double usable = static_cast<double>(width) - 2.0 * m;
    // A width of exactly two half cursors leaves no track to divide by, and every position then
    // reads as Minimum.
    if (usable == 0) return Minimum;
    return (x - m) * static_cast<double>(range) / usable + Minimum;
}

// ---- Mouse -----------------------------------------------------------------------------

SliderCursor SliderTroisCurseursState::ActiveCursor() const {
    if (fw::SameText(CurseurActif, "Gauche")) return SliderCursor::Gauche;
    if (fw::SameText(CurseurActif, "Milieu")) return SliderCursor::Milieu;
    if (fw::SameText(CurseurActif, "Droit")) return SliderCursor::Droit;
    return SliderCursor::None;
}

void SliderTroisCurseursState::MouseDown(int32_t x) {
    const int64_t dG = std::llabs(int64_t{x} - xCurseurGauche);
    const int64_t dM = std::llabs(int64_t{x} - xCurseurMilieu);
    const int64_t dD = std::llabs(int64_t{x} - xCurseurDroit);

    SliderCursor taken = SliderCursor::None;
    switch (Contrainte) {
        case 0:
        case 1: {
            // On equal distances the later test wins: right before middle, middle before left.
            // With cursors at 40, 50 and 60, a press at 45 takes the middle one and a press at 55
            // the right one.
            const int64_t d = std::min({dG, dM, dD});
            if (dG == d) taken = SliderCursor::Gauche;
            if (dM == d) taken = SliderCursor::Milieu;
            if (dD == d) taken = SliderCursor::Droit;
            break;
        }
        case 2: {
            const int64_t d = std::min(dG, dD);
            if (dG == d) taken = SliderCursor::Gauche;
            if (dD == d) taken = SliderCursor::Droit;
            break;
        }
        case 3: {
            const int64_t d = std::min(dG, dM);
            if (dG == d) taken = SliderCursor::Gauche;
            if (dM == d) taken = SliderCursor::Milieu;
            break;
        }
        // Constraints 4 and 5 leave one cursor to take, so its distance from the press does not
        // matter.
        case 4: taken = SliderCursor::Milieu; break;
        case 5: taken = SliderCursor::Gauche; break;
        default: return;  // no cursor can be taken: nothing is recorded
    }
    switch (taken) {
        case SliderCursor::Gauche: CurseurActif = "Gauche"; break;
        case SliderCursor::Milieu: CurseurActif = "Milieu"; break;
        case SliderCursor::Droit: CurseurActif = "Droit"; break;
        case SliderCursor::None: return;
    }
    // Both anchors get the cursor's position, not the mouse's, so their difference is 0 and a drag
    // puts the cursor right at the mouse: with the cursor at 40, a press at 43 and a drag to 44
    // give 44.
    xAncienCurseur = Position(taken);
    xClique = xAncienCurseur;
}

void SliderTroisCurseursState::MoveActiveCursor(int32_t x, int32_t width) {
    const int32_t p = Narrow(int64_t{x} + (int64_t{xAncienCurseur} - xClique));
    const double halfReal = kCursorPictureWidth / 2.0;              // 5.5
    const int32_t leftLimit = fw::ToInt32(halfReal);                // 5
    const int32_t rightLimit = Narrow(int64_t{width} - HalfCursor());  // width - 5
    const SliderCursor c = ActiveCursor();

    // These two constraints keep left, middle and right in order, at least a pixel apart; a cursor
    // stops at its neighbour and does not push it. Under 2 the middle cursor cannot be taken, yet
    // its position still bounds the other two.
    if (Contrainte == 0 || Contrainte == 2) {
        switch (c) {
            case SliderCursor::Gauche:
                xCurseurGauche = p;
                if (p < halfReal) xCurseurGauche = leftLimit;
                else if (xCurseurMilieu <= xCurseurGauche) xCurseurGauche = Narrow(int64_t{xCurseurMilieu} - 1);
                break;
            case SliderCursor::Milieu:
                xCurseurMilieu = p;
                // With left at 40 and right at 60, a drag to 70 leaves the middle cursor at 59 and
                // a drag to 30 leaves it at 41.
                if (p <= xCurseurGauche) xCurseurMilieu = Narrow(int64_t{xCurseurGauche} + 1);
                else if (xCurseurDroit <= p) xCurseurMilieu = Narrow(int64_t{xCurseurDroit} - 1);
                break;
            case SliderCursor::Droit:
                xCurseurDroit = p;
                if (p > rightLimit) xCurseurDroit = rightLimit;
                else if (xCurseurDroit <= xCurseurMilieu) xCurseurDroit = Narrow(int64_t{xCurseurMilieu} + 1);
                break;
            case SliderCursor::None: break;
        }
        return;
    }
    // Here only the ends of the track limit the cursor, so cursors may pass each other. Another
    // constraint moves nothing.
    if (Contrainte == 1 || Contrainte == 3 || Contrainte == 4 || Contrainte == 5) {
        int32_t* target = nullptr;
        switch (c) {
            case SliderCursor::Gauche: target = &xCurseurGauche; break;
            case SliderCursor::Milieu: target = &xCurseurMilieu; break;
            case SliderCursor::Droit: target = &xCurseurDroit; break;
            case SliderCursor::None: return;
        }
        *target = p;
        if (p < halfReal) *target = leftLimit;
        // This test comes second and reads the corrected position, so the right limit wins on a
        // very narrow control: at width 8 the left limit 5 becomes 3.
        if (*target > rightLimit) *target = rightLimit;
    }
}

void SliderTroisCurseursState::UpdateValues(int32_t width) {
    // All three values are refreshed, even for cursors that the constraint hides. Fractions are
    // cut off: at width 210 with values 0 to 100, position 56 gives 25.5 and is stored as 25.
    ValeurCurseurG = fw::ToInt32(ConversionPositionValue(xCurseurGauche, width));
    ValeurCurseurM = fw::ToInt32(ConversionPositionValue(xCurseurMilieu, width));
    ValeurCurseurD = fw::ToInt32(ConversionPositionValue(xCurseurDroit, width));
}

// ---- Drawing data -----------------------------------------------------------------------

std::vector<SliderCursor> SliderTroisCurseursState::DrawnCursors() const {
    // These sets match the cursors that MouseDown can take under the same constraint, so a cursor
    // that is not drawn cannot be picked.
    switch (Contrainte) {
        case 0:
        case 1: return {SliderCursor::Gauche, SliderCursor::Milieu, SliderCursor::Droit};
        case 2: return {SliderCursor::Gauche, SliderCursor::Droit};
        case 3: return {SliderCursor::Gauche, SliderCursor::Milieu};
        case 4: return {SliderCursor::Milieu};
        case 5: return {SliderCursor::Gauche};
        default: return {};
    }
}

int32_t SliderTroisCurseursState::Position(SliderCursor c) const {
    switch (c) {
        case SliderCursor::Gauche: return xCurseurGauche;
        case SliderCursor::Milieu: return xCurseurMilieu;
        case SliderCursor::Droit: return xCurseurDroit;
        case SliderCursor::None: break;
    }
    return 0;
}

fw::Color SliderTroisCurseursState::LineColour(SliderCursor c) const {
    switch (c) {
        case SliderCursor::Gauche: return CouleurCurseurGauche;
        case SliderCursor::Milieu: return CouleurCurseurMilieu;
        case SliderCursor::Droit: return CouleurCurseurDroit;
        case SliderCursor::None: break;
    }
    return CouleurFond;
}

int32_t SliderTroisCurseursState::PictureX(SliderCursor c) const {
    // Shifts from centre to left edge: at position 55 an 11-pixel picture starts at 50 and covers
    // 50 to 60.
    return Narrow(int64_t{Position(c)} - HalfCursor());
}

int32_t SliderTroisCurseursState::MiddleTriangleY(int32_t height) { return fw::ToInt32(height / 2.0); }

SliderTicks SliderTroisCurseursState::Ticks(int32_t width, int32_t height) const {
    const int32_t hw = HalfCursor();
    const int32_t usable = Narrow(int64_t{width} - 2 * hw);
    SliderTicks t;
    // The product is the number of short steps: 10 divisions of 5 give 50 steps and 51 ticks, of
    // which every fifth shares its column with a long tick. At height 40 short ticks run from 15
    // to 25 and long ones from 10 to 30.
    t.ShortX = TickColumns(hw, usable, int64_t{NbDivisions} * NbSubDivisions);
    t.ShortTop = fw::ToInt32(height / 8.0 * 3);
    t.ShortBottom = fw::ToInt32(height / 8.0 * 5);
    t.LongX = TickColumns(hw, usable, NbDivisions);
    t.LongTop = fw::ToInt32(height / 4.0);
    t.LongBottom = fw::ToInt32(height / 4.0 * 3);
    return t;
}

SliderBackground SliderTroisCurseursState::Background() const {
    // The progress bar wins when both switches are on.
    if (BarreDeProgression) return SliderBackground::ProgressBar;
    if (CanvasDegrade) return SliderBackground::Gradient;
    return SliderBackground::Plain;
}

fw::Color SliderTroisCurseursState::ProgressBarBack() { return fw::Color::HSV(0, 0.9, 0.8); }

fw::Color SliderTroisCurseursState::ProgressBarFront() { return fw::Color::HSV(2.0 / 9.0, 0.9, 0.8); }

fw::Color SliderTroisCurseursState::GradientColumn(int32_t x, int32_t width) const {
    // Keeps the division below from meeting a zero width.
    if (width <= 0) return CouleurFinDegrade;
    auto blend = [&](int d, int f) {
        // The weight of CouleurDebutDegrade grows with x, so column 0 has the pure
        // CouleurFinDegrade. At width 100 and x = 25, components 200 and 100 give (25 * 200 + 75 *
        // 100) / 100 = 125.
        const int64_t sum = int64_t{x} * d + (int64_t{width} - x) * f;
        return fw::ToInt32(static_cast<double>(sum) / width);
    };
    return fw::Color::RGB(blend(CouleurDebutDegrade.Red(), CouleurFinDegrade.Red()),
                          blend(CouleurDebutDegrade.Green(), CouleurFinDegrade.Green()),
                          blend(CouleurDebutDegrade.Blue(), CouleurFinDegrade.Blue()));
}
