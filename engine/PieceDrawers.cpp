/*
 * Turns records of outline and median pieces into shapes in the over and under layers and, in
 * export mode, also into rows of the export tables. A record holds both halves of a trait; its two
 * link codes go through RegleDessusDessous, which sets each half over, under or nowhere, and a
 * half placed nowhere gives neither shape nor row. The document drawers fill the document's own
 * layers, while DessinerMorceauContour and DessinerMorceauMedian fill lists supplied by their
 * caller. Shape objects are taken back from earlier layers while a ReprisesDeFormes is active on
 * the thread, and are newly allocated otherwise. Its constructor activates it on its own thread;
 * another thread joins in through SurCeFil.
 */
#include "engine/PieceDrawers.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "framework/core/Parallel.h"
#include "framework/core/Shapes.h"
#include "framework/core/Text.h"

namespace {

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The partner codes that put an R or S half on the other side from its usual one in
// RegleDessusDessous.
bool DansCentTrenteQuatre(char c) { return c == '1' || c == '3' || c == '4'; }

// Expects a code already in upper case: a lower-case 't' would fall to the default and be refused.
bool GroupeSimpleOuOriente(char c) {
    switch (c) {
        case '1': case '3': case '4': case 'T': case 'U': case 'V': case 'W':
            return true;
        default:
            return false;
    }
}

// A code text that is empty or longer than one character becomes '\0', which matches no branch of
// the rule, so its half keeps the default placement.
char UnCaractere(std::string_view code) { return code.size() == 1 ? code[0] : '\0'; }

// ---- Export rows --------------------------------------------------------------

template <size_t N>
void AjouterLigne(DoubleArray2D& table, bool avecSigne, double signe, const std::array<double, N>& valeurs) {
    // Value k of the list (counted from 1) lands in column k, since column 0 is kept for the sign;
    // values past the table's last column are dropped instead of written out of bounds.
    const int ligne = table.AppendRow();
    const int colonnes = table.Ubound2();
    if (avecSigne && colonnes >= 0) table(ligne, 0) = signe;
    for (size_t k = 1; k <= N && static_cast<int>(k) <= colonnes; ++k) table(ligne, static_cast<int>(k)) = valeurs[k - 1];
}

// Each row is written twice: once in the table of its side, without a sign, and once in the
// combined table, where column 0 holds 1 for over and -1 for under. A side text that matches
// neither word reaches the combined table only, with -1.
template <size_t N>
void AjouterLigneExport(DoubleArray2D& combinee, DoubleArray2D& dessus, DoubleArray2D& dessous, std::string_view cote,
                        const std::array<double, N>& valeurs) {
    const bool estDessus = fw::SameText(cote, "Dessus");
    if (estDessus) AjouterLigne(dessus, false, 0.0, valeurs);
    else if (fw::SameText(cote, "Dessous")) AjouterLigne(dessous, false, 0.0, valeurs);
    AjouterLigne(combinee, true, estDessus ? 1.0 : -1.0, valeurs);
}

// Any placement other than Dessus reads as "Dessous", so callers must have filtered out Aucun
// first, as both export loops do.
const char* TexteCote(Placement p) { return p == Placement::Dessus ? "Dessus" : "Dessous"; }

// ---- Shapes -------------------------------------------------------------------

struct Cubique {
    double x0, y0, x1, y1, x2, y2, x3, y3;
};

// Elements first .. first + 7 of a record as a cubic, in stored order.
template <size_t N>
Cubique LireCubique(const std::array<double, N>& m, int premier) {
    return {m[premier], m[premier + 1], m[premier + 2], m[premier + 3],
            m[premier + 4], m[premier + 5], m[premier + 6], m[premier + 7]};
}

// The four points in reverse order describe the same curve travelled the other way, so no geometry
// changes.
Cubique Renversee(const Cubique& c) { return {c.x3, c.y3, c.x2, c.y2, c.x1, c.y1, c.x0, c.y0}; }

fw::CurveShape Trace(fw::CurveShape forme, fw::Color couleur, double largeur) {
    forme.BorderColor = couleur;
    forme.BorderWidth = largeur;
    return forme;
}

// One border as shapes, each handed to f in order: one cubic, or the three
// segments of its control polygon.
template <class F>
void FormesDuBord(const Cubique& c, bool droit, fw::Color couleur, double largeur, F&& f) {
    // In the straight case the two control points are real corners of the border, so one border
    // becomes three lines; otherwise it stays one cubic.
    if (!droit) {
        f(Trace(fw::CurveShape::Cubic(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), couleur, largeur));
        return;
    }
    f(Trace(fw::CurveShape::Line(c.x0, c.y0, c.x1, c.y1), couleur, largeur));
    f(Trace(fw::CurveShape::Line(c.x1, c.y1, c.x2, c.y2), couleur, largeur));
    f(Trace(fw::CurveShape::Line(c.x2, c.y2, c.x3, c.y3), couleur, largeur));
}

// The shapes of the last run that the drawers on this thread take again.
thread_local ReprisesDeFormes* tReprises = nullptr;

// A reclaimed curve is overwritten whole by the assignment, so nothing of its former use survives.
// Once the free curves run out, Courbe gives null and a new one is allocated.
std::shared_ptr<fw::CurveShape> NouvelleCourbe(const fw::CurveShape& valeurs) {
    if (tReprises)
        if (std::shared_ptr<fw::CurveShape> c = tReprises->Courbe()) {
            *c = valeurs;
            return c;
        }
    return std::make_shared<fw::CurveShape>(valeurs);
}

// A figure with the values of a new one and no segment (its room for them kept).
std::shared_ptr<fw::FigureShape> NouvelleFigure() {
    if (tReprises)
        if (std::shared_ptr<fw::FigureShape> f = tReprises->Figure()) {
            // Only the Object2D part is reset by assignment; assigning the whole figure would also
            // replace Segments and could lose its capacity. A field that FigureShape adds beside
            // Segments is therefore not reset here and has to be set by the caller, as
            // FormesContour does for OpenSidesAreJoints and JointSides.
            static const fw::FigureShape kNeuve;
            static_cast<fw::Object2D&>(*f) = kNeuve;
            f->Segments.clear();
            return f;
        }
    return std::make_shared<fw::FigureShape>();
}

// Appends the shape to a layer's items (not to a missing layer).
void Deposer(DestinationMorceaux::Items* calque, const fw::CurveShape& forme) {
    if (calque) calque->push_back(NouvelleCourbe(forme));
}

// The result points into the group, so it holds only as long as that group lives; a missing layer
// gives null, which the drawers skip.
DestinationMorceaux::Items* ItemsDe(const std::shared_ptr<fw::Group2D>& calque) {
    return calque ? &calque->Items : nullptr;
}

// Built anew for each piece drawn, so a layer replaced in the document between two pieces is
// picked up by the next one.
DestinationMorceaux DestinationDuDocument(DocumentModel& doc) {
    DestinationMorceaux d;
    d.contourDessus = ItemsDe(doc.BandelettesContourDessusGroup2D);
    d.contourDessous = ItemsDe(doc.BandelettesContourDessousGroup2D);
    d.fondDessus = ItemsDe(doc.BandelettesFondDessusGroup2D);
    d.fondDessous = ItemsDe(doc.BandelettesFondDessousGroup2D);
    d.dessus = ItemsDe(doc.BandelettesDessusGroup2D);
    d.dessous = ItemsDe(doc.BandelettesDessousGroup2D);
    return d;
}

}  // namespace

