// Internal to the Illustrator layer writers: the page frame and the labels.
#pragma once

#include <string>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"

namespace calques_ai {

// Points of the export page (y downwards from the page's top) on the
// Illustrator page (y upwards): x stays, y becomes HauteurDocument - y.
struct Page {
    double hauteur;
    double ox, oy;
    explicit Page(const DocumentModel& doc)
        : hauteur(doc.HauteurDocument), ox(doc.OrigineXDocument), oy(doc.OrigineYDocument) {}
    // An export-page y.
    double Y(double y) const { return hauteur - y; }
    // A canvas point's coordinates.
    double XCanevas(double x) const { return x - ox; }
    double YCanevas(double y) const { return hauteur - (y - oy); }
};

// The label of the interface language among the given ones (nullptr: none).
inline std::string Libelle(const char* francais, const char* anglais, const char* espagnol,
                           const char* gallois = nullptr) {
    const std::string& l = Globals::LangueCompilation;
    const char* r = nullptr;
    if (fw::SameText(l, "french")) r = francais;
    else if (fw::SameText(l, "english")) r = anglais;
    else if (fw::SameText(l, "spanish")) r = espagnol;
    else if (fw::SameText(l, "cymraeg")) r = gallois;
    return r ? r : "";
}

}  // namespace calques_ai
