#include "render/Redraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "engine/CurveRoutines.h"
#include "engine/StageDrivers.h"
#include "framework/core/Parallel.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphDisplay.h"
#include "graph/GraphModel.h"
#include "graph/SurfaceDessin.h"
#include "render/Layers.h"
#include "render/ListeAffichage.h"
#include "render/Motif.h"

namespace {

// The largest side of a drawing picture: a drawing that reaches further is
// cut there rather than asking for a picture memory cannot hold.
constexpr int32_t kCoteMaximal = 8192;

// ---- Redraws in progress and graph changes not yet computed ----------------------

std::unordered_set<const DocumentModel*>& EnCours() {
    static std::unordered_set<const DocumentModel*> set;
    return set;
}

// While one lives, its document counts as being redrawn.
class Garde {
public:
    explicit Garde(const DocumentModel& doc) : doc_(doc), actif_(EnCours().insert(&doc).second) {}
    ~Garde() {
        if (actif_) EnCours().erase(&doc_);
    }
    Garde(const Garde&) = delete;
    Garde& operator=(const Garde&) = delete;
    bool Actif() const { return actif_; }

private:
    const DocumentModel& doc_;
    bool actif_;
};

// The documents (by NumeroDocument, never given twice) whose graph changed at
// a redraw that did not run the graph stage (graph-only display).
std::unordered_set<int32_t>& GraphesEnAttente() {
    static std::unordered_set<int32_t> set;
    return set;
}

bool GrapheEnAttente(const DocumentModel& doc) {
    return doc.ModeRefreshNouveauGraphe || GraphesEnAttente().count(doc.NumeroDocument) > 0;
}

void EtageGraphe(DocumentModel& doc) {
    A_0_CalculsNouveauGraphe(doc);
    GraphesEnAttente().erase(doc.NumeroDocument);
}

// ---- Progress reports --------------------------------------------------------------

std::string LibelleCalculs() {
    static constexpr const char* kLangues[] = {"french", "english", "spanish", "cymraeg"};
    for (int k = 0; k < 4; ++k)
        if (fw::SameText(Globals::LangueCompilation, kLangues[k]))
            return fw::NthField("Calculs...;Computing...;Computing...;Computing...", ";", k + 1);
    return "";
}

void Rapport(DocumentModel& doc, bool actif, std::string_view libelle, int barre = -1) {
    if (actif) doc.Progress(libelle, barre, true);
}

// When it goes, the run is over: the progress display closes, whichever way
// the driver returns.
class FinDeProgression {
public:
    explicit FinDeProgression(DocumentModel& doc) : doc_(doc) {}
    ~FinDeProgression() { doc_.ProgressEnd(); }
    FinDeProgression(const FinDeProgression&) = delete;
    FinDeProgression& operator=(const FinDeProgression&) = delete;

private:
    DocumentModel& doc_;
};

// ---- Extents ------------------------------------------------------------------------

struct Etendue {
    double minX = 10000, minY = 10000, maxX = 0, maxY = 0;
    void Ajouter(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (x < minX) minX = x;
        if (y < minY) minY = y;
        if (x > maxX) maxX = x;
        if (y > maxY) maxY = y;
    }
    // A point with a margin around it.
    void Autour(double x, double y, double m) {
        Ajouter(x - m, y - m);
        Ajouter(x + m, y + m);
    }
    // The box of both: each side is the farthest of the two.
    void Fusionner(const Etendue& o) {
        minX = std::min(minX, o.minX);
        minY = std::min(minY, o.minY);
        maxX = std::max(maxX, o.maxX);
        maxY = std::max(maxY, o.maxY);
    }
    // A mark drawn beside a point, which reaches right and down only.
    void AuDelaDe(double x, double y, double droite, double bas) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (x + droite > maxX) maxX = x + droite;
        if (y + bas > maxY) maxY = y + bas;
    }
};

Etendue LireEtendue(std::string_view texte) {
    Etendue e;
    e.minX = fw::Val(fw::NthFieldView(texte, ";", 1));
    e.minY = fw::Val(fw::NthFieldView(texte, ";", 2));
    e.maxX = fw::Val(fw::NthFieldView(texte, ";", 3));
    e.maxY = fw::Val(fw::NthFieldView(texte, ";", 4));
    return e;
}

std::string TexteEtendue(const Etendue& e) {
    return fw::Str(e.minX) + ";" + fw::Str(e.minY) + ";" + fw::Str(e.maxX) + ";" + fw::Str(e.maxY) + ";";
}