// A layer the document lacks stays null here too, so a piece drawn locally is dropped exactly
// where drawing into the document would drop it. The pointers lead to this object's own lists: it
// must stay in place and outlive the destination.
DestinationMorceaux FormesLocales::Destination(const DocumentModel& doc) {
    DestinationMorceaux d;
    if (doc.BandelettesContourDessusGroup2D) d.contourDessus = &contourDessus;
    if (doc.BandelettesContourDessousGroup2D) d.contourDessous = &contourDessous;
    if (doc.BandelettesFondDessusGroup2D) d.fondDessus = &fondDessus;
    if (doc.BandelettesFondDessousGroup2D) d.fondDessous = &fondDessous;
    if (doc.BandelettesDessusGroup2D) d.dessus = &dessus;
    if (doc.BandelettesDessousGroup2D) d.dessous = &dessous;
    return d;
}

// The order of the six layers must stay the same as in Liste, because one index is meant to name
// the same layer in both.
std::array<std::shared_ptr<fw::Group2D>*, kCalques> CalquesDesBrins(DocumentModel& doc) {
    return {&doc.BandelettesContourDessusGroup2D, &doc.BandelettesContourDessousGroup2D,
            &doc.BandelettesFondDessusGroup2D,    &doc.BandelettesFondDessousGroup2D,
            &doc.BandelettesDessusGroup2D,        &doc.BandelettesDessousGroup2D};
}

