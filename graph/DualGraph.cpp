// The dual graph of the graph's faces and its text matrix.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphDisplay.h"
#include "graph/SurfaceDessin.h"

namespace {

using ModuleDessin::Point2D;

struct Face {
    std::vector<int> marche;  // the walk list: the walk, then its first two points again
    double cx = 0, cy = 0;
};

// The entries of the face list: every "/"-ended entry (text after the last
// "/" is no entry), its walk list before ";" and its centre "x*y" after it.
std::vector<Face> LireFaces(std::string_view liste) {
    std::vector<std::string_view> entrees = fw::SplitFields(liste, "/");
    if (!entrees.empty()) entrees.pop_back();
    std::vector<Face> faces;
    faces.reserve(entrees.size());
    for (std::string_view e : entrees) {
        Face f;
        const size_t pv = e.find(';');
        const std::string_view marche = pv == std::string_view::npos ? e : e.substr(0, pv);
        std::vector<std::string_view> nombres = fw::SplitFields(marche, "*");
        if (!nombres.empty() && nombres.back().empty()) nombres.pop_back();
        for (std::string_view n : nombres) f.marche.push_back(fw::ToInt32(fw::Val(n)));
        if (pv != std::string_view::npos) {
            const std::string_view centre = e.substr(pv + 1);
            f.cx = fw::Val(fw::NthFieldView(centre, "*", 1));
            f.cy = fw::Val(fw::NthFieldView(centre, "*", 2));
        }
        faces.push_back(std::move(f));
    }
    return faces;
}

uint64_t Cle(int b, int a) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(b)) << 32) | static_cast<uint32_t>(a);
}

// The directed edges b -> a that an entry's text holds as "*b*a*": the
// consecutive pairs of its walk list whose first number is preceded by "*",
// that is every pair but the one starting at the list's first number (which
// the repeated tail holds again).
template <class F>
void PourChaqueCle(const Face& f, F&& fn) {
    for (size_t k = 1; k + 1 < f.marche.size(); ++k) fn(Cle(f.marche[k], f.marche[k + 1]));
}

Point2D Milieu(Point2D a, Point2D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// S moved by d in the direction phi, anticlockwise on the screen.
Point2D Decale(Point2D s, double d, double phi) { return ModuleDessin::RotationXY(s.x, s.y, s.x + d, s.y, phi); }

void AjouterPoint(std::string& out, double x, double y) {
    out += fw::Str(x);
    out += '*';
    out += fw::Str(y);
}

}  // namespace

