#include "document/DocumentFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "app/AppFolders.h"
#include "app/Globals.h"
#include "app/WriteMessages.h"
#include "document/DocumentMessages.h"
#include "document/DocumentModel.h"
#include "document/DocumentPicture.h"
#include "document/UndoHistory.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace DocumentFile {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::string_view kArmureParDefaut = "0;1;/1;0;/";
constexpr double kAngleLimiteVoronoiParDefaut = 1.5882496193148399;  // 91 degrees
constexpr double kAngleOndulationParDefaut = 0.3490658503988659;     // 20 degrees
constexpr int kMaxArmure = 4096;

// ---- Writing -----------------------------------------------------------------

void Champ(std::string& line, std::string_view text) {
    line += text;
    line += '*';
}
void Champ(std::string& line, double value) { Champ(line, fw::Str(value)); }
void ChampEntier(std::string& line, int32_t value) { Champ(line, fw::Str(value)); }
void ChampDrapeau(std::string& line, bool value) { Champ(line, value ? "True" : "false"); }
void ChampCouleur(std::string& line, fw::Color c) {
    Champ(line, fw::Str(c.Red()) + "/" + fw::Str(c.Green()) + "/" + fw::Str(c.Blue()));
}
void ChampsComposantes(std::string& line, fw::Color c) {
    ChampEntier(line, c.Red());
    ChampEntier(line, c.Green());
    ChampEntier(line, c.Blue());
}

enum class Destination { Document, Preferences };

std::string Ligne1(const DocumentModel& d, std::string_view nom, Destination dest) {
    const bool prefs = dest == Destination::Preferences;
    const auto& aff = d.ListeParametresAffichageWindow;
    const auto& courbe = d.ListeParametresCourbeBooleanWindow;
    const auto& grille = d.ListeParametresGrilleBooleanWindow;
    std::string l;
    l.reserve(768);
    Champ(l, EncoderNom(nom));
    ChampEntier(l, prefs ? 0 : d.ListBoxPointsGraphe.ListCount());
    Champ(l, d.LargeurBande);
    Champ(l, d.LargeurContours);
    Champ(l, d.LargeurTraitMedian);
    Champ(l, d.AngleCroisement);
    Champ(l, d.CoeffCotesPetitAngle);
    Champ(l, d.CoeffCotesGrandAngle);
    Champ(l, d.CoeffPointes);
    Champ(l, d.CoeffLongueurPointeCoin);
    Champ(l, d.AngleLimiteCoin);
    Champ(l, d.AngleTangenteCoin);
    Champ(l, d.CoeffLargeurBandeL);
    Champ(l, d.CoeffTangenteL);
    ChampEntier(l, d.NbDivisions);
    ChampDrapeau(l, d.DessinPointsDeControle);
    ChampDrapeau(l, d.DessinCoffrages);
    ChampCouleur(l, d.CouleurFond);
    ChampCouleur(l, d.CouleurContour);
    ChampCouleur(l, d.CouleurTraitMedian);
    ChampEntier(l, d.PasDuReseau);
    Champ(l, d.TypeGrille);
    Champ(l, d.TypeEntrelacs);
    ChampDrapeau(l, aff[1]);
    ChampDrapeau(l, grille[5]);
    ChampDrapeau(l, d.ListeParametresCouleursBooleanWindow[1]);
    ChampDrapeau(l, courbe[3]);
    ChampEntier(l, AnglePlumeEnDegres(d.AnglePLume));
    Champ(l, d.DeltaCroisement);
    ChampDrapeau(l, aff[3]);
    ChampDrapeau(l, aff[4]);
    ChampDrapeau(l, aff[5]);
    ChampDrapeau(l, grille[5]);
    for (int s : {7, 8, 9, 12, 13, 14, 15}) ChampDrapeau(l, aff[s]);
    ChampDrapeau(l, courbe[1]);
    Champ(l, d.AngleLimiteVoronoi);
    ChampEntier(l, d.NombreBandesDegrade);
    ChampCouleur(l, d.CouleurFondCanvas);
    Champ(l, d.PopupMenuTypeEntrelacsText);
    Champ(l, d.DeltaCroisementP);
    Champ(l, d.CoeffLargeurBandeT);
    Champ(l, d.CoeffTangenteT);
    ChampDrapeau(l, aff[2]);
    Champ(l, Globals::ArmureTissus);
    ChampDrapeau(l, courbe[4]);
    Champ(l, d.AngleOndulation);
    if (prefs) {
        Champ(l, "");
        Champ(l, "");
        ChampDrapeau(l, aff[17]);
    } else {
        ChampDrapeau(l, aff[10]);
        Champ(l, d.ImageImportee ? EncoderNom(d.CheminImageImportee) : std::string());
        ChampDrapeau(l, aff[17]);
        ChampDrapeau(l, aff[11]);
    }
    l += "Fin 1 ligne";
    return l;
}

std::string Lignes2a5(const DocumentModel& d, Destination dest) {
    std::string l;
    Champ(l, d.ListeCouleursBoucles);
    ChampsComposantes(l, d.CouleurPolygonesEntrelacsStart);
    ChampsComposantes(l, d.CouleurPolygonesEntrelacsEnd);
    ChampsComposantes(l, d.CouleurPolygonesGrapheStart);
    ChampsComposantes(l, d.CouleurPolygonesGrapheEnd);
    Champ(l, d.ListeCouleursBouclesTM);
    Champ(l, d.ListeCouleursBouclesC);
    Champ(l, d.ListeCouleursBouclesDegradesBandes);
    l += "Fin 2 ligne\n";
    Champ(l, d.PourcentageTeinte);
    Champ(l, d.PourcentageSaturation);
    Champ(l, d.PourcentageLuminosite);
    ChampEntier(l, d.HarmonieChoisie);
    l += "Fin 3 ligne\n";
    l += "Fin 4 ligne\n";
    Champ(l, "Velmoran " + Globals::VersionLogiciel);
    Champ(l, Globals::LangueCompilation);
    ChampEntier(l, Globals::TaillePolice);
    if (dest == Destination::Document) l += "Fin 5 ligne";
    l += '\n';
    return l;
}

