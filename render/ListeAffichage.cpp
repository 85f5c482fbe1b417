#include "render/ListeAffichage.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "framework/core/Hash.h"
#include "framework/core/Parallel.h"

#include "framework/ui/Picture.h"

ListeAffichage::ListeAffichage(const fw::Graphics& mesure)
    : mesure_(mesure),
      couleur_(mesure.ForeColor),
      plumeL_(mesure.PenWidth),
      plumeH_(mesure.PenHeight),
      lisse_(mesure.AntiAlias) {}

int32_t ListeAffichage::Width() const { return mesure_.Width(); }
int32_t ListeAffichage::Height() const { return mesure_.Height(); }

ListeAffichage::Entree& ListeAffichage::Nouvelle(Sorte sorte, int32_t x, int32_t y) {
    Entree& e = entrees_.emplace_back();
    e.sorte = sorte;
    e.appel.x1 = x;
    e.appel.y1 = y;
    e.appel.colour = couleur_;
    e.appel.penWidth = plumeL_;
    e.appel.penHeight = plumeH_;
    e.appel.antialias = lisse_;
    return e;
}

void ListeAffichage::Appel(fw::Graphics::Call::Kind kind, int32_t a, int32_t b, int32_t c, int32_t d) {
    Entree& e = Nouvelle(Sorte::Appel, a, b);
    e.appel.kind = kind;
    e.appel.x2 = c;
    e.appel.y2 = d;
}

void ListeAffichage::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Appel(fw::Graphics::Call::Kind::Line, x1, y1, x2, y2);
}
void ListeAffichage::FillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    Appel(fw::Graphics::Call::Kind::FillRect, x, y, w, h);
}
void ListeAffichage::DrawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    Appel(fw::Graphics::Call::Kind::DrawRect, x, y, w, h);
}
void ListeAffichage::FillOval(int32_t x, int32_t y, int32_t w, int32_t h) {
    Appel(fw::Graphics::Call::Kind::FillOval, x, y, w, h);
}
void ListeAffichage::DrawOval(int32_t x, int32_t y, int32_t w, int32_t h) {
    Appel(fw::Graphics::Call::Kind::DrawOval, x, y, w, h);
}

void ListeAffichage::DrawText(std::string_view text, int32_t x, int32_t y) {
    Nouvelle(Sorte::Texte, x, y).texte = std::string(text);
}

void ListeAffichage::DrawPicture(const fw::Picture& picture, int32_t x, int32_t y) {
    Nouvelle(Sorte::Image, x, y).image = picture.Clone();
}

void ListeAffichage::DrawObject(const std::shared_ptr<fw::Object2D>& shape) {
    if (shape) Nouvelle(Sorte::Objet, 0, 0).objet = shape;
}

// The renderer is set only when it changes (a surface may paint what it
// holds at each change); every entry sets its colour and pen.
void ListeAffichage::EtatRejeu::Poser(SurfaceDessin& cible, const fw::Graphics::Call& a) {
    if (premier || a.antialias != lisse) {
        cible.SetAntiAlias(a.antialias);
        lisse = a.antialias;
        premier = false;
    }
    cible.SetForeColor(a.colour);
    cible.SetPenWidth(a.penWidth);
    cible.SetPenHeight(a.penHeight);
}

void ListeAffichage::Placer(int threads) {
    // The shape layers not placed yet, all at once.
    std::vector<const fw::Object2D*> formes;
    std::vector<size_t> entrees;
    for (; places_ < entrees_.size(); ++places_) {
        const Entree& e = entrees_[places_];
        if (e.sorte != Sorte::Objet) continue;
        formes.push_back(e.objet.get());
        entrees.push_back(places_);
    }
    if (formes.empty()) return;
    std::vector<size_t> debuts;
    placement_.Add(formes, 0, 0, threads, debuts);
    for (size_t k = 0; k < entrees.size(); ++k) {
        Entree& e = entrees_[entrees[k]];
        e.place = debuts[k];
        e.finPlace = debuts[k + 1];
    }
}

