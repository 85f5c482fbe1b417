#include "document/DocumentFile.h"

#include <algorithm>
#include <array>
#include <cmath>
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
class Champs {
public:
    explicit Champs(std::string_view line) : fields_(fw::SplitFields(line, "*")) {}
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

std::string_view Ligne(const std::vector<std::string_view>& lines, int n) {
    return n >= 1 && n <= static_cast<int>(lines.size()) ? lines[n - 1] : std::string_view();
}

// A text that holds no document: empty, binary, or a first line without fields.
bool PasUnDocumentTexte(std::string_view content, std::string_view ligne1) {
    return content.empty() || content.find('\0') != std::string_view::npos ||
           ligne1.find('*') == std::string_view::npos;
}

void Signaler(DocumentModel& d, const std::string& text) {
    if (d.Hooks.Message) d.Hooks.Message(text);
}

// Reads `f` for a reader; reports and gives false when it cannot.
bool LirePourLecteur(DocumentModel& d, const fw::FolderItem& f, std::string& content) {
    switch (LireFichier(f, content)) {
        case Lecture::Ok:
            return true;
        case Lecture::TropGrand:
            Signaler(d, DocumentMessages::DocumentTropGrand(f.Name()));
            return false;
        case Lecture::Absent:
        case Lecture::Illisible:
            break;
    }
    Signaler(d, DocumentMessages::FichierIllisible(f.Name()));
    return false;
}

void AjouterPoints(DocumentModel& d, const std::vector<std::string_view>& lines, int n) {
    GraphTable& t = d.ListBoxPointsGraphe;
    const int n0 = t.ListCount();
    const size_t total = static_cast<size_t>(n0 + n);
    if (n0 > 0) {
        for (int row = 0; row < n0; ++row) {
            t.AppendLinkZeros(row, n);
            d.BackgroundTask();
        }
    }
    const std::string zerosAnciens(static_cast<size_t>(n0), '0');
    for (int k = 0; k < n; ++k) {
        const Champs p(lines[static_cast<size_t>(5 + k)]);
        const int row = t.ListCount();
        t.AddRow(CoordonneeLue(p(1)));
        t.SetCell(row, 1, CoordonneeLue(p(2)));
        std::string liens = zerosAnciens;
        liens.append(p(3).substr(0, std::min(p(3).size(), total - zerosAnciens.size())));
        liens.resize(total, '0');
        t.SetCell(row, 2, liens);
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
    content.clear();
    if (file.IsNil() || !file.Exists()) return Lecture::Absent;
    if (file.IsFolder()) return Lecture::Illisible;
    if (file.Length() > kMaxFileBytes) return Lecture::TropGrand;
    auto in = fw::TextInputStream::Open(file);
    if (!in) return Lecture::Illisible;
    content = in->ReadAll();
    if (static_cast<int64_t>(content.size()) > kMaxFileBytes) {
        content.clear();
        return Lecture::TropGrand;
    }
    return Lecture::Ok;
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
    const size_t n = points.size();
    for (const PointLu& p : points) {
        const int row = t.ListCount();
        t.AddRow(CoordonneeLue(p.X));
        t.SetCell(row, 1, CoordonneeLue(p.Y));
        std::string liens(p.Liens.substr(0, std::min(p.Liens.size(), n)));
        liens.resize(n, '0');
        t.SetCell(row, 2, liens);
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
    const std::vector<std::string_view> lines = DecouperLignes(content);
    if (PasUnDocumentTexte(content, Ligne(lines, 1))) {
        Signaler(doc, DocumentMessages::PasUnDocument(f.Name()));
        return false;
    }
    const int present = static_cast<int>(lines.size()) - 5;
    const int n = NombreDePointsLus(Ligne(lines, 1), present);
    if (doc.ListBoxPointsGraphe.ListCount() + n > kMaxPoints) {
        Signaler(doc, DocumentMessages::DocumentTropGrand(f.Name()));
        return false;
    }
    doc.FichierOuvert = f.Path();
    doc.Title = f.Name();
    AppliquerEntete(doc, Ligne(lines, 1), Ligne(lines, 2), Ligne(lines, 3), Lecteur::Document);
    AjouterPoints(doc, lines, n);
    if (doc.Hooks.RafraichirCouleurs) doc.Hooks.RafraichirCouleurs(doc);
    RedessinerTout(doc);
    // The sample solids are templates: a document opened from their folder
    // has no file of its own, so that Save asks where to save it.
    const fw::FolderItem solids = app::SolidsFolder(fw::ApplicationFolder());
    if (!solids.IsNil() && fw::SameText(f.Parent().Path(), solids.Path())) doc.FichierOuvert.clear();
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
    const std::vector<std::string_view> lines = DecouperLignes(content);
    if (PasUnDocumentTexte(content, Ligne(lines, 1))) {
        Signaler(doc, DocumentMessages::PasUnDocument(f.Name()));
        return false;
    }
    AppliquerEntete(doc, Ligne(lines, 1), Ligne(lines, 2), Ligne(lines, 3), Lecteur::Style);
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