// ---- Reading -----------------------------------------------------------------

// The fields of a line cut at "*", numbered from 1; beyond the line, empty.
// No header line has more fields than this; a damaged line with many more is
// not cut into all of them.
constexpr int kChampsLus = 64;

class Champs {
public:
    explicit Champs(std::string_view line) {
        size_t at = 0;
        while (static_cast<int>(fields_.size()) < kChampsLus) {
            const size_t star = line.find('*', at);
            fields_.push_back(line.substr(at, star == std::string_view::npos ? std::string_view::npos : star - at));
            if (star == std::string_view::npos) break;
            at = star + 1;
        }
    }
    std::string_view operator()(int n) const {
        return n >= 1 && n <= static_cast<int>(fields_.size()) ? fields_[n - 1] : std::string_view();
    }

private:
    std::vector<std::string_view> fields_;
};

double Nombre(std::string_view f) { return fw::Val(f); }
int32_t Entier(std::string_view f) { return fw::ToInt32(fw::Val(f)); }
bool Drapeau(std::string_view f) { return fw::SameText(f, "True"); }
bool DrapeauInverse(std::string_view f) { return !fw::SameText(f, "false"); }
fw::Color Couleur(std::string_view f) {
    return fw::Color::RGB(Entier(fw::NthFieldView(f, "/", 1)), Entier(fw::NthFieldView(f, "/", 2)),
                          Entier(fw::NthFieldView(f, "/", 3)));
}
fw::Color Composantes(const Champs& c, int first) {
    return fw::Color::RGB(Entier(c(first)), Entier(c(first + 1)), Entier(c(first + 2)));
}

bool MotifTissuValide(std::string_view w) {
    if (w.size() > static_cast<size_t>(kMaxArmure)) return false;
    return std::all_of(w.begin(), w.end(), [](char ch) { return ch == '0' || ch == '1' || ch == ';' || ch == '/'; });
}

// The interlace types and the grid types that the program knows.
constexpr std::array<std::string_view, 8> kTypesEntrelacs = {"arrondi",       "celtique",      "zellige",  "plume",
                                                             "Encapsulation", "Interpolation", "Alhambra", "Voronoï"};
constexpr std::array<std::string_view, 4> kTypesGrille = {"carree", "triangulaire1", "triangulaire2", "SansGrille"};

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (fw::SameText(names[i], text)) return static_cast<int>(i);
    return -1;
}

void AppliquerCouleurParBoucle(DocumentModel& d, bool on) {
    d.ListeParametresCouleursBooleanWindow[1] = on;
    if (on)
        d.DessinBoutonOn(d.Canvas1CouleurParBoucle, "Canvas1CouleurParBoucle");
    else if (d.Canvas1CouleurParBoucle.EtatBouton)
        d.DessinBoutonOff(d.Canvas1CouleurParBoucle, "Canvas1CouleurParBoucle");
    d.CurseursCouleurParBoucleVisibles = on;
}

void AppliquerImage(DocumentModel& d, std::string_view champ) {
    const std::string path = DecoderNom(champ);
    if (path.empty()) {
        d.CheminImageImportee.clear();
        return;
    }
    d.CheminImageImportee = path;
    const fw::FolderItem f = fw::FolderItem::FromPath(path);
    if (!f.IsNil() && f.Exists()) {
        d.ImageImportee = OuvrirImageDocument(f);
        return;
    }
    if (d.Hooks.Message) d.Hooks.Message(DocumentMessages::ImageIntrouvable(path));
    d.ListeParametresAffichageEnabledWindow[10] = false;
    d.ListeParametresAffichageWindow[10] = false;
}

