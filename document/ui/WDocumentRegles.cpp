/*
 * Turns plain state into what the document window shows: menu settings, a paste position,
 * messages, number labels and captions. The functions take their input as arguments, keep nothing
 * between calls and can be called in any order; applying the result is left to the caller. Menu
 * settings start from app::DocumentEnabling and are then overridden by name. Captions come from a
 * constant table, each entry resolved against a word table by TexteLegende.
 */
#include "document/ui/WDocumentRegles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Translation.h"
#include "app/WriteMessages.h"
#include "controls/CanvasImageState.h"
#include "framework/core/Text.h"

namespace WDocumentRegles {

namespace {

// Overwrites the first entry of that name, or appends one, so a setting that DocumentEnabling
// already gave is replaced instead of listed twice.
void Regler(std::vector<app::MenuSetting>& out, std::string_view nom, bool actif) {
    for (app::MenuSetting& m : out)
        if (m.Name == nom) {
            m.Enabled = actif;
            return;
        }
    out.push_back({nom, actif});
}

// Rounds to the nearest whole number, halves away from zero. A value read
// from a damaged document can be far beyond what a label shows: it is held
// to plus or minus a million billion, which every whole type holds and
// negates.
long long Arrondi(double v) {
    // NaN would pass through the clamp and has no whole value; infinities give 0 as well, not the
    // bound.
    if (!std::isfinite(v)) return 0;
    constexpr double kBorne = 1e15;
    return std::llround(std::clamp(v, -kBorne, kBorne));
}

// A row without a fourth value takes the whole word (Moitie 0). The highest index is 107, so a
// word table needs 108 words to fill every row.
constexpr auto kLegendes = std::to_array<Legende>({
    {"StaticTextPoints", Propriete::Texte, 7, 1},
    {"StaticTextLiens", Propriete::Texte, 7, 2},
    {"StaticText27", Propriete::Texte, 8},
    {"StaticTextRelierAuSommet", Propriete::Texte, 10},
    {"StaticText16", Propriete::Texte, 11},
    {"StaticTextSautText", Propriete::Texte, 107},
    {"StaticText28", Propriete::Texte, 12},
    {"StaticText17", Propriete::Texte, 14},
    {"StaticTextCourbes", Propriete::Texte, 32},
    {"StaticText20", Propriete::Texte, 15},
    {"StaticTextMetierATisser", Propriete::Texte, 16},
    {"StaticTextPavage", Propriete::Texte, 17},
    {"Canvas1CouleurParBoucle", Propriete::AideContextuelle, 20},
    {"StaticText10", Propriete::Texte, 21},
    {"StaticText11", Propriete::Texte, 22},
    {"StaticText12", Propriete::Texte, 23},
    {"BevelButton2", Propriete::Titre, 24},
    {"BevelButton3", Propriete::Titre, 25},
    {"BevelButton4", Propriete::Titre, 26},
    {"StaticText13", Propriete::Texte, 27},
    {"StaticText14", Propriete::Texte, 28},
    {"StaticText15", Propriete::Texte, 29},
    {"StaticText21", Propriete::Texte, 30},
    {"PushButtonAppliquer", Propriete::Titre, 103},
});

// Not derivable from kLegendes: CheckBoxRelierAuCentre is only here, PushButtonAppliquer only
// there.
constexpr auto kTaillePolice = std::to_array<std::string_view>({
    "StaticText27", "CheckBoxRelierAuCentre", "StaticText16", "StaticText28", "StaticText17", "StaticText20",
    "StaticText10", "StaticText11", "StaticText12", "BevelButton2", "BevelButton3", "BevelButton4",
    "StaticText13", "StaticText14", "StaticText15", "StaticText21",
});

}  // namespace

std::vector<app::MenuSetting> ActivationMenus(const app::DocumentMenuState& s, const Disponibilites& d) {
    std::vector<app::MenuSetting> out = app::DocumentEnabling(s);
    Regler(out, "EditSelectAll", s.PointCount >= 1 && d.SelectionnerTout);
    Regler(out, "EditCopy", s.SelectionNonVide && d.Coller);
    Regler(out, "EditClear", s.SelectionNonVide && d.Effacer);
    Regler(out, "EditPaste", s.SelectionCopieNonVide && d.Coller);
    Regler(out, "ExportAI", d.ExportAI);
    for (std::string_view nom : {"ExportSVG", "ExportSVGGimp", "ExportSVGPattern", "ExportSVGPatternGimp"})
        Regler(out, nom, d.ExportSVG);
    if (!d.Export3D) Regler(out, "Export3D", false);
    return out;
}

PointGraphe PositionDeCollage(int32_t sourisX, int32_t sourisY, int32_t canvasLeft, int32_t canvasTop,
                              const CanvasImageState& canvas) {
    const double zoom = canvas.EffectiveZoom();
    PointGraphe p;
    // Mouse x 250 on a canvas at 50 with zoom 2 and DeltaX 10 gives 200 / 2 - 10 = 90. The cut to
    // a whole number comes last, after the pan is taken off.
    p.X = fw::ToInt32(static_cast<double>(sourisX - canvasLeft) / zoom - canvas.DeltaX);
    p.Y = fw::ToInt32(static_cast<double>(sourisY - canvasTop) / zoom - canvas.DeltaY);
    return p;
}

std::optional<std::string> MessageExportImage(const fw::ExportResult& resultat, std::string_view langue) {
    // Tested before Written(), so a cancelled export never gets the failure text.
    if (resultat.Cancelled) return std::nullopt;
    if (!resultat.Written()) {
        std::string m = "Your picture was not saved.";
        if (const std::string why = WriteMessages::Raison(resultat.Failure, langue); !why.empty()) m += " " + why;
        return m;
    }
    if (fw::SameText(langue, "english")) return std::string("Your picture was saved.");
    if (fw::SameText(langue, "french")) return std::string("Votre image a été sauvée");
    if (fw::SameText(langue, "spanish") || fw::SameText(langue, "cymraeg")) return std::string("OK");
    return std::nullopt;
}

std::string DegresTroisChiffres(double radians) {
    // Rounded before the sign is read: -0.3 degrees becomes 0 and shows as "000°", without a
    // minus.
    long long d = Arrondi(radians * 180 / M_PI);
    // The sign is set aside so that the zeros pad digits only: -5 gives "-005°".
    std::string chiffres = std::to_string(d < 0 ? -d : d);
    while (chiffres.size() < 3) chiffres.insert(chiffres.begin(), '0');
    return (d < 0 ? "-" : "") + chiffres + "°";
}

// 0.125 gives 12.5, shown as "13%"; a NaN or infinite ratio gives "0%".
std::string Pourcentage(double ratio) { return std::to_string(Arrondi(ratio * 100)) + "%"; }

std::span<const Legende> Legendes() { return kLegendes; }

std::span<const std::string_view> ControlesTaillePolice() { return kTaillePolice; }

std::string TexteLegende(const Legende& l, const std::vector<std::string>& mots) {
    if (l.Mot < 0 || static_cast<size_t>(l.Mot) >= mots.size()) return {};
    const std::string& mot = mots[static_cast<size_t>(l.Mot)];
    if (l.Moitie == 0) return mot;
    auto [premier, second] = ModuleTraduction::SplitPointsLinks(mot);
    // Any half other than 0 and 1 yields the second.
    return l.Moitie == 1 ? premier : second;
}

}  // namespace WDocumentRegles