// The values a polynomial Bezier coordinate takes at its ends and its turning
// points: p0..p3 of a cubic (or p0, p1, p3 of a quadratic with `cubique`
// false).
template <class F>
void Extremes(double p0, double p1, double p2, double p3, bool cubique, F&& prendre) {
    prendre(p0);
    prendre(p3);
    auto valeur = [&](double t) {
        const double u = 1 - t;
        return cubique ? u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3
                       : u * u * p0 + 2 * u * t * p1 + t * t * p3;
    };
    auto essayer = [&](double t) {
        if (t > 0 && t < 1) prendre(valeur(t));
    };
    if (!cubique) {
        const double d = p0 - 2 * p1 + p3;
        if (d != 0) essayer((p0 - p1) / d);
        return;
    }
    // Derivative / 3: a t^2 + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
    if (std::abs(a) < 1e-12) {
        if (b != 0) essayer(-c / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return;
    const double r = std::sqrt(disc);
    essayer((-b + r) / (2 * a));
    essayer((-b - r) / (2 * a));
}

// Whether the points the measure of curve c adds to e lie within e already:
// a curve lies within the box of its control points (the values measured
// there stray from it by rounding only, far less than the room taken here),
// and the transform and the margin keep the order of values.
bool DejaDansLEtendue(const Etendue& e, const fw::CurveShape& c, double ox, double oy, double echelle,
                      double marge) {
    double x0 = std::min(c.X, c.X2), x1 = std::max(c.X, c.X2), y0 = std::min(c.Y, c.Y2), y1 = std::max(c.Y, c.Y2);
    // (Zero when every value is finite.)
    double fini = (c.X - c.X) + (c.X2 - c.X2) + (c.Y - c.Y) + (c.Y2 - c.Y2);
    if (c.Order == 1 || c.Order == 2) {
        for (int k = 0; k < c.Order; ++k) {
            x0 = std::min(x0, c.ControlX[k]), x1 = std::max(x1, c.ControlX[k]);
            y0 = std::min(y0, c.ControlY[k]), y1 = std::max(y1, c.ControlY[k]);
            fini += (c.ControlX[k] - c.ControlX[k]) + (c.ControlY[k] - c.ControlY[k]);
        }
    }
    if (!(fini == 0)) return false;
    const double jx = 1e-12 * (1 + std::max(std::fabs(x0), std::fabs(x1)));
    const double jy = 1e-12 * (1 + std::max(std::fabs(y0), std::fabs(y1)));
    const double ax = ox + echelle * (x0 - jx), bx = ox + echelle * (x1 + jx);
    const double ay = oy + echelle * (y0 - jy), by = oy + echelle * (y1 + jy);
    // (Comparisons with a value not a number are false: such a curve is
    // measured.)
    return std::min(ax, bx) - marge >= e.minX && std::max(ax, bx) + marge <= e.maxX &&
           std::min(ay, by) - marge >= e.minY && std::max(ay, by) + marge <= e.maxY;
}

void MesurerCourbe(Etendue& e, const fw::CurveShape& c, double ox, double oy, double echelle, double marge) {
    if (DejaDansLEtendue(e, c, ox, oy, echelle, marge)) return;
    double lo[2] = {c.X, c.Y}, hi[2] = {c.X, c.Y};
    auto axe = [&](int k, double p0, double p1, double p2, double p3, bool cubique) {
        Extremes(p0, p1, p2, p3, cubique, [&](double v) {
            lo[k] = std::min(lo[k], v);
            hi[k] = std::max(hi[k], v);
        });
    };
    if (c.Order == 2) {
        axe(0, c.X, c.ControlX[0], c.ControlX[1], c.X2, true);
        axe(1, c.Y, c.ControlY[0], c.ControlY[1], c.Y2, true);
    } else if (c.Order == 1) {
        axe(0, c.X, c.ControlX[0], 0, c.X2, false);
        axe(1, c.Y, c.ControlY[0], 0, c.Y2, false);
    } else {
        lo[0] = std::min(c.X, c.X2);
        hi[0] = std::max(c.X, c.X2);
        lo[1] = std::min(c.Y, c.Y2);
        hi[1] = std::max(c.Y, c.Y2);
    }
    e.Autour(ox + echelle * lo[0], oy + echelle * lo[1], marge);
    e.Autour(ox + echelle * hi[0], oy + echelle * hi[1], marge);
}

// Every leaf of a shape with the transform of the groups above it and half
// its border width (when it has a border) around it, plus `marge`.
void MesurerForme(Etendue& e, const fw::Object2D& f, double ox, double oy, double echelle, double marge) {
    const double bord = f.Border > 0 ? std::abs(f.BorderWidth * echelle) / 2 : 0;
    switch (f.Kind()) {
        case fw::ShapeKind::Curve:
            MesurerCourbe(e, static_cast<const fw::CurveShape&>(f), ox, oy, echelle, bord + marge);
            break;
        case fw::ShapeKind::Figure:
            for (const fw::CurveShape& s : static_cast<const fw::FigureShape&>(f).Segments)
                MesurerCourbe(e, s, ox, oy, echelle, bord + marge);
            break;
        case fw::ShapeKind::Group: {
            const auto& g = static_cast<const fw::Group2D&>(f);
            for (const auto& item : g.Items)
                if (item) MesurerForme(e, *item, ox + echelle * g.X, oy + echelle * g.Y, echelle * g.Scale, marge);
            break;
        }
    }
}

// The layers to measure, each with the margin of its marks. A layer's items
// are measured in runs on several threads; the box of the whole is the box
// of the runs' boxes, the same whatever the order.
class MesureDesCalques {
public:
    void Ajouter(const std::shared_ptr<fw::Group2D>& calque, double marge) {
        if (calque) calques_.push_back({calque.get(), marge});
    }

    void Mesurer(Etendue& e) const {
        constexpr size_t kParTache = 1024;
        struct Tache {
            const fw::Group2D* calque;
            double marge;
            size_t debut, fin;
        };
        std::vector<Tache> taches;
        for (const auto& [calque, marge] : calques_)
            for (size_t debut = 0; debut < calque->Items.size(); debut += kParTache)
                taches.push_back({calque, marge, debut, std::min(calque->Items.size(), debut + kParTache)});
        std::vector<Etendue> parts(taches.size());
        fw::ParallelFor(static_cast<int>(taches.size()), 0, [&](int k) {
            const Tache& t = taches[static_cast<size_t>(k)];
            const fw::Group2D& g = *t.calque;
            // The layer's own transform, as a group at the top applies it.
            const double ox = 0 + 1 * g.X, oy = 0 + 1 * g.Y, echelle = 1 * g.Scale;
            Etendue& part = parts[static_cast<size_t>(k)];
            for (size_t i = t.debut; i < t.fin; ++i) {
                fw::PrefetchAhead(g.Items, i, t.fin);
                if (const fw::Object2D* item = g.Items[i].get()) MesurerForme(part, *item, ox, oy, echelle, t.marge);
            }
        });
        for (const Etendue& part : parts) e.Fusionner(part);
    }

private:
    std::vector<std::pair<const fw::Group2D*, double>> calques_;
};

// ---- Steps E, S and P ------------------------------------------------------------------

// Moves the trait table's points (columns 1 to 14) with the graph, so that
// the overlays drawn from it stay on the shifted strands.
void DecalerTraits(DocumentModel& doc, int32_t dx, int32_t dy) {
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    if (t.Ubound2() < 14) return;
    for (int r = 1; r <= t.Ubound1(); ++r) {
        for (int c = 1; c <= 14; c += 2) {
            t(r, c) += dx;
            t(r, c + 1) += dy;
        }
    }
}

int32_t Pas(const DocumentModel& doc) { return std::max<int32_t>(1, doc.PasDuReseau); }

fw::PicturePtr ImageDeFond(const DocumentModel& doc, int32_t w, int32_t h) {
    fw::PicturePtr pic = fw::Picture::New(w, h, 32, doc.CouleurFondCanvas);
    pic->Graphics().ForeColor = doc.CouleurFondCanvas;
    return pic;
}

// The size of the next picture.
struct Cadre {
    int32_t w = 1, h = 1;
};

// Measures the drawing and shifts it into view; the size of its picture.
Cadre Cadrer(DocumentModel& doc, const VueCanvas& vue, bool couchesDesBrins) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    // The ring of the dual graph is measured from the faces of the graph as
    // it is now; the graph layer recognises them again after the shift.
    if (aff[2]) B_1_ReconnaissancePolygonesGrapheNewArray(doc);
    const Etendue e = LireEtendue(RechercheExtrema(doc, couchesDesBrins));

    const int32_t s = Pas(doc);
    auto decalage = [s](double mini) {
        return fw::ToInt32(std::ceil(std::abs(mini) / s) * s);
    };
    doc.DecalageX = 0;
    doc.DecalageY = 0;
    int32_t w, h;
    if (e.minX < 0) {
        doc.DecalageX = decalage(e.minX);
        w = fw::ToInt32(e.maxX + doc.DecalageX);
    } else {
        w = fw::ToInt32(e.maxX);
    }
    if (e.minY < 0) {
        doc.DecalageY = decalage(e.minY);
        h = fw::ToInt32(e.maxY + doc.DecalageY);
    } else {
        h = fw::ToInt32(e.maxY);
    }
    if (doc.DecalageX > 0 || doc.DecalageY > 0) {
        DecalagePointsGraphe(doc, doc.DecalageX, doc.DecalageY);
        DecalerTraits(doc, doc.DecalageX, doc.DecalageY);
    }

    w = std::max(w, vue.L());
    h = std::max(h, vue.H());
    Cadre c;
    c.w = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(w) + s, 1, kCoteMaximal));
    c.h = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(h) + s, 1, kCoteMaximal));
    return c;
}