void AppliquerLigne1(DocumentModel& d, const Champs& c, Lecteur lecteur) {
    auto& aff = d.ListeParametresAffichageWindow;
    auto& courbe = d.ListeParametresCourbeBooleanWindow;
    auto& grille = d.ListeParametresGrilleBooleanWindow;
    const bool document = lecteur == Lecteur::Document || lecteur == Lecteur::Etat;

    d.LargeurBande = Nombre(c(3));
    d.LargeurContours = Nombre(c(4));
    d.LargeurTraitMedian = Nombre(c(5));
    d.AngleCroisement = Nombre(c(6));
    d.CoeffCotesPetitAngle = Nombre(c(7));
    d.CoeffCotesGrandAngle = Nombre(c(8));
    d.CoeffPointes = Nombre(c(9));
    d.CoeffLongueurPointeCoin = Nombre(c(10));
    d.AngleLimiteCoin = Nombre(c(11));
    d.AngleTangenteCoin = Nombre(c(12));
    d.CoeffLargeurBandeL = Nombre(c(13));
    d.CoeffTangenteL = Nombre(c(14));
    d.NbDivisions = std::clamp(Entier(c(15)), 0, 8);
    d.DessinPointsDeControle = Drapeau(c(16));
    aff[12] = d.DessinPointsDeControle;
    d.DessinCoffrages = Drapeau(c(17));
    aff[14] = d.DessinCoffrages;
    d.CouleurFond = Couleur(c(18));
    d.CouleurContour = Couleur(c(19));
    d.CouleurTraitMedian = Couleur(c(20));
    // A grid step outside the grid's range leaves the document's step.
    if (const int32_t pas = Entier(c(21)); pas >= 1 && pas <= 1000) d.PasDuReseau = pas;
    d.ListeParametresGrilleDoubleWindow[1] = d.PasDuReseau;
    // One grid type, one grid choice: the matching one of switches 1 to 4 on,
    // the other three off. An unknown type leaves type and switches.
    if (const int g = IndexOf(kTypesGrille, c(22)); g >= 0) {
        d.TypeGrille = c(22);
        for (int i = 1; i <= 4; ++i) grille[i] = i == g + 1;
    }
    // The type written from the outline method is both methods again; an
    // unknown type leaves them.
    if (IndexOf(kTypesEntrelacs, c(23)) >= 0) {
        d.TypeEntrelacs = c(23);
        d.ListeParametresCourbeStringWindow[1] = d.TypeEntrelacs;
    }
    aff[1] = Drapeau(c(24));
    grille[5] = Drapeau(c(25));
    AppliquerCouleurParBoucle(d, Drapeau(c(26)));
    courbe[3] = Drapeau(c(27));
    d.AnglePLume = Nombre(c(28)) * kPi / 180;
    d.DeltaCroisement = Nombre(c(29));
    aff[3] = Drapeau(c(30));
    aff[4] = Drapeau(c(31));
    aff[5] = Drapeau(c(32));
    grille[5] = Drapeau(c(33));
    aff[7] = Drapeau(c(34));
    aff[8] = Drapeau(c(35));
    aff[9] = Drapeau(c(36));
    aff[12] = Drapeau(c(37));
    aff[13] = Drapeau(c(38));
    aff[14] = Drapeau(c(39));
    aff[15] = Drapeau(c(40));
    courbe[1] = Drapeau(c(41));
    d.AngleLimiteVoronoi = c(42).empty() ? kAngleLimiteVoronoiParDefaut : Nombre(c(42));
    d.NombreBandesDegrade = c(43).empty() ? 1 : std::clamp(Entier(c(43)), 1, 15);
    if (document) d.CanvasSliderNbBandesDegrade.ValeurCurseurM = d.NombreBandesDegrade;
    if (lecteur == Lecteur::Style) d.ComboBoxNbBandesDegradeText = fw::Str(d.NombreBandesDegrade);
    d.CouleurFondCanvas = c(44).empty() ? fw::Color(200, 20, 0) : Couleur(c(44));
    if (lecteur != Lecteur::Preferences) d.PopupMenuTypeEntrelacsText = c(45);
    d.DeltaCroisementP = c(46).empty() ? d.DeltaCroisement : Nombre(c(46));
    d.CoeffLargeurBandeT = c(47).empty() ? d.CoeffLargeurBandeL : Nombre(c(47));
    if (!c(48).empty()) d.CoeffTangenteT = Nombre(c(48));
    aff[2] = Drapeau(c(49));
    Globals::ArmureTissus =
        c(50).empty() || !MotifTissuValide(c(50)) ? std::string(kArmureParDefaut) : std::string(c(50));
    courbe[4] = Drapeau(c(51));
    d.AngleOndulation = c(52).empty() ? kAngleOndulationParDefaut : Nombre(c(52));
    if (document || lecteur == Lecteur::Texte) {
        if (fw::SameText(c(53), "true")) {
            d.ListeParametresAffichageEnabledWindow[10] = true;
            aff[10] = true;
        } else {
            aff[10] = false;
        }
    }
    if (document) AppliquerImage(d, c(54));
    aff[17] = DrapeauInverse(c(55));
    if (document) aff[11] = DrapeauInverse(c(56));
}

void AppliquerLigne2(DocumentModel& d, const Champs& c) {
    d.ListeCouleursBoucles = c(1);
    d.CouleurPolygonesEntrelacsStart = Composantes(c, 2);
    d.CouleurPolygonesEntrelacsEnd = Composantes(c, 5);
    d.CouleurPolygonesGrapheStart = Composantes(c, 8);
    d.CouleurPolygonesGrapheEnd = Composantes(c, 11);
    d.ListeCouleursBouclesTM = c(14);
    d.ListeCouleursBouclesC = c(15);
    d.ListeCouleursBouclesDegradesBandes = c(16);
}

void AppliquerLigne3(DocumentModel& d, const Champs& c, Lecteur lecteur) {
    d.PourcentageTeinte = Nombre(c(1));
    d.PourcentageSaturation = Nombre(c(2));
    d.PourcentageLuminosite = Nombre(c(3));
    const int32_t harmonie = Entier(c(4));
    d.HarmonieChoisie = harmonie >= 1 && harmonie <= 3 ? harmonie : 1;
    if (lecteur == Lecteur::Document || lecteur == Lecteur::Etat) {
        d.CanvasSliderT.ValeurCurseurM = fw::ToInt32(d.PourcentageTeinte * 100);
        d.CanvasSliderS.ValeurCurseurM = fw::ToInt32(d.PourcentageLuminosite);
        d.CanvasSliderL.ValeurCurseurM = fw::ToInt32(d.PourcentageSaturation);
    }
}