// The index is not checked and must be below kCalques.
DestinationMorceaux::Items* Liste(FormesLocales& l, size_t calque) {
    DestinationMorceaux::Items* listes[kCalques] = {&l.contourDessus, &l.contourDessous, &l.fondDessus,
                                                    &l.fondDessous,   &l.dessus,         &l.dessous};
    return listes[calque];
}

namespace {

fw::Color CouleurDesValeurs(double r, double g, double b) {
    return fw::Color::RGB(fw::ToInt32(r), fw::ToInt32(g), fw::ToInt32(b));
}

// ---- Outline pieces -------------------------------------------------------------

struct PieceContour {
    Cubique bord1, bord2;
};

// Calls f(demi, placement, piece) for each half of the record placed over or
// under, half A first.
template <class F>
void PourChaqueDemiPlace(const MorceauContour& m, F&& f) {
    // Elements 1 to 8 and 9 to 16 are the two edges of half A, 17 to 24 and 25 to 32 those of half
    // B; 33 to 35 hold the fill colour, 36 and 37 the arriving and leaving codes.
    const PieceContour pieces[2] = {{LireCubique(m, 1), LireCubique(m, 9)}, {LireCubique(m, 17), LireCubique(m, 25)}};
    const PlacementsDemiTraits place = RegleDessusDessous(CodeDuMorceau(m[36]), CodeDuMorceau(m[37]));
    const Placement placements[2] = {place.a, place.b};
    for (int demi = 0; demi < 2; ++demi)
        if (placements[demi] != Placement::Aucun) f(demi, placements[demi], pieces[demi]);
}

void FormesContour(const MorceauContour& m, bool droit, fw::Color contour, double largeur,
                   DestinationMorceaux& destination) {
    const fw::Color remplissage = CouleurDesValeurs(m[33], m[34], m[35]);
    // The side where the two halves meet (each half's first open side): where
    // the band changes level, which half lies beneath; whether it turns there.
    fw::JointSide milieu[2];
    const PlacementsDemiTraits place = RegleDessusDessous(CodeDuMorceau(m[36]), CodeDuMorceau(m[37]));
    auto courbe = [](const Cubique& c) { return fw::CurveShape::Cubic(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3); };
    bool coude = false;
    // The joint is looked for only when both halves are drawn; with one of them absent, both
    // entries of milieu keep their defaults.
    if (place.a != Placement::Aucun && place.b != Placement::Aucun &&
        fw::SharedSide(courbe(LireCubique(m, 1)), courbe(LireCubique(m, 9)), courbe(LireCubique(m, 17)),
                       courbe(LireCubique(m, 25)), 0.01, coude)) {
        for (int demi = 0; demi < 2; ++demi) {
            milieu[demi].bend = coude;
            // A level is recorded only where the band really changes sides: with A over and B
            // under, A gets Above and B gets Beneath. Two halves on the same side keep the default
            // level and share only the bend.
            if (place.a != place.b)
                milieu[demi].level = (demi == 0 ? place.a : place.b) == Placement::Dessous ? fw::JointSide::Beneath
                                                                                             : fw::JointSide::Above;
        }
    }
    PourChaqueDemiPlace(m, [&](int demi, Placement p, const PieceContour& piece) {
        std::shared_ptr<fw::FigureShape> figure = NouvelleFigure();
        figure->BorderColor = fw::Color(255, 128, 0);
        figure->Border = 0;  // the figure's border is not shown: the edge curves draw the outline
        figure->FillColor = remplissage;
        figure->OpenSidesAreJoints = true;  // the band's next pieces lie against its two ends
        // The order matters: the first open side lies between the ends of the two edges, where the
        // halves meet, and the second between their starts, at the link crossing.
        figure->JointSides = {milieu[demi], fw::JointSide()};
        // Two borders of three lines each when straight, of one cubic each otherwise.
        figure->Segments.reserve(droit ? 6 : 2);

        const bool dessus = p == Placement::Dessus;
        DestinationMorceaux::Items* calqueContour = dessus ? destination.contourDessus : destination.contourDessous;
        DestinationMorceaux::Items* calqueFond = dessus ? destination.fondDessus : destination.fondDessous;
        // Edge 1, then edge 2 run backwards: the figure's outline, and the
        // outline layer's curves in the same order.
        auto poser = [&](const fw::CurveShape& forme) {
            // The figure keeps its own copy of the segment while the outline layer receives a
            // separate shape object, so changing one later does not alter the other.
            figure->Segments.push_back(forme);
            Deposer(calqueContour, forme);
        };
        FormesDuBord(piece.bord1, droit, contour, largeur, poser);
        // Reversing edge 2 makes the outline go round the band: along edge 1 to its end, across,
        // then back along edge 2. Run forwards, the two open sides would cross the band
        // diagonally.
        FormesDuBord(Renversee(piece.bord2), droit, contour, largeur, poser);
        // The figure is moved, not copied, so the layer becomes its sole owner, which is what
        // later lets ReprisesDeFormes take it back. Without a fill layer it is simply released.
        if (calqueFond) calqueFond->push_back(std::move(figure));
    });
}

// Export rows come in addition to the shapes, not instead of them. Half A's row is appended before
// half B's, an order that RecordExportRows relies on to tell the halves apart.
void DessinerContour(DocumentModel& doc, const MorceauContour& m, bool droit) {
    const fw::Color contour = doc.CouleurContour;
    if (doc.ModeExport) {
        PourChaqueDemiPlace(m, [&](int demi, Placement p, const PieceContour& piece) {
            // Both borders in the direction of the trait: half B runs from the
            // link where the trait ends, so its cubics are reversed.
            const Cubique b1 = demi == 0 ? piece.bord1 : Renversee(piece.bord1);
            const Cubique b2 = demi == 0 ? piece.bord2 : Renversee(piece.bord2);
            // As table columns: 1 to 8 edge 1, 9 to 16 edge 2, 17 to 19 the fill colour, 20 to 22
            // the outline colour. The fill's red, at index 16 here, thus lands in column 17.
            const std::array<double, 22> ligne = {
                b1.x0, b1.y0, b1.x1, b1.y1, b1.x2, b1.y2, b1.x3, b1.y3,
                b2.x0, b2.y0, b2.x1, b2.y1, b2.x2, b2.y2, b2.x3, b2.y3,
                m[33], m[34], m[35],
                static_cast<double>(contour.Red()), static_cast<double>(contour.Green()),
                static_cast<double>(contour.Blue())};
            B_4_1_AjouterLigne_ArrayTraitsContourFond(doc, TexteCote(p), ligne);
        });
    }
    DestinationMorceaux destination = DestinationDuDocument(doc);
    FormesContour(m, droit, contour, doc.LargeurContours, destination);
}

// ---- Median pieces --------------------------------------------------------------

std::string TexteMedian(const MorceauMedian& m, fw::Color c) {
    // The text covers half B only: its eight coordinates, each followed by ';', then the colour as
    // red#green#blue and a closing '/'.
    std::string t;
    for (int k = 9; k <= 16; ++k) {
        t += fw::Str(m[k]);
        t += ';';
    }
    t += fw::Str(c.Red());
    t += '#';
    t += fw::Str(c.Green());
    t += '#';
    t += fw::Str(c.Blue());
    t += '/';
    return t;
}

void FormesMedian(const MorceauMedian& m, bool droit, double largeur, DestinationMorceaux& destination) {
    // A median record has one cubic per half, at 1 to 8 and 9 to 16, then the colour at 17 to 19
    // and the two codes at 20 and 21.
    const fw::Color couleur = CouleurDesValeurs(m[17], m[18], m[19]);
    const PlacementsDemiTraits place = RegleDessusDessous(CodeDuMorceau(m[20]), CodeDuMorceau(m[21]));
    const Placement placements[2] = {place.a, place.b};
    for (int demi = 0; demi < 2; ++demi) {
        const Placement p = placements[demi];
        if (p == Placement::Aucun) continue;
        // A median piece goes to a single layer, unlike an outline piece, which feeds both an
        // outline layer and a fill layer.
        DestinationMorceaux::Items* calque = p == Placement::Dessus ? destination.dessus : destination.dessous;
        FormesDuBord(LireCubique(m, demi == 0 ? 1 : 9), droit, couleur, largeur,
                     [&](const fw::CurveShape& forme) { Deposer(calque, forme); });
    }
}

void DessinerMedian(DocumentModel& doc, const MorceauMedian& m, bool droit) {
    // The document's median colour is overwritten by every record drawn, so afterwards it holds
    // the colour of the last one.
    doc.CouleurTraitMedian = CouleurDesValeurs(m[17], m[18], m[19]);
    const fw::Color couleur = doc.CouleurTraitMedian;
    const char codeB = CodeDuMorceau(m[21]);
    const PlacementsDemiTraits place = RegleDessusDessous(CodeDuMorceau(m[20]), codeB);
    const Placement placements[2] = {place.a, place.b};
    if (doc.ModeExport) {
        for (int demi = 0; demi < 2; ++demi) {
            const Placement p = placements[demi];
            if (p == Placement::Aucun) continue;
            // Half B is written as stored, from its crossing to the middle point, and not reversed
            // as the outline rows are; the strand ordering turns median rows round itself where
            // needed.
            const Cubique c = LireCubique(m, demi == 0 ? 1 : 9);
            const std::array<double, 11> ligne = {c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, c.x3, c.y3,
                                                  static_cast<double>(couleur.Red()),
                                                  static_cast<double>(couleur.Green()),
                                                  static_cast<double>(couleur.Blue())};
            B_4_1_AjouterLigne_ArrayTraitsMedian(doc, TexteCote(p), ligne);
        }
        // The side texts grow only for straight pieces whose leaving code is S. By the rule, an
        // arriving code of 1, 3 or 4 sends the text to the over side, another code to the under
        // side.
        if (droit && Majuscule(codeB) == 'S' && placements[1] != Placement::Aucun)
            (placements[1] == Placement::Dessus ? doc.TraitsMedianDessus : doc.TraitsMedianDessous) +=
                TexteMedian(m, couleur);
    }
    DestinationMorceaux destination = DestinationDuDocument(doc);
    FormesMedian(m, droit, doc.LargeurTraitMedian, destination);
}

}  // namespace