// The imported picture when it is shown.
const fw::PicturePtr& ImageImporteeMontree(const DocumentModel& doc) {
    static const fw::PicturePtr aucune;
    return doc.ListeParametresAffichageWindow[10] ? doc.ImageImportee : aucune;
}

// Measures the drawing, shifts it into view and makes the new picture with
// its background and the imported picture.
fw::PicturePtr PreparerImage(DocumentModel& doc, const VueCanvas& vue, bool couchesDesBrins) {
    const Cadre c = Cadrer(doc, vue, couchesDesBrins);
    fw::PicturePtr pic = ImageDeFond(doc, c.w, c.h);
    fw::Graphics& g = pic->Graphics();
    g.AntiAlias = doc.ListeParametresAffichageWindow[17];
    if (const fw::PicturePtr& importee = ImageImporteeMontree(doc)) g.DrawPicture(*importee, 0, 0);
    return pic;
}

void Montrer(DocumentModel& doc, const VueCanvas& vue, fw::PicturePtr pic) {
    doc.CanvasImage1.ImageFond = std::move(pic);
    if (vue.Afficher) vue.Afficher();
}

// The export recompute: the curve stage, with the tables of the export, and
// the dual-graph matrix of the exported graph.
void CheminExport(DocumentModel& doc) {
    if (GraphesEnAttente().count(doc.NumeroDocument)) EtageGraphe(doc);
    B_0_CalculsNouvellesCourbes(doc);
    MiseAJourGrapheDual(doc);
    doc.ModeExport = false;
}