bool EstUnNombre(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

void Signaler(DocumentModel& d, const std::string& text) {
    if (d.Hooks.Message) d.Hooks.Message(text);
}

// Reads `f` for a reader; reports and gives false when it cannot.
bool LirePourLecteur(DocumentModel& d, const fw::FolderItem& f, std::string& content) {
    const std::string nom = f.Name();
    switch (LireFichier(f, content)) {
        case Lecture::Ok:
            return true;
        case Lecture::Absent:
            Signaler(d, DocumentMessages::FichierAbsent(nom));
            break;
        case Lecture::LienMort:
            Signaler(d, DocumentMessages::LienMort(nom));
            break;
        case Lecture::BoucleDeLiens:
            Signaler(d, DocumentMessages::BoucleDeLiens(nom));
            break;
        case Lecture::Dossier:
            Signaler(d, DocumentMessages::EstUnDossier(nom));
            break;
        case Lecture::PasUnFichierOrdinaire:
            Signaler(d, DocumentMessages::PasUnFichierOrdinaire(nom));
            break;
        case Lecture::AccesRefuse:
            Signaler(d, DocumentMessages::AccesRefuse(nom));
            break;
        case Lecture::TropGrand:
            Signaler(d, DocumentMessages::DocumentTropGrand(nom, kMaxFileBytes / (1024 * 1024)));
            break;
        case Lecture::Illisible:
            Signaler(d, DocumentMessages::FichierIllisible(nom));
            break;
    }
    return false;
}

// ---- Cutting a document into its lines --------------------------------------------
//
// The header lines are known by their end marks, not by their places, so that a
// missing or a doubled line shifts nothing; blank lines are passed over. A point
// line is "X*Y*links*/". What cannot be placed is kept aside with its line
// number, for the report of a damaged document.

std::string_view SansBlancsFinaux(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

bool LigneVide(std::string_view line) { return SansBlancsFinaux(line).empty(); }

// The header line (1 to 5) whose end mark closes `line`, else 0. The mark
// starts the line or follows a "*".
int MarqueDeFin(std::string_view line) {
    line = SansBlancsFinaux(line);
    constexpr std::string_view kDebut = "Fin ", kFin = " ligne";
    const size_t taille = kDebut.size() + 1 + kFin.size();
    if (line.size() < taille) return 0;
    const std::string_view mark = line.substr(line.size() - taille);
    if (mark.substr(0, kDebut.size()) != kDebut || mark.substr(kDebut.size() + 1) != kFin) return 0;
    const char k = mark[kDebut.size()];
    if (k < '1' || k > '5') return 0;
    if (line.size() > taille && line[line.size() - taille - 1] != '*') return 0;
    return k - '0';
}

bool LignePointEntiere(std::string_view line) {
    line = SansBlancsFinaux(line);
    return line.size() >= 4 && line.substr(line.size() - 2) == "*/" && std::count(line.begin(), line.end(), '*') == 3;
}

// A point line that lost its end or gained fields: X, "*" and Y are there,
// and both are numbers.
bool LignePointAbimee(std::string_view line) {
    if (line.find('*') == std::string_view::npos) return false;
    return EstUnNombre(fw::NthFieldView(line, "*", 1)) && EstUnNombre(fw::NthFieldView(line, "*", 2));
}

struct LigneNumerotee {
    std::string_view texte;
    int numero = 0;  // in the file, from 1
};

struct DocumentDecoupe {
    std::array<std::string_view, 6> entete{};  // header lines 1 to 5; empty when missing
    std::array<int, 6> numero{};               // their line numbers, 0 when missing
    std::array<bool, 6> sansMarque{};          // found without their end mark
    std::vector<LigneNumerotee> points;        // the lines after the header
    std::vector<int> illisibles;               // lines of the header that fit nowhere
    std::string_view premiere;                 // the first line that is not blank
    bool tropDeLignes = false;                 // more lines after the header than a document holds
    int pointsEnPlus = 0;                      // the whole point lines beyond those kept
};

// Lines after the header beyond which a file is no document of the bound,
// whatever they hold: every point, and as many lines that cannot be read.
constexpr size_t kLignesDePointsLues = 2 * static_cast<size_t>(kMaxPoints);

DocumentDecoupe Decouper(std::string_view content) {
    DocumentDecoupe d;
    int k = 1;  // the header line expected next
    bool dansLesPoints = false;
    size_t start = 0;
    int numero = 0;
    // Line by line, as DecouperLignes cuts them, without keeping them all.
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view line = content.substr(start, end - start);
        start = end + 1;
        if (end < content.size() && content[end] == '\r' && start < content.size() && content[start] == '\n') ++start;
        ++numero;
        if (LigneVide(line)) continue;
        if (d.points.size() + d.illisibles.size() > kLignesDePointsLues) {
            // Only counted from here on: the whole point lines, for the message.
            d.tropDeLignes = true;
            if (LignePointEntiere(line)) ++d.pointsEnPlus;
            continue;
        }
        if (d.premiere.empty()) d.premiere = line;
        if (!dansLesPoints) {
            if (const int j = MarqueDeFin(line); j > 0) {
                if (j >= k) {
                    d.entete[j] = line;
                    d.numero[j] = numero;
                    k = j + 1;
                    dansLesPoints = k > 5;
                } else {
                    d.illisibles.push_back(numero);  // a header line once more
                }
                continue;
            }
            const bool ligne5 = line.substr(0, 9) == "Velmoran ";
            if (LignePointEntiere(line) || (k >= 4 && !ligne5 && LignePointAbimee(line))) {
                dansLesPoints = true;
            } else if (k <= 3 || ligne5) {
                // A header line that lost its end mark.
                const int j = ligne5 ? 5 : k;
                d.entete[j] = line;
                d.numero[j] = numero;
                d.sansMarque[j] = true;
                k = j + 1;
                dansLesPoints = k > 5;
                continue;
            } else {
                d.illisibles.push_back(numero);
                continue;
            }
        }
        d.points.push_back({line, numero});
    }
    return d;
}

// A text that holds no document: nothing but blanks, binary bytes, or a first
// line that has no field and is no header line.
bool PasUnDocumentTexte(std::string_view content, const DocumentDecoupe& d) {
    return d.premiere.empty() || content.find('\0') != std::string_view::npos ||
           (d.premiere.find('*') == std::string_view::npos && MarqueDeFin(d.premiere) == 0);
}

// The link codes of the format, "0" (no link) included.
constexpr std::string_view kCodesDuFormat = "01234RSTUVW";

char CodeDuFormat(char32_t c) {
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c < 0x80 && kCodesDuFormat.find(static_cast<char>(c)) != std::string_view::npos) return static_cast<char>(c);
    return 0;
}

