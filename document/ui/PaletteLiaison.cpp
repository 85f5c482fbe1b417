/*
 * Keeps the palette's elements in one constant table, whose row order is checked while compiling
 * so that the lookup by index is a plain array access; both functions hand out views of that
 * table, not copies.
 */
#include "document/ui/PaletteLiaison.h"

#include <array>

namespace PaletteLiaison {

namespace {

using O = Outil;

constexpr std::string_view k24 = "Rectangle24";
constexpr std::string_view k36 = "Rectangle36";
constexpr std::string_view kCache = "";

// Codes are characters: the '0' of row 4 is a real code, unlike the plain 0 of the rows without
// one.
constexpr auto kElements = std::to_array<Element>({
    {0, O::CreerPoint, "", "BoutonLiaisonCreerPoint", 0, "BevelButtonCreerPoint", true, k24},
    {1, O::EffacerPoint, "", "BoutonLiaisonEffacerPoint", 0, "BevelButtonEffacerPoint", true, k24},
    {2, O::DeplacerPoint, "", "BoutonLiaisonDeplacerPoint", 0, "BevelButtonDeplacerPoint", true, k24},
    {3, O::Selection, "", "BoutonLiaisonSelection", 0, "BevelButtonSelectionnerPoints", true, k36},
    {4, O::EffacerLien, "", "BoutonLiaisonEffacerLiaison", '0', "BevelButtonEffacerLien", true, k24},
    {5, O::Lien, "LienPositif", "BoutonLiaisonPlus1", '1', "BevelButtonLienPositif", true, k24},
    {6, O::Lien, "LienMurTrans", "BoutonLiaisonT", '3', "BevelButtonLienMurTrans", true, k24},
    {7, O::Lien, "LienSONE", "BoutonLiaisonPlusSONE", 'R', "BevelButtonLienSONE", false, kCache},
    {8, O::Lien, "LienNESE", "BoutonLiaisonTE", 'T', "BevelButtonLienNESE", false, kCache},
    {9, O::Lien, "LienNONE", "BoutonLiaisonLN", 'V', "BevelButtonLienNONE", false, kCache},
    {10, O::Lien, "LienNegatif", "BoutonLiaisonMoins1", '2', "BevelButtonLienNegatif", true, k24},
    {11, O::Lien, "LienMurLong", "BoutonLiaisonL", '4', "BevelButtonLienMurLong", true, k24},
    {12, O::Lien, "LienNOSE", "BoutonLiaisonPlusNOSE", 'S', "BevelButtonLienNOSE", false, kCache},
    {13, O::Lien, "LienNOSO", "BoutonLiaisonTO", 'U', "BevelButtonLienNOSO", false, kCache},
    {14, O::Lien, "LienSOSE", "BoutonLiaisonLS", 'W', "BevelButtonLienSOSE", false, kCache},
    {15, O::Main, "", "BoutonMain", 0, "", true, k24},
});

// Swapping rows 5 and 10 without renumbering, for instance, gives false at i = 5, where Index is
// 10.
constexpr bool ParOrdre() {
    for (size_t i = 0; i < kElements.size(); ++i)
        if (kElements[i].Index != static_cast<int>(i)) return false;
    return true;
}
// The size is checked too, since dropping the last row would leave the order intact.
static_assert(kElements.size() == 16 && ParOrdre());

}  // namespace

// The table is static, so the span stays valid after the call.
std::span<const Element> Elements() { return kElements; }

const Element* ParIndex(int index) {
    // Index 15 passes and 16 gives null; negatives must stop here, before the cast to an unsigned
    // position.
    if (index < 0 || index >= static_cast<int>(kElements.size())) return nullptr;
    return &kElements[static_cast<size_t>(index)];
}

}  // namespace PaletteLiaison