// Takes its colour and width as arguments and touches no document, hence adds no export row
// either. The caller must give each thread its own destination, since the lists are appended to
// without a lock.
void DessinerMorceauContour(const MorceauContour& morceau, bool droit, fw::Color contour, double largeur,
                            DestinationMorceaux& destination) {
    FormesContour(morceau, droit, contour, largeur, destination);
}

void DessinerMorceauMedian(const MorceauMedian& morceau, bool droit, double largeur,
                           DestinationMorceaux& destination) {
    FormesMedian(morceau, droit, largeur, destination);
}

// ---- Shapes of the last run ----------------------------------------------------------

namespace {

// The run of free shapes a thread took last, and what it was taken from.
// Each thread takes runs of consecutive shapes, so that the threads do not
// all update one counter and neighbouring slots of one list for every shape.
struct LotDeFormes {
    // The shapes from suivante up to, but not including, fin belong to this thread. The generation
    // is kept beside the address because a later ReprisesDeFormes may be built at the same
    // address, and an old run must not be mistaken for one of its own.
    const void* source = nullptr;
    uint64_t generation = 0;
    size_t suivante = 0, fin = 0;
};
constexpr size_t kFormesParLot = 64;
// The constructor adds 1 to the value it fetches, so real generations start at 1 and a fresh lot,
// at 0, matches none.
std::atomic<uint64_t> gGenerations{0};

// Gives the next free shape of the thread's run, reserving a new run when the old one is used up
// or belongs to another source. With 100 free shapes, the first run is 0 to 63 and the second 64
// to 99; the next request gives null. The rest of an abandoned run is not offered to other
// threads.
template <class T>
std::shared_ptr<T> Prendre(std::vector<std::shared_ptr<T>>& libres, std::atomic<size_t>& prochaine,
                           uint64_t generation, LotDeFormes& lot) {
    if (lot.source != &libres || lot.generation != generation || lot.suivante >= lot.fin) {
        // Looking before adding keeps the counter from climbing with every request once the list
        // is exhausted. Two threads may still both pass this look, so the index is tested again
        // after the addition.
        if (prochaine.load(std::memory_order_relaxed) >= libres.size()) return nullptr;
        // Relaxed order suffices for sharing out the runs: the addition is atomic, so no two
        // threads receive the same start.
        const size_t k = prochaine.fetch_add(kFormesParLot, std::memory_order_relaxed);
        if (k >= libres.size()) return nullptr;
        lot = {&libres, generation, k, std::min(libres.size(), k + kFormesParLot)};
    }
    // The move empties the slot, leaving the caller with the only reference to the shape.
    return std::move(libres[lot.suivante++]);
}

}  // namespace