bool PorteOuverte(const DocumentModel& doc) { return doc.ModeRefreshRedessinerLeFond && !doc.ModeExport; }

// The layers of a redraw that draws the strands, with the tile between them,
// each painted as it is drawn (the progress bar follows the painting).
void CouchesDirectes(DocumentModel& doc, const VueCanvas& vue, const fw::PicturePtr& pic,
                     const fw::PicturePtr& source, bool rapports, bool pedagogie) {
    const bool progression = Globals::AfficherBarreDeProgression;
    SurfaceGraphics g(pic->Graphics());
    DessinsDansCanvas1_0(doc, g, progression);
    Rapport(doc, rapports, "", 30);
    DessinsDansCanvas1_1(doc, g, progression);
    Rapport(doc, rapports, "", 80);
    Rapport(doc, rapports, "DessinerLeMotif(PageBlanche)");
    g.Flush();
    DessinerLeMotif(doc, source, vue.L(), vue.H());
    Rapport(doc, rapports, "DessinsDansCanvas1_2(CoucheGraphique)");
    DessinsDansCanvas1_2(doc, g);
    if (pedagogie) Dessin_Pedagogique_Courbes(doc, g);
}

}  // namespace

// What a redraw keeps for the next one: the picture under the graph layer
// (background, imported picture, grid and strand layer: the pattern tile is
// cut from it), the whole picture, the footprints of everything both were
// painted with, and what else decides their pixels.
struct MemoireRedessin {
    fw::PicturePtr brins, complete;
    std::vector<fw::Graphics::Footprint> empreintes;
    fw::Color fond{0, 0, 0};
    std::array<bool, 18> affichage{};
    std::weak_ptr<fw::Picture> importee;
    uint64_t versionImportee = 0;
    // The canvas picture last filled from `complete`, and its version then:
    // the editing tools draw their markers into it.
    std::weak_ptr<fw::Picture> montree;
    uint64_t versionMontree = 0;
    // The share of the picture the last redraw repainted.
    double part = 0;
    // The pattern tile last cut, its part of the picture and its version then.
    std::weak_ptr<fw::Picture> motif;
    CoinMotif coinMotif;
    uint64_t versionMotif = 0;
};

namespace {

// The state of a drawing surface, as the layers leave it.
void CopierEtat(const fw::Graphics& de, fw::Graphics& vers) {
    vers.ForeColor = de.ForeColor;
    vers.PenWidth = de.PenWidth;
    vers.PenHeight = de.PenHeight;
    vers.AntiAlias = de.AntiAlias;
}

// The layers of a redraw that draws the strands, recorded first and then
// painted where the picture changed since the last redraw of the document:
// the footprints of the new display list against the last one's give the
// rectangles to repaint over the kept pictures, every layer clipped to them
// in layer order. A change of the picture's size, of the background, of the
// imported picture or of a display switch, a shift of the drawing, or a
// change over half the picture paints all of it. Either way the pixels are
// those of painting everything anew; the canvas's picture is brought up to
// date in place when it is the one the last redraw filled.
void Couches(DocumentModel& doc, const VueCanvas& vue, const Cadre& cadre, bool rapports, bool pedagogie) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    std::shared_ptr<MemoireRedessin>& memoire = doc.MemoireDuRedessin;
    if (!memoire) memoire = std::make_shared<MemoireRedessin>();
    MemoireRedessin& m = *memoire;
    const int32_t w = cadre.w, h = cadre.h;
    const fw::PicturePtr& importee = ImageImporteeMontree(doc);