std::vector<LigneGrapheDual> LignesGrapheDual(DocumentModel& doc) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const std::vector<Face> faces = LireFaces(doc.NumerosDesPointsPolygonesGraphe);
    const int nFaces = static_cast<int>(faces.size());
    const double d = doc.PasDuReseau * doc.CoeffLongueurPointeCoin + doc.LargeurBande / 2;
    auto position = [&](int k) { return Point2D{t.X(k - 1), t.Y(k - 1)}; };

    // Which entries from the second on hold each directed edge, in list order,
    // and which edges the outer face holds.
    std::unordered_map<uint64_t, std::vector<int>> facesDe;
    std::unordered_set<uint64_t> exterieur;
    for (int f = 0; f < nFaces; ++f) {
        PourChaqueCle(faces[f], [&](uint64_t cle) {
            if (f == 0) {
                exterieur.insert(cle);
                return;
            }
            std::vector<int>& liste = facesDe[cle];
            if (liste.empty() || liste.back() != f) liste.push_back(f);
        });
    }
    static const std::vector<int> kAucune;
    auto facesQuiTiennent = [&](int b, int a) -> const std::vector<int>& {
        auto it = facesDe.find(Cle(b, a));
        return it == facesDe.end() ? kAucune : it->second;
    };

    std::vector<LigneGrapheDual> lignes;
    // Edges between two interior faces, from the face that runs along them
    // from the lower to the higher point number.
    for (int f = 1; f < nFaces; ++f) {
        const std::vector<int>& w = faces[f].marche;
        const int n = static_cast<int>(w.size()) - 2;
        for (int j = 0; j < n; ++j) {
            const int a = w[j], b = w[j + 1];
            if (!(a < b)) continue;
            if (exterieur.count(Cle(b, a))) continue;
            for (int k : facesQuiTiennent(b, a)) {
                LigneGrapheDual l;
                l.a = a;
                l.b = b;
                l.x3 = faces[f].cx;
                l.y3 = faces[f].cy;
                l.x4 = faces[k].cx;
                l.y4 = faces[k].cy;
                lignes.push_back(l);
            }
            doc.BackgroundTask();
        }
    }

    // The outer ring, corner by corner of the outer walk.
    if (nFaces > 0) {
        const std::vector<int>& w = faces[0].marche;
        const int n = static_cast<int>(w.size()) - 2;
        for (int i = 0; i < n; ++i) {
            const int a = w[i], b = w[i + 1], c = w[i + 2];
            const Point2D pa = position(a), pb = position(b), pc = position(c);
            Point2D q = Milieu(pa, pb);
            for (int k : facesQuiTiennent(b, a)) q = {faces[k].cx, faces[k].cy};
            const double t1 = ModuleDessin::AngleTrigonometrique(pa.x, pa.y, pb.x, pb.y);
            const double t2 = ModuleDessin::AngleTrigonometrique(pb.x, pb.y, pc.x, pc.y);
            const Point2D e1 = Decale(Milieu(pa, pb), d, t1 + ModuleDessin::DemiPi);
            const Point2D b1 = Decale(pb, d, t1 + ModuleDessin::DemiPi);
            const Point2D e2 = Decale(Milieu(pb, pc), d, t2 + ModuleDessin::DemiPi);
            const Point2D c2 = Decale(pc, d, t2 + ModuleDessin::DemiPi);
            const ModuleDessin::IntersectionResult x = ModuleDessin::IntersectionXY(e1.x, e1.y, b1.x, b1.y, e2.x, e2.y,
                                                                                    c2.x, c2.y);
            Point2D coin{x.x, x.y};
            if (x.paralleles) coin = a == c ? Decale(pb, d, t1) : Milieu(e1, e2);

            LigneGrapheDual ext;
            ext.exterieur = true;
            ext.a = a;
            ext.b = b;
            ext.c = c;
            ext.x3 = e1.x;
            ext.y3 = e1.y;
            ext.x4 = coin.x;
            ext.y4 = coin.y;
            ext.x5 = e2.x;
            ext.y5 = e2.y;
            lignes.push_back(ext);

            LigneGrapheDual in;
            in.a = b;
            in.b = a;
            in.x3 = q.x;
            in.y3 = q.y;
            in.x4 = e1.x;
            in.y4 = e1.y;
            lignes.push_back(in);
            doc.BackgroundTask();
        }
    }
    return lignes;
}

std::string TexteGrapheDual(const std::vector<LigneGrapheDual>& lignes) {
    std::string out;
    for (size_t r = 0; r < lignes.size(); ++r) {
        const LigneGrapheDual& l = lignes[r];
        if (r > 0) out += '/';
        out += l.exterieur ? "Exterieur;" : "Interieur;";
        out += fw::Str(l.a);
        out += '*';
        out += fw::Str(l.b);
        if (l.exterieur) {
            out += '*';
            out += fw::Str(l.c);
        }
        out += ';';
        AjouterPoint(out, l.x3, l.y3);
        out += ';';
        AjouterPoint(out, l.x4, l.y4);
        out += ';';
        if (l.exterieur)
            AjouterPoint(out, l.x5, l.y5);
        else
            out += '0';
    }
    return out;
}

void DessinDuGrapheDual2(DocumentModel& doc, SurfaceDessin& g) {
    const std::vector<LigneGrapheDual> lignes = LignesGrapheDual(doc);
    doc.StringPointsGrapheDual = TexteGrapheDual(lignes);
    g.SetForeColor(doc.CouleurFondCanvas == fw::Color(255, 255, 255) ? fw::Color(0, 0, 0) : fw::Color(255, 255, 255));
    g.SetPenWidth(2);
    g.SetPenHeight(2);
    // The points as the matrix's text gives them back: fw::Str is lossless,
    // and the only value it changes, -0, becomes the same whole pixel.
    auto p = [](double v) { return fw::ToInt32(v); };
    for (const LigneGrapheDual& l : lignes) {
        g.DrawLine(p(l.x3), p(l.y3), p(l.x4), p(l.y4));
        if (l.exterieur) g.DrawLine(p(l.x4), p(l.y4), p(l.x5), p(l.y5));
        doc.BackgroundTask();
    }
}