void ListeAffichage::Rejouer(SurfaceGraphics& cible, size_t debut, size_t fin) {
    Placer(0);
    fin = std::min(fin, entrees_.size());
    EtatRejeu etat;
    // Consecutive shape layers with one renderer are painted together, as
    // the surface paints consecutive layers.
    size_t premiere = 0, derniere = 0;
    bool enCours = false;
    auto peindre = [&] {
        if (enCours) cible.DrawPlaced(placement_, premiere, derniere);
        enCours = false;
    };
    for (size_t k = debut; k < fin; ++k) {
        const Entree& e = entrees_[k];
        if (e.sorte != Sorte::Objet) {
            peindre();
            Rejouer(static_cast<SurfaceDessin&>(cible), k, k + 1, etat);
            continue;
        }
        if (enCours && (etat.premier || e.appel.antialias != etat.lisse)) peindre();
        etat.Poser(cible, e.appel);
        if (!enCours) premiere = e.place;
        derniere = e.finPlace;
        enCours = true;
    }
    peindre();
}

void ListeAffichage::Rejouer(SurfaceDessin& cible, size_t debut, size_t fin) const {
    EtatRejeu etat;
    Rejouer(cible, debut, fin, etat);
}

void ListeAffichage::Rejouer(SurfaceDessin& cible, size_t debut, size_t fin, EtatRejeu& etat) const {
    fin = std::min(fin, entrees_.size());
    for (size_t k = debut; k < fin; ++k) {
        const Entree& e = entrees_[k];
        const fw::Graphics::Call& a = e.appel;
        etat.Poser(cible, a);
        switch (e.sorte) {
            case Sorte::Appel:
                switch (a.kind) {
                    case fw::Graphics::Call::Kind::Line: cible.DrawLine(a.x1, a.y1, a.x2, a.y2); break;
                    case fw::Graphics::Call::Kind::FillRect: cible.FillRect(a.x1, a.y1, a.x2, a.y2); break;
                    case fw::Graphics::Call::Kind::DrawRect: cible.DrawRect(a.x1, a.y1, a.x2, a.y2); break;
                    case fw::Graphics::Call::Kind::FillOval: cible.FillOval(a.x1, a.y1, a.x2, a.y2); break;
                    case fw::Graphics::Call::Kind::DrawOval: cible.DrawOval(a.x1, a.y1, a.x2, a.y2); break;
                }
                break;
            case Sorte::Objet: cible.DrawObject(e.objet); break;
            case Sorte::Texte: cible.DrawText(e.texte, a.x1, a.y1); break;
            case Sorte::Image: cible.DrawPicture(*e.image, a.x1, a.y1); break;
        }
    }
}

namespace {

uint64_t Melanger(uint64_t h, uint64_t v) {
    fw::Hash64 m(h);
    m.Add(v);
    return m.h;
}

uint64_t HacherTexte(std::string_view s) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

}  // namespace

void ListeAffichage::Empreintes(std::vector<fw::Graphics::Footprint>& out, size_t debut, size_t fin,
                                int threads) {
    Placer(threads);
    fin = std::min(fin, entrees_.size());
    // The shapes of the layers first, on all threads at once, a run of
    // consecutive layers with one renderer at a time: the layers are many
    // and most hold few shapes. Their shapes follow one another in the
    // placement.
    std::vector<fw::Graphics::Footprint> formes;
    size_t base = 0, finRun = 0;
    bool ouvert = false, lisseRun = false;
    for (size_t k = debut; k < fin; ++k) {
        const Entree& e = entrees_[k];
        if (e.sorte != Sorte::Objet) continue;
        if (!ouvert) {
            base = finRun = e.place;
            lisseRun = e.appel.antialias;
            ouvert = true;
        } else if (e.appel.antialias != lisseRun) {
            placement_.Footprints(base + formes.size(), finRun, lisseRun, threads, formes);
            lisseRun = e.appel.antialias;
        }
        finRun = e.finPlace;
    }
    if (ouvert) placement_.Footprints(base + formes.size(), finRun, lisseRun, threads, formes);
    for (size_t k = debut; k < fin; ++k) {
        const Entree& e = entrees_[k];
        switch (e.sorte) {
            case Sorte::Appel: out.push_back(fw::Graphics::CallFootprint(e.appel)); break;
            case Sorte::Objet:
                out.insert(out.end(), formes.begin() + static_cast<ptrdiff_t>(e.place - base),
                           formes.begin() + static_cast<ptrdiff_t>(e.finPlace - base));
                break;
            case Sorte::Texte: {
                // The text's advance and a line's height, with room for the
                // parts of letters that reach beyond them.
                const int ascent = std::max(1, mesure_.TextAscent());
                const int marge = ascent / 2 + 2;
                const int largeur = std::max(0, mesure_.StringWidth(e.texte));
                uint64_t h = fw::Graphics::CallFootprint(e.appel).hash;
                h = Melanger(h, HacherTexte(e.texte));
                out.push_back({h, {e.appel.x1 - marge, e.appel.y1 - marge, largeur + 2 * marge, 2 * ascent + 2 * marge}});
                break;
            }
            case Sorte::Image: {
                // A picture by its pixels.
                const fw::Picture& p = *e.image;
                uint64_t h = Melanger(fw::Graphics::CallFootprint(e.appel).hash, 0x1A2B3C4Dull);
                for (int y = 0; y < p.Height(); ++y)
                    for (int x = 0; x < p.Width(); ++x) {
                        const fw::Color c = p.Pixel(x, y);
                        h = Melanger(h, static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
                                            static_cast<uint64_t>(c.b) << 8 | static_cast<uint64_t>(p.Alpha(x, y)));
                    }
                out.push_back({h, {e.appel.x1 - 1, e.appel.y1 - 1, p.Width() + 2, p.Height() + 2}});
                break;
            }
        }
    }
}