// The link string of point `soi` (from 0) of `n` points, read from `texte`:
// one code of the format per point, "0" for the codes that the format does not
// have (a multi-byte character is one position) and for a link of the point to
// itself; position q of the text (from 0) names point (*rang)[q], none when it
// is -1 or past the end of `rang` (without `rang`, point q of the n). True
// when the text was not such a string already.
bool LireLiens(std::string_view texte, int soi, int n, const std::vector<int>* rang, std::string& liens,
               DocumentMessages::Degats& g) {
    liens.assign(static_cast<size_t>(n), '0');
    const int positions = rang ? static_cast<int>(rang->size()) : n;
    bool repare = false;
    size_t i = 0;
    int position = 0;
    while (i < texte.size()) {
        const char32_t c = fw::NextChar(texte, i);
        if (position >= positions) {
            ++position;
            continue;
        }
        const int vers = rang ? (*rang)[static_cast<size_t>(position)] : position;
        ++position;
        if (vers < 0) continue;
        const char code = CodeDuFormat(c);
        if (code == 0) {
            ++g.CodesInconnus;
            repare = true;
        } else if (code != '0' && vers == soi) {
            ++g.LiensSurSoi;
            repare = true;
        } else {
            liens[static_cast<size_t>(vers)] = code;
        }
    }
    return repare || position != positions;
}

// The two ends of every link made to agree as the graph's check does, the
// lower-numbered point's code winning; how many links changed.
int AccorderLesBouts(std::vector<std::string>& liens) {
    int changes = 0;
    const size_t n = liens.size();
    for (size_t p = 0; p < n; ++p) {
        const std::string& sp = liens[p];
        for (size_t q = p + 1; q < n; ++q) {
            char& inverse = liens[q][p];
            if (inverse != sp[q]) {
                inverse = sp[q];
                ++changes;
            }
        }
    }
    return changes;
}

// The point lines of a document read into rows: each line's X, Y and link
// string, the lines that could not be read left out, the link strings brought
// to one code of the format per point read (a line left out in the middle
// takes its position out of every string, so that the links after it keep
// their points), and what was lost.
struct PointsLus {
    std::vector<std::string> X, Y, Liens;  // one per point read
    DocumentMessages::Degats degats;
    int TropDePoints = 0;  // more points than `limite`: how many (nothing else read)
    bool PasUnDocument = false;  // far more lines than a document holds, and no points
};

// At most `limite` points: a file that holds more is found out before any
// link string is built, so that a document of many short lines cannot ask for
// more memory than the bound allows.
PointsLus LirePoints(const DocumentDecoupe& d, std::string_view champCompte, int limite) {
    PointsLus r;
    DocumentMessages::Degats& g = r.degats;
    struct Emplacement {
        std::string_view X, Y, Liens;
        bool lu = false;
    };
    std::vector<Emplacement> lignes;
    lignes.reserve(d.points.size());
    std::vector<int> illisibles;
    std::map<int, int> longueurs;  // link-string lengths of the whole lines, in characters
    for (const LigneNumerotee& l : d.points) {
        const std::string_view t = SansBlancsFinaux(l.texte);
        Emplacement e;
        if (LignePointEntiere(t)) {
            e = {fw::NthFieldView(t, "*", 1), fw::NthFieldView(t, "*", 2), fw::NthFieldView(t, "*", 3), true};
            ++longueurs[fw::CharCount(e.Liens)];
            if (CoordonneeLue(e.X) != e.X || CoordonneeLue(e.Y) != e.Y) g.LignesAbimees.push_back(l.numero);
        } else if (LignePointAbimee(t)) {
            std::string_view liens = fw::NthFieldView(t, "*", 3);
            if (!liens.empty() && liens.back() == '/') liens.remove_suffix(1);
            e = {fw::NthFieldView(t, "*", 1), fw::NthFieldView(t, "*", 2), liens, true};
            g.LignesAbimees.push_back(l.numero);
        } else {
            illisibles.push_back(l.numero);
        }
        lignes.push_back(e);
    }
    int lus = 0;
    for (const Emplacement& e : lignes) lus += e.lu ? 1 : 0;
    if (lus + d.pointsEnPlus > limite) {
        r.TropDePoints = lus + d.pointsEnPlus;
        return r;
    }
    if (d.tropDeLignes) {  // lines by the thousand that are no points
        r.PasUnDocument = true;
        return r;
    }

    // How many points the file means: the header's count when it is one, else
    // the most frequent length of the link strings.
    const bool compteValide = EstUnNombre(champCompte) && champCompte.find_first_of(".eE") == std::string_view::npos &&
                              fw::Val(champCompte) >= 0;
    const int64_t annonce = compteValide ? fw::ToInt32(fw::Val(champCompte)) : -1;
    int longueur = -1, frequence = 0;
    for (const auto& [n, fois] : longueurs)
        if (fois > frequence) longueur = n, frequence = fois;
    const int64_t attendu = annonce >= 0 ? annonce : longueur;
    // Lines that could not be read stand for points of their own, unless the
    // lines read are already every point the file means (then they were added).
    if (!illisibles.empty() && lus == attendu) std::erase_if(lignes, [](const Emplacement& e) { return !e.lu; });
    const int emplacements = static_cast<int>(lignes.size());

    g.LignesIllisibles = d.illisibles;
    g.LignesIllisibles.insert(g.LignesIllisibles.end(), illisibles.begin(), illisibles.end());
    std::sort(g.LignesIllisibles.begin(), g.LignesIllisibles.end());
    g.PointsLus = lus;
    g.PointsAttendus = static_cast<int>(std::max<int64_t>({annonce, static_cast<int64_t>(emplacements), longueur}));
    g.LignesDePoints = emplacements;
    g.CompteAnnonce = std::string(champCompte);
    g.CompteFaux = !compteValide || annonce < emplacements;

    // Position q of a string (from 1) -> the number of the point it names among
    // those read (from 0), or -1 for a line left out.
    std::vector<int> rang(static_cast<size_t>(emplacements), -1);
    for (int q = 0, n = 0; q < emplacements; ++q)
        if (lignes[static_cast<size_t>(q)].lu) rang[static_cast<size_t>(q)] = n++;

    bool repare = lus != emplacements;
    r.X.reserve(static_cast<size_t>(lus));
    r.Y.reserve(static_cast<size_t>(lus));
    r.Liens.reserve(static_cast<size_t>(lus));
    for (int q = 0; q < emplacements; ++q) {
        const Emplacement& e = lignes[static_cast<size_t>(q)];
        if (!e.lu) continue;
        r.X.push_back(CoordonneeLue(e.X));
        r.Y.push_back(CoordonneeLue(e.Y));
        r.Liens.emplace_back();
        repare |= LireLiens(e.Liens, rang[static_cast<size_t>(q)], lus, &rang, r.Liens.back(), g);
    }
    if (repare) g.LiensDesaccordes = AccorderLesBouts(r.Liens);
    return r;
}