ReprisesDeFormes::ReprisesDeFormes(const std::vector<std::shared_ptr<fw::Group2D>>& anciens)
    : generation_(gGenerations.fetch_add(1) + 1), precedente_(tReprises) {
    // The layers are gone through a run of shapes at a time, side by side
    // (a few layers hold most of the shapes), then the free shapes of the
    // runs are joined in layer order, each run's in its place side by side.
    constexpr size_t kParRun = 4096;
    struct Run {
        // A plain pointer is enough, since the list passed to the constructor keeps the layer
        // alive throughout.
        fw::Group2D* calque;
        size_t debut, fin;
        std::vector<std::shared_ptr<fw::CurveShape>> courbes;
        std::vector<std::shared_ptr<fw::FigureShape>> figures;
        size_t versCourbes = 0, versFigures = 0;  // where its shapes go
    };
    std::vector<Run> runs;
    for (const std::shared_ptr<fw::Group2D>& calque : anciens) {
        // A layer someone else holds keeps its shapes as they are.
        if (!calque || calque.use_count() != 1) continue;
        // A layer of 10000 items gives three runs: 0 to 4095, 4096 to 8191 and 8192 to 9999. An
        // empty layer gives none.
        for (size_t debut = 0; debut < calque->Items.size(); debut += kParRun)
            runs.push_back({calque.get(), debut, std::min(calque->Items.size(), debut + kParRun), {}, {}});
    }
    // Each task changes only its own Run and its own range of item slots, so tasks working on the
    // same layer need no lock.
    fw::ParallelFor(static_cast<int>(runs.size()), 0, [&](int k) {
        Run& run = runs[static_cast<size_t>(k)];
        auto& items = run.calque->Items;
        // (Most layers hold curves only: room for the whole run of them.)
        run.courbes.reserve(run.fin - run.debut);
        for (size_t i = run.debut; i < run.fin; ++i) {
            fw::PrefetchAhead(items, i, run.fin);
            auto& item = items[i];
            // A count above 1 means something else still holds the shape, and reusing it would
            // change it there too. Such shapes stay in the old layer, as do those that are neither
            // curves nor figures.
            if (!item || item.use_count() != 1) continue;
            if (item->Kind() == fw::ShapeKind::Curve)
                run.courbes.push_back(std::static_pointer_cast<fw::CurveShape>(std::move(item)));
            else if (item->Kind() == fw::ShapeKind::Figure)
                run.figures.push_back(std::static_pointer_cast<fw::FigureShape>(std::move(item)));
        }
    });
    // Running totals give each run its start in the joined lists: runs with 3, 0 and 5 curves
    // start at 0, 3 and 3, for 8 in all.
    size_t courbes = 0, figures = 0;
    for (Run& run : runs) {
        run.versCourbes = courbes;
        run.versFigures = figures;
        courbes += run.courbes.size();
        figures += run.figures.size();
    }
    // The lists take their full size before the parallel moves, so that no move makes them
    // reallocate and the target ranges do not overlap.
    courbes_.resize(courbes);
    figures_.resize(figures);
    fw::ParallelFor(static_cast<int>(runs.size()), 0, [&](int k) {
        Run& run = runs[static_cast<size_t>(k)];
        std::move(run.courbes.begin(), run.courbes.end(), courbes_.begin() + static_cast<ptrdiff_t>(run.versCourbes));
        std::move(run.figures.begin(), run.figures.end(), figures_.begin() + static_cast<ptrdiff_t>(run.versFigures));
    });
    // Activated last, once both lists are complete; the drawers on this thread take from them from
    // here on.
    tReprises = this;
}

