// The undo snapshot of a redraw, written on a thread of its own while the
// layers paint: whatever comes right after the redraw (reading the history,
// closing, quitting) finds it whole, and a write that fails takes its state
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RenderTestSupport.h"
#include "document/DocumentFile.h"

namespace {

std::filesystem::path Chemin(const DocumentModel& doc, int k) {
    return UndoHistory::FichierEtat(doc, k).NativePath();
}

std::string Contenu(const std::filesystem::path& p) {
    std::string texte;
    DocumentFile::LireFichier(fw::FolderItem(p), texte);
    return texte;
}

// A small knot: a square of four points, linked but for its last side.
void Carre(DocRendu& r) { r.Carre(false); }

TEST(InstantaneEnEcriture, CeQuiSuitLeRedessinTrouveLInstantaneEntier) {
    // Quitting right after an edit: the document goes while its snapshot may
    // still be in writing; the file is whole all the same.
    std::filesystem::path fichier;
    std::string attendu;
    {
        auto r = std::make_unique<DocRendu>();
        Carre(*r);
        r->Lien(4, 1);  // the edit
        const int k = r->doc.PointeurUndoRedo;
        ASSERT_GE(k, 1);
        fichier = Chemin(r->doc, k);
        attendu = DocumentFile::TexteDocument(r->doc, UndoHistory::NomEtat(r->doc, k));
        r->doc.CompteurUndoRedo = 0;  // the fixture's clean-up leaves the files
        r.reset();
    }
    EXPECT_EQ(Contenu(fichier), attendu);
    std::filesystem::remove(fichier);

    // An undo right after an edit reads the snapshot of the state before it.
    {
        DocRendu r;
        Carre(r);
        const int avant = r.doc.ListBoxPointsGraphe.ListCount();
        r.Point(120, 60);
        r.Lien(2, 5);
        EXPECT_EQ(r.doc.ListBoxPointsGraphe.ListCount(), avant + 1);
        UndoHistory::RestaurerEtatPrecedent(r.doc);
        EXPECT_EQ(r.doc.ListBoxPointsGraphe.ListCount(), avant);
        UndoHistory::RestaurerEtatSuivant(r.doc);
        EXPECT_EQ(r.doc.ListBoxPointsGraphe.ListCount(), avant + 1);
    }

    // Closing right after an edit: no snapshot written after the clean-up.
    {
        DocRendu r;
        Carre(r);
        r.Lien(4, 1);
        const int n = r.doc.CompteurUndoRedo;
        ASSERT_GE(n, 1);
        UndoHistory::Nettoyer_Fichiers_Temporaires(r.doc);
        for (int k = 1; k <= n; ++k) EXPECT_FALSE(std::filesystem::exists(Chemin(r.doc, k))) << k;
    }
}

TEST(InstantaneEnEcriture, UneEcritureQuiEchoueRendSonEtat) {
    DocRendu r;
    Carre(r);
    const int k = r.doc.CompteurUndoRedo;
    ASSERT_GE(k, 1);
    ASSERT_TRUE(UndoHistory::AttendreEcriture(r.doc));
    // A folder where the next snapshot should go: it cannot be written.
    const std::filesystem::path bloque = Chemin(r.doc, k + 1);
    std::filesystem::create_directories(bloque);
    r.Lien(4, 1);
    EXPECT_FALSE(UndoHistory::AttendreEcriture(r.doc));
    EXPECT_EQ(r.doc.CompteurUndoRedo, k);
    EXPECT_EQ(r.doc.PointeurUndoRedo, k);
    std::filesystem::remove_all(bloque);

    // The next redraw records the edit.
    r.Redessiner();
    EXPECT_TRUE(UndoHistory::AttendreEcriture(r.doc));
    EXPECT_EQ(r.doc.CompteurUndoRedo, k + 1);
    EXPECT_EQ(Contenu(Chemin(r.doc, k + 1)), DocumentFile::TexteDocument(r.doc, UndoHistory::NomEtat(r.doc, k + 1)));
}

}  // namespace