// The damage that the header shows: lines 1 to 3 missing, or cut (without
// their end mark and with fewer fields than the oldest documents hold: line 1
// of the first version ends after field 41).
void DegatsDeLEnTete(const DocumentDecoupe& d, DocumentMessages::Degats& g) {
    constexpr std::array<int, 4> kChampsAuMoins = {0, 41, 16, 4};
    for (size_t k = 1; k <= 3; ++k) {
        const std::string_view ligne = d.entete[k];
        if (d.numero[k] == 0)
            g.LignesEnTeteAbsentes.push_back(static_cast<int>(k));
        else if (d.sansMarque[k] && std::count(ligne.begin(), ligne.end(), '*') < kChampsAuMoins[k])
            g.LignesAbimees.push_back(d.numero[k]);
    }
    std::sort(g.LignesAbimees.begin(), g.LignesAbimees.end());
}

void AjouterPoints(DocumentModel& d, const PointsLus& lus) {
    GraphTable& t = d.ListBoxPointsGraphe;
    const int n0 = t.ListCount();
    const int n = static_cast<int>(lus.X.size());
    if (n0 > 0) {
        for (int row = 0; row < n0; ++row) {
            t.AppendLinkZeros(row, n);
            d.BackgroundTask();
        }
    }
    const std::string zerosAnciens(static_cast<size_t>(n0), '0');
    for (int k = 0; k < n; ++k) {
        const int row = t.ListCount();
        t.AddRow(lus.X[static_cast<size_t>(k)]);
        t.SetCell(row, 1, lus.Y[static_cast<size_t>(k)]);
        t.SetCell(row, 2, zerosAnciens + lus.Liens[static_cast<size_t>(k)]);
        d.BackgroundTask();
    }
}

void RedessinerTout(DocumentModel& d) {
    d.ModeExport = false;
    d.ModeRefreshRedessinerLeFond = true;
    d.ModeRefreshNouveauGraphe = true;
    d.ModeRefreshMemeGrapheNouveauxParametres = true;
    d.RequestRedraw();
}

// Cuts `text` after the end mark "Fin <k> ligne" that ends header line k: the
// first one at or after `from` that starts the rest or follows a "*", so that
// the letters "ligne" in a name cut nothing. Gives the line and moves `from`
// past the mark; without a mark, the rest is the line.
std::string_view CouperEnTete(std::string_view text, size_t& from, int k) {
    const std::string mark = "Fin " + std::to_string(k) + " ligne";
    const size_t start = from;
    size_t at = from;
    while ((at = text.find(mark, at)) != std::string_view::npos) {
        if (at == start || text[at - 1] == '*') break;
        ++at;
    }
    if (at == std::string_view::npos) {
        from = text.size();
        return text.substr(start);
    }
    from = at + mark.size();
    return text.substr(start, at - start);
}

bool EnregistrerDocument(DocumentModel& d, std::string_view mode, const DialogueEnregistrement& dialogue,
                         bool lierLeFichier) {
    if (fw::SameText(mode, "FichierTemporaire")) return UndoHistory::EcrireEtat(d, d.PointeurUndoRedo);
    const bool saveAs = fw::SameText(mode, "SaveAs");
    if (!saveAs && !fw::SameText(mode, "Save")) return false;

    fw::FolderItem target;
    bool choisi = false;
    if (!saveAs && !d.FichierOuvert.empty()) {
        target = fw::FolderItem::FromPath(d.FichierOuvert);
    } else {
        if (dialogue) target = dialogue(kNomPropose);
        if (target.IsNil()) return false;
        choisi = true;
    }
    const bool previous = target.Exists() && !target.IsFolder();
    if (const fw::WriteFailure why = fw::ReplaceFile(target, TexteDocument(d, target.Name()));
        why != fw::WriteFailure::None) {
        Signaler(d, WriteMessages::DocumentNonEnregistre(target.Name(), why, previous));
        return false;
    }
    if (saveAs && !lierLeFichier) return true;
    UndoHistory::TerminerHistorique(d);
    d.PointsHorsHistorique = false;  // they are in the file now
    d.Title = target.Name();
    if (choisi) d.FichierOuvert = target.Path();
    return true;
}

}  // namespace