    const bool memeCadre = m.brins && m.complete && m.brins->Width() == w && m.brins->Height() == h;
    bool entier = !memeCadre || doc.DecalageX != 0 || doc.DecalageY != 0 || m.fond != doc.CouleurFondCanvas ||
                  m.affichage != aff || m.importee.lock() != importee ||
                  (importee && importee->Version() != m.versionImportee);
    if (!memeCadre) {
        m.brins = fw::Picture::New(w, h, 32, doc.CouleurFondCanvas);
        // Copied over in full from the first before anything paints it.
        m.complete = fw::Picture::NewUnfilled(w, h, 32);
    }
    fw::Graphics& gb = m.brins->Graphics();
    gb.ClearClip();
    gb.ForeColor = doc.CouleurFondCanvas;
    gb.PenWidth = 1;
    gb.PenHeight = 1;
    gb.AntiAlias = aff[17];

    ListeAffichage liste(gb);
    DessinsDansCanvas1_0(doc, liste, false);
    DessinsDansCanvas1_1(doc, liste, false);
    const size_t finBrins = liste.Taille();
    DessinsDansCanvas1_2(doc, liste);
    if (pedagogie) Dessin_Pedagogique_Courbes(doc, liste);

    // The footprints of a redraw that paints everything are needed by the
    // next redraw only: they are taken once the picture is shown.
    std::vector<fw::Graphics::Footprint> empreintes;
    std::vector<fw::Graphics::Rect> zones;
    bool empreintesPrises = false;
    if (!entier) {
        liste.Empreintes(empreintes, 0, liste.Taille());
        empreintesPrises = true;
        double part = 0;
        zones = ZonesChangees(m.empreintes, empreintes, w, h, part);
        entier = part > 0.5;
        m.part = part;
    }
    if (entier) m.part = 1;
    m.fond = doc.CouleurFondCanvas;
    m.affichage = aff;
    m.importee = importee;
    m.versionImportee = importee ? importee->Version() : 0;
    const std::vector<fw::Graphics::Rect> tout{{0, 0, w, h}};
    const std::vector<fw::Graphics::Rect>& ici = entier ? tout : zones;

    if (!ici.empty()) {
        if (!entier) gb.SetClip(zones);
        // A picture just made has its background already.
        if (memeCadre) gb.FillRect(0, 0, w, h);
        if (importee) gb.DrawPicture(*importee, 0, 0);
        SurfaceGraphics s(gb);
        liste.Rejouer(s, 0, finBrins);
    }
    gb.ClearClip();
    Rapport(doc, rapports, "", 30);
    Rapport(doc, rapports, "", 80);
    Rapport(doc, rapports, "DessinerLeMotif(PageBlanche)");
    DessinerLeMotif(doc, m.brins, vue.L(), vue.H(), entier ? nullptr : &zones, m.coinMotif, m.motif,
                    m.versionMotif);
    Rapport(doc, rapports, "DessinsDansCanvas1_2(CoucheGraphique)");

    fw::Graphics& gc = m.complete->Graphics();
    CopierEtat(gb, gc);
    if (!ici.empty()) {
        gc.ClearClip();
        gc.CopyPixels(*m.brins, ici);
        if (!entier) gc.SetClip(zones);
        SurfaceGraphics s(gc);
        liste.Rejouer(s, finBrins, liste.Taille());
    }
    gc.ClearClip();

    fw::PicturePtr montree = doc.CanvasImage1.ImageFond;
    if (montree && montree == m.montree.lock() && montree->Width() == w && montree->Height() == h) {
        if (montree->Version() != m.versionMontree)
            montree->Graphics().CopyPixels(*m.complete, tout);
        else if (!ici.empty())
            montree->Graphics().CopyPixels(*m.complete, ici);
    } else {
        montree = m.complete->Clone();
    }
    CopierEtat(gc, montree->Graphics());
    m.montree = montree;
    m.versionMontree = montree->Version();
    doc.CanvasImage1.ImageFond = montree;
    if (vue.Afficher) vue.Afficher();
    if (!empreintesPrises) liste.Empreintes(empreintes, 0, liste.Taille());
    m.empreintes = std::move(empreintes);
}

// Whether a redraw may paint from its display lists: a redraw whose
// progress bar follows the painting, or whose tile comes from the canvas's
// current picture, paints as it draws.
bool ParListes(std::string_view mode) {
    return !Globals::AfficherBarreDeProgression && fw::SameText(mode, "ImageBuffer");
}

// The picture of a full redraw, either way, and the end of its snapshot
// step: once the drawing is shifted into view, the document is the state
// the redraw shows (the painting changes nothing that a snapshot holds), so
// the snapshot is written while the layers paint.
void CouchesEtImage(DocumentModel& doc, std::string_view mode, const VueCanvas& vue, bool rapports,
                    bool pedagogie, UndoHistory::Instantane instantane) {
    if (ParListes(mode)) {
        const Cadre cadre = Cadrer(doc, vue, true);
        UndoHistory::TerminerInstantane(doc, instantane);
        Couches(doc, vue, cadre, rapports, pedagogie);
        UndoHistory::AttendreLecture(doc);
        return;
    }
    doc.MemoireDuRedessin.reset();
    fw::PicturePtr pic = PreparerImage(doc, vue, true);
    UndoHistory::TerminerInstantane(doc, instantane);
    const fw::PicturePtr source =
        fw::SameText(mode, "ImageBuffer") || !doc.CanvasImage1.ImageFond ? pic : doc.CanvasImage1.ImageFond;
    CouchesDirectes(doc, vue, pic, source, rapports, pedagogie);
    UndoHistory::AttendreLecture(doc);
    Montrer(doc, vue, std::move(pic));
}

}  // namespace