// ---- Comparison ------------------------------------------------------------------------------

namespace {

constexpr int kCellule = 16;
constexpr uint32_t kAucun = 0xFFFFFFFFu;

// The first of the previous items of each hash, by open addressing; the
// items of one hash are chained in order through `suivant`.
class TableDesEmpreintes {
public:
    // Items [debut, fin) of `avant`.
    TableDesEmpreintes(const std::vector<fw::Graphics::Footprint>& avant, size_t debut, size_t fin)
        : debut_(debut), premiers_(fin - debut, kAucun), suivant_(fin - debut, kAucun) {
        for (size_t i = fin; i-- > debut;) {
            fw::TableParCle::Case& c = premiers_.Poser(avant[i].hash);
            suivant_[i - debut] = c.valeur;
            c.valeur = static_cast<uint32_t>(i);
        }
    }
    // The next unmatched previous item of the hash, taken; kAucun when none.
    uint32_t Prendre(uint64_t hash) {
        fw::TableParCle::Case* c = premiers_.Trouver(hash);
        if (!c || c->valeur == kAucun) return kAucun;
        const uint32_t i = c->valeur;
        c->valeur = suivant_[i - debut_];
        return i;
    }

private:
    size_t debut_;
    fw::TableParCle premiers_;
    std::vector<uint32_t> suivant_;
};

// Where the two lists meet again after items that differ at avant[i] and
// apres[j]: the nearest pair (i2, j2), each within `fenetre` items, with the
// same hash, or false. Looks both ways: the new items of an insertion, the
// old items of a deletion, both for a replacement.
bool Rejoindre(const std::vector<fw::Graphics::Footprint>& avant, const std::vector<fw::Graphics::Footprint>& apres,
               size_t i, size_t j, size_t fenetre, size_t& i2, size_t& j2) {
    const size_t finA = std::min(avant.size(), i + fenetre), finB = std::min(apres.size(), j + fenetre);
    // The first item of each hash of avant[i, finA).
    thread_local fw::TableParCle premiers;
    premiers.Vider(finA - i, 0);
    for (size_t a = finA; a-- > i;) premiers.Poser(avant[a].hash).valeur = static_cast<uint32_t>(a);
    bool trouve = false;
    size_t meilleur = SIZE_MAX;
    for (size_t b = j; b < finB && b - j < meilleur; ++b) {
        const fw::TableParCle::Case* c = premiers.Trouver(apres[b].hash);
        if (!c) continue;
        const size_t cout = (c->valeur - i) + (b - j);
        if (cout < meilleur) {
            meilleur = cout;
            i2 = c->valeur;
            j2 = b;
            trouve = true;
        }
    }
    return trouve;
}

// For each new item, the previous item it is matched with (kAucun: none),
// the matched pairs in the same order in both lists. The lists are walked
// side by side, and where they part they are joined again at the nearest
// common item; what lies between is unmatched. Where that fails (or costs
// too much: changes everywhere), what remains is matched through a table of
// the previous items: each new item takes the first previous one of its
// hash not yet taken.
std::vector<uint32_t> Appariements(const std::vector<fw::Graphics::Footprint>& avant,
                                   const std::vector<fw::Graphics::Footprint>& apres) {
    std::vector<uint32_t> apparie(apres.size(), kAucun);
    constexpr size_t kFenetre = 512;
    size_t budget = 4 * (avant.size() + apres.size()) + 4 * kFenetre;
    size_t i = 0, j = 0;
    while (i < avant.size() && j < apres.size()) {
        if (avant[i].hash == apres[j].hash) {
            apparie[j++] = static_cast<uint32_t>(i++);
            continue;
        }
        size_t i2 = 0, j2 = 0;
        if (budget < 2 * kFenetre || !Rejoindre(avant, apres, i, j, kFenetre, i2, j2)) break;
        budget -= 2 * kFenetre;
        i = i2;
        j = j2;
    }
    if (i < avant.size() && j < apres.size()) {
        TableDesEmpreintes table(avant, i, avant.size());
        for (; j < apres.size(); ++j) apparie[j] = table.Prendre(apres[j].hash);
    }
    return apparie;
}

}  // namespace

