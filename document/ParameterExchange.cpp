/*
 * Moves parameter values between a document and the process-wide arrays that dialogs edit. On the
 * way out, a routine gathers the document's separate fields into its Window arrays, then copies
 * those to the Palette arrays; on the way back it writes the fields and asks for a redraw. Tables
 * of pointers to the fields let one numbered loop serve both directions. CycleDialogue sets the
 * order: out, dialog, then back only if the dialog was accepted. Since the Palette arrays are
 * shared by all documents, they hold only the values last sent out or edited.
 */
#include "document/ParameterExchange.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"

namespace ParameterExchange {

namespace {

// Aucun stands for any unrecognised direction; the routines return on it before touching anything.
enum class Sens { Aller, Retour, Aucun };

Sens SensDe(std::string_view direction) {
    if (fw::SameText(direction, "aller")) return Sens::Aller;
    if (fw::SameText(direction, "retour")) return Sens::Retour;
    return Sens::Aucun;
}

// Copies `from` into `to`, elements 1 to N, in increasing order.
template <class A, class B>
void Copier(DocumentModel& doc, const A& from, B& to, int n) {
    // Element 0 is neither read nor written, and both arrays must reach index n. BackgroundTask
    // runs after every element, so it can be called while the target is only partly updated.
    for (int i = 1; i <= n; ++i) {
        to[i] = from[i];
        doc.BackgroundTask();
    }
}

// The common ending of every retour: same graph, new parameters.
void RedessinerMemeGraphe(DocumentModel& doc) {
    // The flags are set before the redraw is requested, so they already describe it when it is
    // served.
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = false;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    doc.RequestRedraw();
}

// The curve reals in the order of ListeParametresCourbeDouble*, NbDivisions
// (element 20) apart.
std::array<double*, 20> ReelsCourbe(DocumentModel& d) {
    // The null at index 0 makes the index equal the parameter number, so index 4 is
    // AngleCroisement. The order is shared with the arrays: moving an entry would send values to
    // the wrong field. The pointers refer to the document's own fields and must not outlive it.
    return {nullptr,
            &d.LargeurBande,
            &d.LargeurContours,
            &d.LargeurTraitMedian,
            &d.AngleCroisement,
            &d.CoeffCotesPetitAngle,
            &d.AngleLimiteCoin,
            &d.CoeffCotesGrandAngle,
            &d.CoeffPointes,
            &d.CoeffLongueurPointeCoin,
            &d.AngleTangenteCoin,
            &d.DeltaCroisement,
            &d.DeltaCroisementP,
            &d.CoeffLargeurBandeT,
            &d.CoeffTangenteT,
            &d.CoeffLargeurBandeL,
            &d.CoeffTangenteL,
            &d.AngleOndulation,
            &d.AnglePLume,
            &d.AngleLimiteVoronoi};
}

// Eight colours numbered from 1, again with an unused null at 0. CouleursColor::Count bounds the
// loops over this table, so it may not exceed 8.
std::array<fw::Color*, 9> Couleurs(DocumentModel& d) {
    return {nullptr,
            &d.CouleurContour,
            &d.CouleurFond,
            &d.CouleurFondCanvas,
            &d.CouleurPolygonesEntrelacsEnd,
            &d.CouleurPolygonesEntrelacsStart,
            &d.CouleurPolygonesGrapheEnd,
            &d.CouleurPolygonesGrapheStart,
            &d.CouleurTraitMedian};
}

// The four lists in array order, numbered from 1; the loops run to CouleursString::Count.
std::array<std::string*, 5> Listes(DocumentModel& d) {
    return {nullptr, &d.ListeCouleursBoucles, &d.ListeCouleursBouclesC, &d.ListeCouleursBouclesDegradesBandes,
            &d.ListeCouleursBouclesTM};
}

// The percentages as the colour integers 4 to 6 carry them.
std::array<double*, 7> Pourcentages(DocumentModel& d) {
    // Only indexes 4 to 6 may be dereferenced; the nulls before them keep the numbering in step
    // with the integer array.
    return {
        nullptr, nullptr, nullptr, nullptr, &d.PourcentageLuminosite, &d.PourcentageSaturation, &d.PourcentageTeinte};
}

}  // namespace

void ChargementParametresCourbes(DocumentModel& doc, std::string_view direction) {
    using namespace Globals;
    const Sens sens = SensDe(direction);
    if (sens == Sens::Aucun) return;
    const auto reels = ReelsCourbe(doc);
    if (sens == Sens::Aller) {
        // The fields are the current values, so the Window array is refreshed from them before it
        // is copied out; copying it directly could send old numbers.
        for (int i = 1; i <= 19; ++i) doc.ListeParametresCourbeDoubleWindow[i] = *reels[i];
        // Handled by name because it is stored as a whole number and cannot sit in a table of
        // pointers to double.
        doc.ListeParametresCourbeDoubleWindow[CourbeDouble::NbDivisions] = doc.NbDivisions;
        doc.ListeParametresCourbeStringWindow[1] = doc.TypeEntrelacs;
        Copier(doc, doc.ListeParametresCourbeDoubleWindow, ListeParametresCourbeDoublePalette, CourbeDouble::Count);
        Copier(doc, doc.ListeParametresCourbeStringWindow, ListeParametresCourbeStringPalette, CourbeString::Count);
        Copier(doc, doc.ListeParametresCourbeBooleanWindow, ListeParametresCourbeBooleanPalette, CourbeBoolean::Count);
        return;
    }
    doc.ArrayStringBandelettes.Redim(0, 46);
    // The reals go straight into the fields; the Window copy of them is refilled by the next
    // aller.
    for (int i = 1; i <= 19; ++i) *reels[i] = ListeParametresCourbeDoublePalette[i];
    // Brought into 0 to 8 whatever the dialog left: 12 becomes 8 and -1 becomes 0.
    doc.NbDivisions = std::clamp(fw::ToInt32(ListeParametresCourbeDoublePalette[CourbeDouble::NbDivisions]), 0, 8);
    doc.TypeEntrelacs = ListeParametresCourbeStringPalette[1];
    doc.ListeParametresCourbeStringWindow[1] = ListeParametresCourbeStringPalette[1];
    // The switches have no separate fields here, so the Window array itself receives them.
    Copier(doc, ListeParametresCourbeBooleanPalette, doc.ListeParametresCourbeBooleanWindow, CourbeBoolean::Count);
    RedessinerMemeGraphe(doc);
}

void ChargementParametresAffichage(DocumentModel& doc, std::string_view direction) {
    using namespace Globals;
    const Sens sens = SensDe(direction);
    if (sens == Sens::Aucun) return;
    // Each switch travels together with its enabled flag, so the two stay paired at every
    // BackgroundTask call.
    for (int n = 1; n <= Affichage::Count; ++n) {
        if (sens == Sens::Aller) {
            ListeParametresAffichagePalette[n] = doc.ListeParametresAffichageWindow[n];
            ListeParametresAffichageEnabledPalette[n] = doc.ListeParametresAffichageEnabledWindow[n];
        } else {
            doc.ListeParametresAffichageWindow[n] = ListeParametresAffichagePalette[n];
            doc.ListeParametresAffichageEnabledWindow[n] = ListeParametresAffichageEnabledPalette[n];
        }
        doc.BackgroundTask();
    }
    // Asked for once, after all switches are in place; an aller changes nothing in the document's
    // display and needs no redraw.
    if (sens == Sens::Retour) RedessinerMemeGraphe(doc);
}

void ChargementParametresGrille(DocumentModel& doc, std::string_view direction) {
    using namespace Globals;
    const Sens sens = SensDe(direction);
    if (sens == Sens::Aucun) return;
    if (sens == Sens::Aller) {
        Copier(doc, doc.ListeParametresGrilleBooleanWindow, ListeParametresGrilleBooleanPalette, GrilleBoolean::Count);
        // The step passes through the Window array, which brings that copy up to date with the
        // field as well.
        doc.ListeParametresGrilleDoubleWindow[1] = doc.PasDuReseau;
        ListeParametresGrilleDoublePalette[1] = doc.ListeParametresGrilleDoubleWindow[1];
        doc.ListeParametresGrilleStringWindow[1] = doc.TypeGrille;
        ListeParametresGrilleStringPalette[1] = doc.ListeParametresGrilleStringWindow[1];
        return;
    }
    Copier(doc, ListeParametresGrilleBooleanPalette, doc.ListeParametresGrilleBooleanWindow, GrilleBoolean::Count);
    doc.ListeParametresGrilleDoubleWindow[1] = ListeParametresGrilleDoublePalette[1];
    doc.ListeParametresGrilleStringWindow[1] = ListeParametresGrilleStringPalette[1];
    // The graph follows the new step; a step outside the grid's range is refused.
    const double nouveau = doc.ListeParametresGrilleDoubleWindow[1];
    // A NaN fails both comparisons and is refused like any value out of range.
    if (nouveau >= 1 && nouveau <= 1000) {
        // The ratio needs the old step, so the hook runs before PasDuReseau is replaced: going
        // from 20 to 30 scales by 1.5. An old step below 1 skips the scaling, which also rules out
        // dividing by zero, but the new step is still taken.
        if (doc.PasDuReseau >= 1 && doc.Hooks.HomothetieGraphe)
            doc.Hooks.HomothetieGraphe(doc, nouveau / doc.PasDuReseau);
        doc.PasDuReseau = fw::ToInt32(nouveau);
    }
    // The type is applied even when the step was refused.
    doc.TypeGrille = doc.ListeParametresGrilleStringWindow[1];
    RedessinerMemeGraphe(doc);
}

void ChargementParametresCouleurs(DocumentModel& doc, std::string_view direction) {
    using namespace Globals;
    const Sens sens = SensDe(direction);
    if (sens == Sens::Aucun) return;
    const auto couleurs = Couleurs(doc);
    const auto listes = Listes(doc);
    const auto pourcentages = Pourcentages(doc);
    auto& entiers = doc.ListeParametresCouleursIntegerWindow;
    if (sens == Sens::Aller) {
        // Runs before any field is gathered, so that whatever the hook changes in the colours or
        // lists goes out in this same aller.
        if (doc.ListeParametresCouleursBooleanWindow[1] && doc.Hooks.ColorisationDesBoucles)
            doc.Hooks.ColorisationDesBoucles(doc);
        for (int i = 1; i <= CouleursColor::Count; ++i) doc.ListeParametresCouleursColorWindow[i] = *couleurs[i];
        entiers[CouleursInteger::HarmonieChoisie] = doc.HarmonieChoisie;
        entiers[CouleursInteger::NombreBandesDegrade] = doc.NombreBandesDegrade;
        entiers[CouleursInteger::NombreBandesDifferentes] = doc.NombreBandesDifferentes;
        // The fraction is dropped from the copy only; the document's field keeps its exact value.
        for (int i = 4; i <= 6; ++i) entiers[i] = fw::ToInt32(*pourcentages[i]);
        for (int i = 1; i <= CouleursString::Count; ++i) doc.ListeParametresCouleursStringWindow[i] = *listes[i];
        Copier(doc, doc.ListeParametresCouleursColorWindow, ListeParametresCouleursColorPalette, CouleursColor::Count);
        Copier(doc, entiers, ListeParametresCouleursIntegerPalette, CouleursInteger::Count);
        Copier(doc, doc.ListeParametresCouleursStringWindow, ListeParametresCouleursStringPalette,
               CouleursString::Count);
        Copier(doc, doc.ListeParametresCouleursBooleanWindow, ListeParametresCouleursBooleanPalette,
               CouleursBoolean::Count);
        return;
    }
    for (int i = 1; i <= CouleursColor::Count; ++i) *couleurs[i] = ListeParametresCouleursColorPalette[i];
    doc.HarmonieChoisie = ListeParametresCouleursIntegerPalette[CouleursInteger::HarmonieChoisie];
    doc.NombreBandesDegrade = ListeParametresCouleursIntegerPalette[CouleursInteger::NombreBandesDegrade];
    doc.NombreBandesDifferentes = ListeParametresCouleursIntegerPalette[CouleursInteger::NombreBandesDifferentes];
    // The returned number is compared with the whole form of the current value. A percentage of
    // 33.4 goes out as 33: if 33 comes back the field stays 33.4, and if 40 comes back it becomes
    // 40.
    for (int i = 4; i <= 6; ++i)
        if (ListeParametresCouleursIntegerPalette[i] != fw::ToInt32(*pourcentages[i]))
            *pourcentages[i] = ListeParametresCouleursIntegerPalette[i];
    for (int i = 1; i <= CouleursString::Count; ++i) *listes[i] = ListeParametresCouleursStringPalette[i];
    // The Window arrays are brought level with the fields just written, so both hold the dialog's
    // values before the redraw is requested.
    Copier(doc, ListeParametresCouleursColorPalette, doc.ListeParametresCouleursColorWindow, CouleursColor::Count);
    Copier(doc, ListeParametresCouleursIntegerPalette, entiers, CouleursInteger::Count);
    Copier(doc, ListeParametresCouleursStringPalette, doc.ListeParametresCouleursStringWindow, CouleursString::Count);
    RedessinerMemeGraphe(doc);
}

void CycleDialogue(DocumentModel& doc, Chargement routine, const std::function<void()>& showModal) {
    // The flag is process-wide and may still be true from an earlier dialog, so it is cleared
    // before this one can open.
    Globals::AppliquerParametresPalette = false;
    routine(doc, "aller");
    // Without a showModal nothing in this function sets the flag, so the cycle ends after the
    // aller.
    if (showModal) showModal();
    // Read only once the dialog has closed, when its answer is final.
    if (Globals::AppliquerParametresPalette) routine(doc, "retour");
}

}  // namespace ParameterExchange