// ---- Drivers -------------------------------------------------------------------------------

void DessinDesEntrelacs(DocumentModel& doc, std::string_view mode, const VueCanvas& vue) {
    Garde garde(doc);
    if (!garde.Actif()) return;
    FinDeProgression fin(doc);
    const bool progression = Globals::AfficherBarreDeProgression;
    const auto& aff = doc.ListeParametresAffichageWindow;

    if (!PorteOuverte(doc)) {
        Rapport(doc, progression, LibelleCalculs());
        CheminExport(doc);
        return;
    }

    const bool grapheSeul = aff[7];
    UndoHistory::Instantane instantane = UndoHistory::Instantane::Aucun;
    if (doc.ListBoxPointsGraphe.ListCount() > 0 && !grapheSeul) {
        instantane = UndoHistory::EtapeInstantane(doc);
        Rapport(doc, progression, LibelleCalculs());
    }

    const bool interpolation = fw::SameText(doc.ListeParametresCourbeStringWindow[1], "Interpolation");
    const bool enAttente = GrapheEnAttente(doc);
    if (interpolation || (enAttente && (!grapheSeul || aff[2]))) {
        EtageGraphe(doc);
        Rapport(doc, progression, "", 10);
    } else if (enAttente) {
        GraphesEnAttente().insert(doc.NumeroDocument);
    }

    if (grapheSeul) {
        doc.MemoireDuRedessin.reset();
        fw::PicturePtr pic = PreparerImage(doc, vue, false);
        {
            SurfaceGraphics g(pic->Graphics());
            DessinsDansCanvas1_0(doc, g, progression);
            DessinsDansCanvas1_2(doc, g);
        }
        UndoHistory::TerminerInstantane(doc, instantane);
        UndoHistory::AttendreLecture(doc);
        Montrer(doc, vue, std::move(pic));
        return;
    }
    if (doc.ModeRefreshMemeGrapheNouveauxParametres) {
        B_0_CalculsNouvellesCourbes(doc);
        Rapport(doc, progression, "", 20);
    }
    CouchesEtImage(doc, mode, vue, progression, doc.CanvasDessinInfo.EtatBouton, instantane);
}

void DessinDesEntrelacsSansCalcul(DocumentModel& doc, const VueCanvas& vue) {
    Garde garde(doc);
    if (!garde.Actif() || !PorteOuverte(doc)) return;
    const UndoHistory::Instantane instantane = UndoHistory::EtapeInstantane(doc);
    CouchesEtImage(doc, "ImageBuffer", vue, false, false, instantane);
}

void DessinDesEntrelacsBezier(DocumentModel& doc, std::string_view mode, const VueCanvas& vue) {
    Garde garde(doc);
    if (!garde.Actif()) return;
    FinDeProgression fin(doc);
    if (!PorteOuverte(doc)) {
        Rapport(doc, true, LibelleCalculs());
        CheminExport(doc);
        return;
    }
    const bool grapheSeul = doc.ListeParametresAffichageWindow[7];
    UndoHistory::Instantane instantane = UndoHistory::Instantane::Aucun;
    if (doc.ListBoxPointsGraphe.ListCount() > 0 && !grapheSeul) {
        instantane = UndoHistory::EtapeInstantane(doc);
        Rapport(doc, true, LibelleCalculs());
    }
    if (grapheSeul) {
        // Nothing is computed or drawn: the canvas shows its background colour,
        // on a picture of its own size, so that it never is without one.
        const int32_t s = Pas(doc);
        doc.MemoireDuRedessin.reset();
        Montrer(doc, vue, ImageDeFond(doc, std::max(1, vue.L()) + s, std::max(1, vue.H()) + s));
        return;
    }
    if (doc.ModeRefreshMemeGrapheNouveauxParametres) {
        B_0_CalculsNouvellesCourbesBezier(doc);
        Rapport(doc, true, "", 20);
    }
    CouchesEtImage(doc, mode, vue, true, false, instantane);
}

void BrancherRedessin(DocumentModel& doc, VueCanvas vue) {
    doc.Hooks.DessinDesEntrelacs = [vue = std::move(vue)](DocumentModel& d, std::string_view mode) {
        DessinDesEntrelacs(d, mode, vue);
    };
}