std::vector<fw::Graphics::Rect> ZonesChangees(const std::vector<fw::Graphics::Footprint>& avant,
                                              const std::vector<fw::Graphics::Footprint>& apres, int32_t w,
                                              int32_t h, double& part) {
    part = 0;
    std::vector<fw::Graphics::Rect> zones;
    if (w <= 0 || h <= 0) return zones;
    const int colonnes = (w + kCellule - 1) / kCellule, lignes = (h + kCellule - 1) / kCellule;
    std::vector<uint8_t> cellules(static_cast<size_t>(colonnes) * static_cast<size_t>(lignes), 0);
    bool rien = true;
    auto marquer = [&](const fw::Graphics::Rect& r) {
        const int x0 = std::max(0, r.x / kCellule - (r.x < 0 ? 1 : 0));
        const int y0 = std::max(0, r.y / kCellule - (r.y < 0 ? 1 : 0));
        const int64_t droite = static_cast<int64_t>(r.x) + r.w - 1, bas = static_cast<int64_t>(r.y) + r.h - 1;
        if (droite < 0 || bas < 0 || r.x >= w || r.y >= h) return;
        const int x1 = static_cast<int>(std::min<int64_t>(colonnes - 1, droite / kCellule));
        const int y1 = static_cast<int>(std::min<int64_t>(lignes - 1, bas / kCellule));
        for (int y = y0; y <= y1; ++y)
            std::fill_n(cellules.begin() + static_cast<ptrdiff_t>(y) * colonnes + x0, x1 - x0 + 1, uint8_t{1});
        rien = false;
    };

    const std::vector<uint32_t> apparie = Appariements(avant, apres);
    std::vector<uint8_t> garde(avant.size(), 0);
    // The unchanged items that keep their order among themselves: those whose
    // previous place comes after every earlier one's.
    int64_t dernier = -1;
    for (size_t j = 0; j < apres.size(); ++j) {
        const fw::Graphics::Footprint& e = apres[j];
        const uint32_t i = apparie[j];
        if (i == kAucun) {
            marquer(e.box);
            continue;
        }
        garde[i] = 1;
        if (static_cast<int64_t>(i) < dernier)
            marquer(e.box);
        else
            dernier = i;
    }
    for (size_t i = 0; i < avant.size(); ++i)
        if (!garde[i]) marquer(avant[i].box);
    if (rien) return zones;

    // Runs of marked cells along each row of cells; a run that continues the
    // run of the row above grows it downward.
    size_t couvertes = 0;
    std::vector<size_t> ouvertes;  // the previous row's runs, as indexes into `zones`
    std::vector<size_t> nouvelles;
    for (int y = 0; y < lignes; ++y) {
        nouvelles.clear();
        size_t suite = 0;
        const uint8_t* ligne = cellules.data() + static_cast<size_t>(y) * colonnes;
        for (int x = 0; x < colonnes;) {
            if (!ligne[x]) {
                ++x;
                continue;
            }
            int fin = x;
            while (fin < colonnes && ligne[fin]) ++fin;
            couvertes += static_cast<size_t>(fin - x);
            const int rx = x * kCellule, ry = y * kCellule;
            const int rw = std::min(fin * kCellule, w) - rx, rh = std::min((y + 1) * kCellule, h) - ry;
            while (suite < ouvertes.size() && zones[ouvertes[suite]].x < rx) ++suite;
            if (suite < ouvertes.size() && zones[ouvertes[suite]].x == rx && zones[ouvertes[suite]].w == rw) {
                zones[ouvertes[suite]].h += rh;
                nouvelles.push_back(ouvertes[suite]);
            } else {
                zones.push_back({rx, ry, rw, rh});
                nouvelles.push_back(zones.size() - 1);
            }
            x = fin;
        }
        std::swap(ouvertes, nouvelles);
    }
    part = static_cast<double>(couvertes) / static_cast<double>(cellules.size());
    return zones;
}