// Puts back what was active before, so nested objects must end in reverse order, and on the thread
// that built them.
ReprisesDeFormes::~ReprisesDeFormes() { tReprises = precedente_; }

std::shared_ptr<fw::CurveShape> ReprisesDeFormes::Courbe() {
    // One lot per thread, shared by all ReprisesDeFormes objects it uses, which is why Prendre
    // compares source and generation. Figures have a lot of their own, so alternating curves and
    // figures does not throw runs away.
    thread_local LotDeFormes lot;
    return Prendre(courbes_, prochaineCourbe_, generation_, lot);
}

std::shared_ptr<fw::FigureShape> ReprisesDeFormes::Figure() {
    thread_local LotDeFormes lot;
    return Prendre(figures_, prochaineFigure_, generation_, lot);
}

// A null argument leaves the thread's current source in force; the destructor restores the earlier
// one in both cases.
ReprisesDeFormes::SurCeFil::SurCeFil(ReprisesDeFormes* reprises) : precedente_(tReprises) {
    if (reprises) tReprises = reprises;
}

ReprisesDeFormes::SurCeFil::~SurCeFil() { tReprises = precedente_; }

// ---- Over/under rule --------------------------------------------------------------

PlacementsDemiTraits RegleDessusDessous(char codeA, char codeB) {
    // Codes 1 and 1 put half A over and half B under, so the band changes level at the middle. R
    // followed by 3 puts both halves under, and 1 followed by S both over: there the level is the
    // same on both sides. A code outside the rule leaves its half at the default placement.
    const char a = Majuscule(codeA), b = Majuscule(codeB);
    PlacementsDemiTraits p;
    if (GroupeSimpleOuOriente(a)) p.a = Placement::Dessus;
    else if (a == '2') p.a = Placement::Dessous;
    else if (a == 'R') p.a = DansCentTrenteQuatre(b) ? Placement::Dessous : Placement::Dessus;
    // Half B mirrors half A: the simple and oriented codes go under instead of over, 2 goes over,
    // and S looks at the arriving code as R looks at the leaving one.
    if (GroupeSimpleOuOriente(b)) p.b = Placement::Dessous;
    else if (b == '2') p.b = Placement::Dessus;
    else if (b == 'S') p.b = DansCentTrenteQuatre(a) ? Placement::Dessus : Placement::Dessous;
    return p;
}