// ---- Text forms --------------------------------------------------------------------

int32_t AnglePlumeEnDegres(double radians) {
    const double degrees = radians * 180 / kPi;
    return fw::ToInt32(std::round(degrees)) % 360;
}

std::string EncoderNom(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        if (ch == '%')
            out += "%25";
        else if (ch == '*')
            out += "%2A";
        else
            out += ch;
    }
    return out;
}

std::string DecoderNom(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size()) {
            const std::string_view code = field.substr(i + 1, 2);
            if (code == "25") {
                out += '%';
                i += 2;
                continue;
            }
            if (code == "2A" || code == "2a") {
                out += '*';
                i += 2;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

std::string EnteteDocument(const DocumentModel& doc, std::string_view nomFichier) {
    return Ligne1(doc, nomFichier, Destination::Document) + "\n" + Lignes2a5(doc, Destination::Document);
}

std::string EntetePreferences(const DocumentModel& doc) {
    return Ligne1(doc, app::kPreferencesFileName, Destination::Preferences) + "\n" +
           Lignes2a5(doc, Destination::Preferences);
}

namespace {
// The point line of a row appended to `out`.
void AjouterLignePoint(std::string& out, const GraphTable& t, int row) {
    Champ(out, t.Cell(row, 0));
    Champ(out, t.Cell(row, 1));
    Champ(out, t.Cell(row, 2));
    out += '/';
}
}  // namespace

std::string LignePoint(const DocumentModel& doc, int row) {
    std::string l;
    AjouterLignePoint(l, doc.ListBoxPointsGraphe, row);
    return l;
}

std::string TexteDocument(const DocumentModel& doc, std::string_view nomFichier) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const int n = t.ListCount();
    std::string text = EnteteDocument(doc, nomFichier);
    size_t size = text.size();
    for (int row = 0; row < n; ++row) size += t.Cell(row, 0).size() + t.Cell(row, 1).size() + t.Cell(row, 2).size() + 5;
    text.reserve(size);
    for (int row = 0; row < n; ++row) {
        AjouterLignePoint(text, t, row);
        text += '\n';
    }
    return text;
}

bool LignesPointsEgales(const DocumentModel& doc, std::string_view texte) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    // Each line built in turn in the same room, and compared where it falls.
    std::string ligne;
    size_t at = 0;
    for (int row = 0; row < t.ListCount(); ++row) {
        ligne.clear();
        AjouterLignePoint(ligne, t, row);
        ligne += '\n';
        if (texte.size() - at < ligne.size() || texte.compare(at, ligne.size(), ligne) != 0) return false;
        at += ligne.size();
    }
    return at == texte.size();
}

// ---- Reading a file ------------------------------------------------------------------

