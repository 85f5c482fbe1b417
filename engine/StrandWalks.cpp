// The older strand walks over the trait text and over the trait table. Each
// step finds the trait that continues the strand beyond one end of the
// current trait, by a key of the exit code and two direction marks; the walk
// goes on from the trait found until it meets the first trait it recorded.
// The steps run as a loop, bounded by one step more than the table has rows.
#include <string>
#include <string_view>

#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"

namespace {

char Majuscule(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The group code of a link code: "R", "S" as "1", "T", "U" as "3", "V", "W" as
// "4"; "1" to "4" stay; anything else stays as it is (and matches nothing).
char Groupe(char c) {
    switch (Majuscule(c)) {
        case 'R': case 'S': return '1';
        case 'T': case 'U': return '3';
        case 'V': case 'W': return '4';
        default: return Majuscule(c);
    }
}
// A code of more or less than one character matches nothing.
char Groupe(std::string_view code) { return code.size() == 1 ? Groupe(code[0]) : '\0'; }

std::string MajusculesTexte(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Majuscule(c);
    return out;
}

struct Pts {
    int p1 = 0, p2 = 0, p3 = 0;
};

// The key table: does row Q continue trait P for the key, and at which end
// does the walk leave it ("end" = true)?
bool Correspond(const std::string& cle, Pts p, Pts q, bool& sortieFin) {
    if (cle == "1NENO" || cle == "2NENO") {
        sortieFin = false;
        return q.p3 == p.p2 && q.p2 == p.p3;
    }
    if (cle == "1NONE" || cle == "2NONE") {
        sortieFin = true;
        return q.p1 == p.p2 && q.p2 == p.p1;
    }
    if (cle == "1NENE" || cle == "3NENE") {
        sortieFin = true;
        return q.p1 == p.p3 && q.p2 == p.p2;
    }
    if (cle == "2NENE" || cle == "4NENE") {
        sortieFin = true;
        return q.p1 == p.p2 && q.p2 == p.p3;
    }
    if (cle == "3NONO") {
        sortieFin = false;
        return q.p2 == p.p2 && q.p3 == p.p1;
    }
    if (cle == "4NONO") {
        sortieFin = false;
        return q.p2 == p.p1 && q.p3 == p.p2;
    }
    return false;
}

// The marks for the next exit code; false when there is no next step.
bool Reperes(const DocumentModel& doc, char code, bool sortieFin, std::string& r1, std::string& r2) {
    bool droit;
    if (code == '1') droit = doc.DeltaCroisement == 0.0;
    else if (code == '2') droit = doc.DeltaCroisementP == 0.0;
    else if (code == '3' || code == '4') droit = false;
    else return false;
    r1 = sortieFin ? "NE" : "NO";
    r2 = droit ? (sortieFin ? "NO" : "NE") : r1;
    return true;
}

std::string TexteTrait(Pts p) { return fw::Str(p.p1) + " " + fw::Str(p.p2) + " " + fw::Str(p.p3); }

// What a walk reads and writes: rows 1 to Lignes(), their points and codes,
// and their strand numbers.
struct SurTexte {
    DocumentModel& doc;
    int Lignes() const { return fw::CountFields(doc.StringBandelettes, "/"); }
    std::string Cellule(int r, int c) const {
        return ModuleDessin::MatriceLectureElementIJ(doc.StringBandelettes, r, c, "/", ";");
    }
    Pts Points(int r) const {
        const std::string c = Cellule(r, 17);
        return {fw::ToInt32(fw::Val(fw::NthFieldView(c, "*", 1))), fw::ToInt32(fw::Val(fw::NthFieldView(c, "*", 2))),
                fw::ToInt32(fw::Val(fw::NthFieldView(c, "*", 3)))};
    }
    std::string Code(int r, bool fin) const { return fw::NthField(Cellule(r, 15), "*", fin ? 2 : 1); }
    std::string Numero(int r) const { return Cellule(r, 18); }
    void Numeroter(int r) {
        doc.StringBandelettes = ModuleDessin::MatriceEcritureElementIJ(doc.StringBandelettes, r, 18, "/", ";",
                                                                       fw::Str(doc.NombreBandesDifferentes));
    }
};

struct SurTable {
    DocumentModel& doc;
    int Lignes() const { return doc.ArrayStringBandelettes.Ubound1(); }
    double Case(int r, int c) const {
        const DoubleArray2D& t = doc.ArrayStringBandelettes;
        return c <= t.Ubound2() ? t(r, c) : 0.0;
    }
    Pts Points(int r) const {
        return {fw::ToInt32(Case(r, 17)), fw::ToInt32(Case(r, 18)), fw::ToInt32(Case(r, 19))};
    }
    std::string Code(int r, bool fin) const {
        const char c = CodeDuMorceau(Case(r, fin ? 20 : 15));
        return c == '\0' ? std::string() : std::string(1, c);
    }
    std::string Numero(int) const { return "0"; }
    void Numeroter(int r) {
        if (doc.ArrayStringBandelettes.Ubound2() >= 21) doc.ArrayStringBandelettes(r, 21) = doc.NombreBandesDifferentes;
    }
};

// `numeroteEntre`: number the trait entered (else the trait left, while its
// number is "0" when the step begins).
template <class Source>
void Marcher(Source src, bool numeroteEntre, int indice, Pts p, std::string r1, std::string r2,
             std::string_view extremite) {
    DocumentModel& doc = src.doc;
    bool sortieFin = fw::SameText(extremite, "end");
    int courante = indice + 1;
    const int limite = src.Lignes() + 1;
    for (int pas = 0; pas < limite; ++pas) {
        const std::string n0 = numeroteEntre ? std::string() : src.Numero(courante);
        std::string cle(1, Groupe(src.Code(courante, sortieFin)));
        cle += MajusculesTexte(r1);
        cle += MajusculesTexte(r2);
        if (cle == "1NONO") cle = "3NONO";
        if (cle == "2NONO") cle = "4NONO";
        int trouvee = 0;
        bool sortieSuivante = false;
        Pts q;
        for (int r = 1; r <= src.Lignes(); ++r) {
            q = src.Points(r);
            if (Correspond(cle, p, q, sortieSuivante)) {
                trouvee = r;
                break;
            }
            doc.BackgroundTask();
        }
        if (trouvee == 0) return;
        const std::string t = TexteTrait(q);
        if (fw::NthField(doc.IndicesBandeFermee, "*", 1) == t) return;  // the strand is closed
        doc.IndicesBandeFermee += t;
        doc.IndicesBandeFermee += '*';
        if (numeroteEntre) src.Numeroter(trouvee);
        else if (n0 == "0") src.Numeroter(courante);
        const char suivant = Groupe(src.Code(trouvee, sortieSuivante));
        if (!Reperes(doc, suivant, sortieSuivante, r1, r2)) return;
        courante = trouvee;
        p = q;
        sortieFin = sortieSuivante;
    }
}

}  // namespace

void DenombrerBandesSensNormal(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                               int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                               std::string_view ExtremiteSortie) {
    Marcher(SurTexte{doc}, false, IndiceBandelette, {PointPrecedent, PointCoin, PointSuivant}, std::string(Repere1),
            std::string(Repere2), ExtremiteSortie);
}

void DenombrerBandesRetro(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                          int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                          std::string_view ExtremiteSortie) {
    Marcher(SurTexte{doc}, true, IndiceBandelette, {PointPrecedent, PointCoin, PointSuivant}, std::string(Repere1),
            std::string(Repere2), ExtremiteSortie);
}

void DenombrerBandesSauvegarde(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                               int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                               std::string_view ExtremiteSortie) {
    DenombrerBandesRetro(doc, IndiceBandelette, PointPrecedent, PointCoin, PointSuivant, Repere1, Repere2,
                         ExtremiteSortie);
}

void DenombrerBandesRetroArray(DocumentModel& doc, int IndiceBandelette, int PointPrecedent, int PointCoin,
                               int PointSuivant, std::string_view Repere1, std::string_view Repere2,
                               std::string_view ExtremiteSortie) {
    const int n = doc.ArrayStringBandelettes.Ubound1();
    if (IndiceBandelette + 1 < 1 || IndiceBandelette + 1 > n) return;
    Marcher(SurTable{doc}, true, IndiceBandelette, {PointPrecedent, PointCoin, PointSuivant}, std::string(Repere1),
            std::string(Repere2), ExtremiteSortie);
}