PlacementsDemiTraits RegleDessusDessous(std::string_view codeA, std::string_view codeB) {
    return RegleDessusDessous(UnCaractere(codeA), UnCaractere(codeB));
}

char CodeDuMorceau(double valeur) {
    // Records carry codes as numbers, so 82 gives 'R'. Zero, negative values and values from 128
    // up give '\0', which the rule does not place.
    const int32_t code = fw::ToInt32(valeur);
    return (code > 0 && code < 128) ? static_cast<char>(code) : '\0';
}

// ---- Drawers ------------------------------------------------------------------------

void B_4_CalculTraitsContours1Array(DocumentModel& doc, const MorceauContour& morceau) {
    DessinerContour(doc, morceau, false);
}

void B_4_CalculTraitsContoursHankin1Array(DocumentModel& doc, const MorceauContour& morceau) {
    // The true flag selects straight borders: each cubic's control polygon is drawn as three
    // lines, while the export rows keep the same four points.
    DessinerContour(doc, morceau, true);
}

void B_4_CalculTraitsContours2Array(DocumentModel& doc, const MorceauMedian& morceau) {
    DessinerMedian(doc, morceau, false);
}

void B_4_CalculTraitsContoursHankin2Array(DocumentModel& doc, const MorceauMedian& morceau) {
    DessinerMedian(doc, morceau, true);
}

// ---- Export trait tables --------------------------------------------------------------

void B_4_1_AjouterLigne_ArrayTraitsContourFond(DocumentModel& doc, std::string_view cote,
                                               const std::array<double, 22>& valeurs) {
    // The 22 values fill columns 1 to 22 of the side's table and of the combined one; the two
    // tables number their rows independently.
    AjouterLigneExport(doc.ArrayTraitsContourFond, doc.ArrayTraitsContourFondDessus, doc.ArrayTraitsContourFondDessous,
                       cote, valeurs);
}

void B_4_1_AjouterLigne_ArrayTraitsMedian(DocumentModel& doc, std::string_view cote,
                                          const std::array<double, 11>& valeurs) {
    AjouterLigneExport(doc.ArrayTraitsMedian, doc.ArrayTraitsMedianDessus, doc.ArrayTraitsMedianDessous, cote,
                       valeurs);
}