double PartRepeinte(const DocumentModel& doc) {
    return doc.MemoireDuRedessin ? doc.MemoireDuRedessin->part : 0;
}

void ImageFondInitiale(DocumentModel& doc, const VueCanvas& vue) {
    if (doc.CanvasImage1.ImageFond) return;
    const int32_t s = Pas(doc);
    doc.CanvasImage1.ImageFond = ImageDeFond(doc, std::max(1, vue.L()) + s, std::max(1, vue.H()) + s);
}

// ---- Extents --------------------------------------------------------------------------------

std::string RechercheExtrema(DocumentModel& doc, bool couchesDesBrins) {
    Etendue e;
    const auto& aff = doc.ListeParametresAffichageWindow;
    const GraphTable& t = doc.ListBoxPointsGraphe;

    if (couchesDesBrins) {
        MesureDesCalques calques;
        if (aff[9]) calques.Ajouter(doc.PolygonesGroup2D, 0);
        if (aff[8]) calques.Ajouter(doc.PolygonesEntrelacsGroup2D, 0);
        if (aff[5]) {
            calques.Ajouter(doc.BandelettesFondDessousGroup2D, 0);
            calques.Ajouter(doc.BandelettesFondDessusGroup2D, 0);
        }
        // The control-point marks reach 2 pixels beyond their points.
        if (aff[4] || aff[13]) {
            const double marge = aff[13] ? 2 : 0;
            calques.Ajouter(doc.BandelettesContourDessousGroup2D, marge);
            calques.Ajouter(doc.BandelettesContourDessusGroup2D, marge);
        }
        if (aff[3] || aff[12] || aff[14]) {
            const double marge = aff[12] ? 2 : 0;
            calques.Ajouter(doc.BandelettesDessousGroup2D, marge);
            calques.Ajouter(doc.BandelettesDessusGroup2D, marge);
        }
        calques.Mesurer(e);
        if (aff[11]) {
            // The corners of every glue tab.
            const CornerTable& coins = doc.ArrayStringPointsDessin;
            for (int r = 1; r <= coins.Ubound1(); ++r) {
                const Corner& c = coins.Row(r);
                const double xj = t.X(c.arriving - 1), yj = t.Y(c.arriving - 1);
                const double xi = t.X(c.corner - 1), yi = t.Y(c.corner - 1);
                const double jambe = 0.2 * std::hypot(xi - xj, yi - yj);
                const double alpha = ModuleDessin::AngleTrigonometrique(xj, yj, xi, yi);
                const auto a = ModuleDessin::RotationXY(xj, yj, xj + jambe, yj, alpha + 0.7853981633974483);
                const auto b = ModuleDessin::RotationXY(xi, yi, xi + jambe, yi, alpha + 2.356194490192345);
                e.Autour(a.x, a.y, 1);
                e.Autour(b.x, b.y, 1);
            }
        }
        if (fw::SameText(doc.PopupMenuTypeEntrelacsText, "Kolam 1")) {
            const double l = doc.LargeurTraitMedian;
            for (int r = 0; r < t.ListCount(); ++r) e.AuDelaDe(t.X(r), t.Y(r), l / 2 + 1, l / 2 + 1);
        }
        const int numero = doc.NumeroBoutonParametreCourbe;
        const bool pedagogie = doc.CanvasDessinInfo.EtatBouton &&
                               (numero == 1 || (numero >= 6 && numero <= 9));
        const DoubleArray2D& traits = doc.ArrayStringBandelettes;
        if (pedagogie && traits.Ubound2() >= 14) {
            for (int r = 1; r <= traits.Ubound1(); ++r)
                for (int c = 1; c <= 13; c += 2) e.Autour(traits(r, c), traits(r, c + 1), 3);
        }
    }

    if (aff[1] || aff[7]) {
        for (int r = 0; r < t.ListCount(); ++r) {
            const double x = t.X(r), y = t.Y(r);
            e.Ajouter(x, y);
            e.AuDelaDe(x, y, 4, 4);
            // A number: about 8 pixels a digit, a line's height, from (X + 8, Y + 8).
            if (aff[15]) e.AuDelaDe(x, y, 8 + 8.0 * static_cast<double>(fw::Str(r + 1).size()) + 2, 8 + 16);
        }
    }
    if (aff[2]) {
        for (const LigneGrapheDual& l : LignesGrapheDual(doc)) {
            e.Autour(l.x3, l.y3, 1);
            e.Autour(l.x4, l.y4, 1);
            if (l.exterieur) e.Autour(l.x5, l.y5, 1);
        }
    }
    return TexteEtendue(e);
}

namespace {

template <class F>
void PourChaquePointDesRecords(std::string_view records, F&& f) {
    std::vector<std::string_view> liste = fw::SplitFields(records, "/");
    if (!liste.empty()) liste.pop_back();
    for (std::string_view record : liste) {
        const std::vector<std::string_view> champs = fw::SplitFields(record, ";");
        auto champ = [&](size_t k) { return k < champs.size() ? fw::Val(champs[k]) : 0.0; };
        for (size_t k = 0; k < 8; ++k) f(champ(2 * k), champ(2 * k + 1));
    }
}

}  // namespace