std::vector<std::string_view> DecouperLignes(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

Lecture LireFichier(const fw::FolderItem& file, std::string& content) {
    switch (fw::ReadWholeFile(file, kMaxFileBytes, content)) {
        case fw::ReadStatus::Ok: return Lecture::Ok;
        case fw::ReadStatus::Missing: return Lecture::Absent;
        case fw::ReadStatus::DanglingLink: return Lecture::LienMort;
        case fw::ReadStatus::LinkLoop: return Lecture::BoucleDeLiens;
        case fw::ReadStatus::Folder: return Lecture::Dossier;
        case fw::ReadStatus::NotRegularFile: return Lecture::PasUnFichierOrdinaire;
        case fw::ReadStatus::PermissionDenied: return Lecture::AccesRefuse;
        case fw::ReadStatus::TooLarge: return Lecture::TropGrand;
        case fw::ReadStatus::Failed: break;
    }
    return Lecture::Illisible;
}

int VersionMajeure(std::string_view line5) {
    const std::string_view version = fw::NthFieldView(line5, " ", 2);
    return fw::ToInt32(fw::Val(fw::NthFieldView(version, ".", 1)));
}

// ---- The header parse ----------------------------------------------------------------------

void AppliquerEntete(DocumentModel& doc, std::string_view ligne1, std::string_view ligne2, std::string_view ligne3,
                     Lecteur lecteur) {
    AppliquerLigne1(doc, Champs(ligne1), lecteur);
    AppliquerLigne2(doc, Champs(ligne2));
    AppliquerLigne3(doc, Champs(ligne3), lecteur);
}

std::string CoordonneeLue(std::string_view text) {
    const double v = fw::Val(text);
    if (EstUnNombre(text) && std::fabs(v) <= kMaxCoordinate) return std::string(text);
    return fw::Str(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

int NombreDePointsLus(std::string_view ligne1, int present) {
    return std::clamp(Entier(Champs(ligne1)(2)), 0, std::max(present, 0));
}

void RemplacerPoints(DocumentModel& doc, const std::vector<PointLu>& points) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    t.DeleteAllRows();
    const int n = static_cast<int>(points.size());
    std::vector<std::string> liens(points.size());
    DocumentMessages::Degats degats;
    bool repare = false;
    for (int k = 0; k < n; ++k) repare |= LireLiens(points[k].Liens, k, n, nullptr, liens[k], degats);
    if (repare) AccorderLesBouts(liens);
    for (int k = 0; k < n; ++k) {
        t.AddRow(CoordonneeLue(points[k].X));
        t.SetCell(k, 1, CoordonneeLue(points[k].Y));
        t.SetCell(k, 2, liens[k]);
        doc.BackgroundTask();
    }
}

// ---- The readers -------------------------------------------------------------------------

bool OuvrirDocument(DocumentModel& doc, const fw::FolderItem& f) {
    std::string content;
    if (!LirePourLecteur(doc, f, content)) return false;
    return OuvrirDocumentDepuisTexte(doc, content, f);
}

bool OuvrirDocumentDepuisTexte(DocumentModel& doc, std::string_view content, const fw::FolderItem& f) {
    const DocumentDecoupe decoupe = Decouper(content);
    if (PasUnDocumentTexte(content, decoupe)) {
        Signaler(doc, DocumentMessages::PasUnDocument(f.Name()));
        return false;
    }
    PointsLus lus = LirePoints(decoupe, Champs(decoupe.entete[1])(2), kMaxPoints - doc.ListBoxPointsGraphe.ListCount());
    if (lus.TropDePoints > 0) {
        Signaler(doc, DocumentMessages::TropDePoints(f.Name(), lus.TropDePoints, kMaxPoints));
        return false;
    }
    if (lus.PasUnDocument) {
        Signaler(doc, DocumentMessages::PasUnDocument(f.Name()));
        return false;
    }
    DegatsDeLEnTete(decoupe, lus.degats);
    doc.FichierOuvert = f.Path();
    doc.Title = f.Name();
    AppliquerEntete(doc, decoupe.entete[1], decoupe.entete[2], decoupe.entete[3], Lecteur::Document);
    AjouterPoints(doc, lus);
    if (doc.Hooks.RafraichirCouleurs) doc.Hooks.RafraichirCouleurs(doc);
    RedessinerTout(doc);
    // The sample solids are templates: a document opened from their folder
    // has no file of its own, so that Save asks where to save it.
    const fw::FolderItem solids = app::SolidsFolder(fw::ApplicationFolder());
    if (!solids.IsNil() && fw::SameText(f.Parent().Path(), solids.Path())) doc.FichierOuvert.clear();
    // What could not be read is said; and the window does not take the file,
    // so that a save cannot write the part that was read over the whole.
    if (!lus.degats.Aucun()) {
        doc.FichierOuvert.clear();
        Signaler(doc, DocumentMessages::DocumentEndommage(f.Name(), lus.degats));
    }
    return true;
}

void OuvrirDocumentInterne(DocumentModel& doc, std::string_view text) {
    // A line break in a document only ever ends a line, and no document holds
    // a NUL: the text is read without them, so none reaches a field.
    std::string flat;
    flat.reserve(text.size());
    for (char ch : text)
        if (ch != '\n' && ch != '\r' && ch != '\0') flat += ch;
    size_t at = 0;
    std::string_view pieces[5];
    for (int k = 1; k <= 5; ++k) pieces[k - 1] = CouperEnTete(flat, at, k);
    const std::string_view points = std::string_view(flat).substr(at);

    const std::string ancienTitre = doc.Title;
    doc.Title = DecoderNom(Champs(pieces[0])(1));
    UndoHistory::RenommerEtats(doc, ancienTitre);
    AppliquerEntete(doc, pieces[0], pieces[1], pieces[2], Lecteur::Texte);

    std::vector<std::string_view> records = fw::SplitFields(points, "/");
    if (!records.empty() && records.back().empty()) records.pop_back();
    const int n = std::min(NombreDePointsLus(pieces[0], static_cast<int>(records.size())), kMaxPoints);
    std::vector<PointLu> lus;
    lus.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Champs r(records[static_cast<size_t>(k)]);
        lus.push_back({r(1), r(2), r(3)});
    }
    RemplacerPoints(doc, lus);
    RedessinerTout(doc);
}

bool ImporterUnStyle(DocumentModel& doc, const fw::FolderItem& f) {
    if (f.IsNil()) return false;
    std::string content;
    if (!LirePourLecteur(doc, f, content)) return false;
    const DocumentDecoupe decoupe = Decouper(content);
    if (PasUnDocumentTexte(content, decoupe)) {
        Signaler(doc, DocumentMessages::PasUnDocument(f.Name()));
        return false;
    }
    AppliquerEntete(doc, decoupe.entete[1], decoupe.entete[2], decoupe.entete[3], Lecteur::Style);
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = false;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    doc.RequestRedraw();
    return true;
}

bool ImporterUneImage(DocumentModel& doc, const fw::FolderItem& f) {
    if (f.IsNil()) return false;
    std::shared_ptr<fw::Picture> picture = OuvrirImageDocument(f);
    if (!picture) {
        Signaler(doc, DocumentMessages::PasUneImage(f.Name()));
        return false;
    }
    doc.ImageImportee = std::move(picture);
    doc.CheminImageImportee = f.Path();
    doc.ListeParametresAffichageEnabledWindow[10] = true;
    doc.ListeParametresAffichageWindow[10] = true;
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    doc.RequestRedraw();
    return true;
}

// ---- The writers ------------------------------------------------------------------------------

bool EnregistrerDocument_2(DocumentModel& doc, std::string_view mode, const DialogueEnregistrement& dialogue) {
    return EnregistrerDocument(doc, mode, dialogue, true);
}

bool EnregistrerDocument_1(DocumentModel& doc, std::string_view mode, const DialogueEnregistrement& dialogue) {
    return EnregistrerDocument(doc, mode, dialogue, false);
}

// ---- Closing --------------------------------------------------------------------------------

bool FermerApresQuestion(DocumentModel& doc, app::SaveAnswer reponse, const DialogueEnregistrement& dialogue) {
    switch (reponse) {
        case app::SaveAnswer::Cancel:
            return false;
        case app::SaveAnswer::Save:
            if (!EnregistrerDocument_2(doc, "Save", dialogue)) return false;
            break;
        case app::SaveAnswer::DontSave:
            break;
    }
    UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
    return true;
}

}  // namespace DocumentFile