std::string RechercheExtrema1(DocumentModel& doc) {
    Etendue e;
    if (fw::CountFields(doc.TraitsContourFondDessous, "/") >= 2) {
        auto prendre = [&](double x, double y) { e.Ajouter(x, y); };
        PourChaquePointDesRecords(doc.TraitsContourFondDessous, prendre);
        PourChaquePointDesRecords(doc.TraitsContourFondDessus, prendre);
    }
    return TexteEtendue(e);
}

void CalculLargeurHauteurDocument(DocumentModel& doc) {
    Etendue e;
    auto prendre = [&](double x, double y) { e.Ajouter(x, y); };
    PourChaquePointDesRecords(doc.TraitsContourFondDessous, prendre);
    PourChaquePointDesRecords(doc.TraitsContourFondDessus, prendre);
    doc.LargeurDocument = 1.1 * (e.maxX - e.minX);
    doc.HauteurDocument = 1.1 * (e.maxY - e.minY);
    doc.OrigineXDocument = e.minX - 0.1 * (e.maxX - e.minX) / 2;
    doc.OrigineYDocument = e.minY - 0.1 * (e.maxY - e.minY) / 2;
    doc.XDocument = doc.OrigineXDocument;
    doc.YDocument = doc.OrigineYDocument;
}

// ---- Pattern tile --------------------------------------------------------------------------

namespace {

// The corners of the tile recorded, and the part of `image` the tile holds
// (false when it has no area).
bool CadreDuMotif(DocumentModel& doc, const fw::Picture& image, int32_t largeurCanvas, int32_t hauteurCanvas,
                  CoinMotif& coin) {
    if (image.Width() == 0 || image.Height() == 0) return false;
    BoiteDuMotif b = BoiteDesPoints(doc, largeurCanvas, hauteurCanvas);
    EcrireLesCoinsDuMotif(doc, b);
    if (doc.SelectionNonVide || doc.SelectionCopieNonVide) b = BoiteDeLaSelection(doc);
    const double gauche = b.Gauche, haut = b.Haut, w = b.Droite - b.Gauche, h = b.Bas - b.Haut;
    if (!(w > 0) || !(h > 0)) return false;
    // The tile holds a part of the page, so it is never larger than the page.
    coin = {fw::ToInt32(gauche), fw::ToInt32(haut), std::min(fw::ToInt32(w), image.Width()),
            std::min(fw::ToInt32(h), image.Height())};
    return true;
}

}  // namespace

void DessinerLeMotif(DocumentModel& doc, const std::shared_ptr<fw::Picture>& image, int32_t largeurCanvas,
                     int32_t hauteurCanvas) {
    CoinMotif c;
    if (image && CadreDuMotif(doc, *image, largeurCanvas, hauteurCanvas, c))
        Globals::Pattern = image->Part(c.x, c.y, c.w, c.h);
}

void DessinerLeMotif(DocumentModel& doc, const std::shared_ptr<fw::Picture>& image, int32_t largeurCanvas,
                     int32_t hauteurCanvas, const std::vector<fw::Graphics::Rect>* zones, CoinMotif& dernier,
                     std::weak_ptr<fw::Picture>& fait, uint64_t& version) {
    CoinMotif c;
    if (!image || !CadreDuMotif(doc, *image, largeurCanvas, hauteurCanvas, c)) return;
    fw::PicturePtr& motif = Globals::Pattern;
    // The tile this function made last, held by no one else and untouched
    // since, of the same part: only the zones that changed are brought up to
    // date.
    // (Compared by owner: a locked copy would count as a holder.)
    const bool leSien = motif && !fait.expired() && !fait.owner_before(motif) && !motif.owner_before(fait);
    bool aJour = zones && leSien && motif.use_count() == 1 && motif->Version() == version &&
                 c == dernier && motif->Width() == c.w && motif->Height() == c.h;
    if (aJour)
        for (const fw::Graphics::Rect& r : *zones)
            if (!motif->RefreshPart(*image, c.x, c.y, r.x, r.y, r.w, r.h)) {
                aJour = false;
                break;
            }
    // A redraw that painted everything writes the whole tile, into the same
    // one when it is of the same size and wholly inside the picture.
    if (!aJour && !zones && leSien && motif.use_count() == 1 && motif->Width() == c.w && motif->Height() == c.h &&
        c.x >= 0 && c.y >= 0 && c.x + c.w <= image->Width() && c.y + c.h <= image->Height())
        aJour = motif->RefreshPart(*image, c.x, c.y, c.x, c.y, c.w, c.h);
    if (!aJour) motif = image->Part(c.x, c.y, c.w, c.h);
    dernier = c;
    fait = motif;
    version = motif->Version();
}
