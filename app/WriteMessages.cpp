/*
 * Builds the sentences shown to the user when a write fails, by looking texts up in constant
 * tables and joining them. Raison maps each fw::WriteFailure value to the table that explains it;
 * the message builders put their own opening sentence before that reason and, for a document or
 * the undo history, may add a closing sentence after it. Dans and the one-argument Raison read
 * Globals::LangueCompilation at the time of the call, so a message follows the language in force
 * when it is built. The tables are constexpr and each function returns a new string, so no state
 * is kept between calls.
 */
#include "app/WriteMessages.h"

#include <array>

#include "app/Globals.h"
#include "app/Translation.h"

namespace WriteMessages {

namespace {

// One text in the languages of ModuleTraduction::LanguageCodes(), in that
// order: French, English, Spanish, Welsh, Russian, Czech, German, Breton,
// Italian, Polish, Hungarian, Romanian. "%1" stands for a file name.
using Texte = ModuleTraduction::MessageTexts;

// A sentence is tied to its language by its position alone, so one inserted, dropped or moved puts
// the later ones under the wrong language: Spanish is the third entry here because it is third in
// the language order. The reason tables, from this one to kErreurSysteme, hold no "%1", since
// Raison passes no name.
constexpr Texte kLectureSeule = {
    "Le fichier est verrouillé : il est en lecture seule.",
    "The file is locked: it is read-only.",
    "El archivo está bloqueado: es de solo lectura.",
    "Mae'r ffeil wedi'i chloi: darllen yn unig yw hi.",
    "Файл заблокирован: он доступен только для чтения.",
    "Soubor je zamčený: je jen pro čtení.",
    "Die Datei ist gesperrt: Sie ist schreibgeschützt.",
    "Prennet eo ar restr : evit he lenn hepken eo.",
    "Il file è bloccato: è di sola lettura.",
    "Plik jest zablokowany: jest tylko do odczytu.",
    "A fájl zárolva van: csak olvasható.",
    "Fișierul este blocat: este doar pentru citire.",
};

// Speaks of the folder, where kLectureSeule speaks of the file itself: Raison keeps the two cases
// apart so that the user knows which of them to unlock.
constexpr Texte kDossierProtege = {
    "Il est impossible d'écrire dans le dossier.",
    "The folder cannot be written to.",
    "No se puede escribir en la carpeta.",
    "Nid oes modd ysgrifennu i'r ffolder.",
    "В эту папку нельзя записывать.",
    "Do složky nelze zapisovat.",
    "In den Ordner kann nicht geschrieben werden.",
    "N'haller ket skrivañ en teuliad.",
    "Non è possibile scrivere nella cartella.",
    "Nie można zapisywać w tym folderze.",
    "A mappába nem lehet írni.",
    "Nu se poate scrie în dosar.",
};

// Chosen for MissingFolder, when there is no folder to write into; a file standing in a folder's
// place has its own text, kFichierSurLeChemin.
constexpr Texte kDossierAbsent = {
    "Le dossier n'existe pas.",
    "The folder does not exist.",
    "La carpeta no existe.",
    "Nid yw'r ffolder yn bodoli.",
    "Папка не существует.",
    "Složka neexistuje.",
    "Der Ordner existiert nicht.",
    "N'eus ket eus an teuliad.",
    "La cartella non esiste.",
    "Folder nie istnieje.",
    "A mappa nem létezik.",
    "Dosarul nu există.",
};

// The obstacle here bears the very name to be written. In kFichierSurLeChemin it stands higher up,
// in place of a folder of the path.
constexpr Texte kNomPris = {
    "Un dossier ou un fichier spécial porte déjà ce nom.",
    "A folder or a special file already has this name.",
    "Una carpeta o un archivo especial ya tiene este nombre.",
    "Mae gan ffolder neu ffeil arbennig yr enw hwn eisoes.",
    "Это имя уже занято папкой или специальным файлом.",
    "Tento název už má složka nebo zvláštní soubor.",
    "Ein Ordner oder eine Spezialdatei trägt bereits diesen Namen.",
    "Un teuliad pe ur restr dibar en deus an anv-se dija.",
    "Una cartella o un file speciale ha già questo nome.",
    "Folder lub plik specjalny ma już tę nazwę.",
    "Már van ilyen nevű mappa vagy különleges fájl.",
    "Un dosar sau un fișier special are deja acest nume.",
};

constexpr Texte kFichierSurLeChemin = {
    "Un fichier se trouve à la place de l'un des dossiers de son chemin.",
    "A file stands where one of the folders of its path should be.",
    "Un archivo ocupa el lugar de una de las carpetas de su ruta.",
    "Mae ffeil yn lle un o'r ffolderi ar ei llwybr.",
    "На месте одной из папок пути находится файл.",
    "Na místě jedné ze složek cesty je soubor.",
    "An der Stelle eines Ordners des Pfades steht eine Datei.",
    "Ur restr a zo e-lec'h unan eus teuliadoù an hent.",
    "Un file occupa il posto di una delle cartelle del percorso.",
    "W miejscu jednego z folderów ścieżki znajduje się plik.",
    "Az elérési út egyik mappájának helyén egy fájl áll.",
    "Un fișier se află în locul unuia dintre dosarele căii.",
};

constexpr Texte kDisquePlein = {
    "Le disque est plein.",
    "The disk is full.",
    "El disco está lleno.",
    "Mae'r ddisg yn llawn.",
    "Диск заполнен.",
    "Disk je plný.",
    "Der Datenträger ist voll.",
    "Leun eo ar bladenn.",
    "Il disco è pieno.",
    "Dysk jest pełny.",
    "A lemez megtelt.",
    "Discul este plin.",
};

// The general reason, for WriteFailure::Other and for a value that has no case in Raison. It must
// stay true of a failure whose cause is not known.
constexpr Texte kErreurSysteme = {
    "Le système a signalé une erreur pendant l'écriture.",
    "The system reported an error while writing.",
    "El sistema indicó un error durante la escritura.",
    "Adroddodd y system wall wrth ysgrifennu.",
    "Система сообщила об ошибке при записи.",
    "Systém při zápisu ohlásil chybu.",
    "Das System hat beim Schreiben einen Fehler gemeldet.",
    "Ur fazi zo bet kemennet gant ar reizhiad e-pad ar skrivañ.",
    "Il sistema ha segnalato un errore durante la scrittura.",
    "System zgłosił błąd podczas zapisu.",
    "A rendszer hibát jelzett írás közben.",
    "Sistemul a semnalat o eroare la scriere.",
};

// The quotation marks belong to the text, so callers pass the bare name. The marker need not end
// the sentence: German and Hungarian have words after it, which is why the name is filled in and
// not simply appended.
constexpr Texte kDocument = {
    "Le document n'a pas pu être enregistré dans \"%1\".",
    "The document could not be saved as \"%1\".",
    "No se pudo guardar el documento como \"%1\".",
    "Nid oedd modd cadw'r ddogfen fel \"%1\".",
    "Не удалось сохранить документ как \"%1\".",
    "Dokument nelze uložit jako \"%1\".",
    "Das Dokument konnte nicht als \"%1\" gespeichert werden.",
    "N'eus ket bet gallet enrollañ an teul evel \"%1\".",
    "Non è stato possibile salvare il documento come \"%1\".",
    "Nie udało się zapisać dokumentu jako \"%1\".",
    "A dokumentumot nem sikerült \"%1\" néven menteni.",
    "Documentul nu a putut fi salvat ca \"%1\".",
};

// A complete sentence of its own, so it can follow a reason in each language without changing the
// words before it.
constexpr Texte kPrecedentConserve = {
    "Le fichier précédent est conservé.",
    "The previous file is kept.",
    "Se conserva el archivo anterior.",
    "Mae'r ffeil flaenorol wedi'i chadw.",
    "Прежний файл сохранён без изменений.",
    "Předchozí soubor zůstává zachován.",
    "Die bisherige Datei bleibt erhalten.",
    "Miret eo ar restr a-raok.",
    "Il file precedente è conservato.",
    "Poprzedni plik pozostaje bez zmian.",
    "Az előző fájl megmarad.",
    "Fișierul anterior este păstrat.",
};

// Has no "%1": the user never chose a name for the preferences file, so PreferencesNonEnregistrees
// takes none and Dans is called with its default empty name.
constexpr Texte kPreferences = {
    "Les préférences n'ont pas pu être enregistrées.",
    "The preferences could not be saved.",
    "No se pudieron guardar las preferencias.",
    "Nid oedd modd cadw'r dewisiadau.",
    "Не удалось сохранить настройки.",
    "Předvolby nelze uložit.",
    "Die Einstellungen konnten nicht gespeichert werden.",
    "N'eus ket bet gallet enrollañ an dibaboù.",
    "Non è stato possibile salvare le preferenze.",
    "Nie udało się zapisać preferencji.",
    "A beállításokat nem sikerült menteni.",
    "Preferințele nu au putut fi salvate.",
};

// The Hungarian text writes "A(z)" because the article depends on the first sound of the name,
// which is not known until the name is filled in.
constexpr Texte kExport = {
    "Le fichier \"%1\" n'a pas pu être écrit.",
    "The file \"%1\" could not be written.",
    "No se pudo escribir el archivo \"%1\".",
    "Nid oedd modd ysgrifennu'r ffeil \"%1\".",
    "Не удалось записать файл \"%1\".",
    "Soubor \"%1\" nelze zapsat.",
    "Die Datei \"%1\" konnte nicht geschrieben werden.",
    "N'eus ket bet gallet skrivañ ar restr \"%1\".",
    "Non è stato possibile scrivere il file \"%1\".",
    "Nie udało się zapisać pliku \"%1\".",
    "A(z) \"%1\" fájlt nem sikerült megírni.",
    "Fișierul \"%1\" nu a putut fi scris.",
};

// Says what the user loses, not which file failed; the reason and kDocumentInchange follow it in
// HistoriqueIndisponible.
constexpr Texte kHistorique = {
    "Annuler et rétablir ne sont pas disponibles : les états du document ne peuvent pas être enregistrés.",
    "Undo and redo are not available: the states of the document cannot be recorded.",
    "Deshacer y rehacer no están disponibles: no se pueden registrar los estados del documento.",
    "Nid yw dadwneud ac ailwneud ar gael: nid oes modd cofnodi cyflyrau'r ddogfen.",
    "Отмена и повтор недоступны: состояния документа невозможно записать.",
    "Zpět a Znovu nejsou k dispozici: stavy dokumentu nelze zaznamenat.",
    "Rückgängig und Wiederholen sind nicht verfügbar: Die Zustände des Dokuments können nicht gespeichert werden.",
    "N'haller ket dizober nag adober : n'haller ket enrollañ stadoù an teul.",
    "Annulla e Ripeti non sono disponibili: gli stati del documento non possono essere registrati.",
    "Cofanie i ponawianie są niedostępne: nie można zapisać stanów dokumentu.",
    "A visszavonás és az ismétlés nem érhető el: a dokumentum állapotait nem lehet rögzíteni.",
    "Anularea și refacerea nu sunt disponibile: stările documentului nu pot fi înregistrate.",
};

constexpr Texte kDocumentInchange = {
    "Le document reste tel qu'il est.",
    "The document is left as it is.",
    "El documento queda como está.",
    "Mae'r ddogfen yn aros fel y mae.",
    "Документ остаётся без изменений.",
    "Dokument zůstává beze změny.",
    "Das Dokument bleibt unverändert.",
    "Chom a ra an teul evel m'emañ.",
    "Il documento resta com'è.",
    "Dokument pozostaje bez zmian.",
    "A dokumentum változatlan marad.",
    "Documentul rămâne neschimbat.",
};

// The text in the language `langue`; English when the language is unknown.
std::string DansLangue(const Texte& t, std::string_view langue, std::string_view name = {}) {
    // The name goes in as a list of one value, matching the single "%1" a text may hold.
    return ModuleTraduction::MessageIn(t, langue, {name});
}
// The text in the interface language.
std::string Dans(const Texte& t, std::string_view name = {}) { return DansLangue(t, Globals::LangueCompilation, name); }

// Joins two sentences with one space. An empty second sentence adds nothing, so no space is left
// hanging when Raison returns the empty text. `first` is taken by value, so it can be extended in
// place and the result of one call can be the start of another.
std::string Phrases(std::string first, const std::string& second) {
    if (!second.empty()) first += " " + second;
    return first;
}

}  // namespace

// The switch has no default, so compilers that check enum switches can point out a new
// WriteFailure value without a case. At run time such a value still gets the general sentence
// after the switch.
std::string Raison(fw::WriteFailure why, std::string_view langue) {
    switch (why) {
        case fw::WriteFailure::None:
            // The empty text is what Phrases tests for, so a message built with None has its other
            // sentences and no gap.
            return {};
        case fw::WriteFailure::ReadOnlyFile:
            return DansLangue(kLectureSeule, langue);
        case fw::WriteFailure::ReadOnlyFolder:
            return DansLangue(kDossierProtege, langue);
        case fw::WriteFailure::MissingFolder:
            return DansLangue(kDossierAbsent, langue);
        case fw::WriteFailure::InTheWay:
            return DansLangue(kNomPris, langue);
        case fw::WriteFailure::FolderIsAFile:
            return DansLangue(kFichierSurLeChemin, langue);
        case fw::WriteFailure::DiskFull:
            return DansLangue(kDisquePlein, langue);
        case fw::WriteFailure::Other:
            // Leaves the switch to share the final return with values that match no case.
            break;
    }
    return DansLangue(kErreurSysteme, langue);
}

std::string Raison(fw::WriteFailure why) { return Raison(why, Globals::LangueCompilation); }

// In English, the name "a.vmn", DiskFull and previousKept true give: The document could not be
// saved as "a.vmn". The disk is full. The previous file is kept. With previousKept false the last
// sentence is absent.
std::string DocumentNonEnregistre(std::string_view name, fw::WriteFailure why, bool previousKept) {
    std::string m = Phrases(Dans(kDocument, name), Raison(why));
    return previousKept ? Phrases(std::move(m), Dans(kPrecedentConserve)) : m;
}

std::string PreferencesNonEnregistrees(fw::WriteFailure why) { return Phrases(Dans(kPreferences), Raison(why)); }

std::string ExportNonEcrit(std::string_view name, fw::WriteFailure why) {
    return Phrases(Dans(kExport, name), Raison(why));
}

// The inner call joins the opening and the reason, the outer one adds the closing sentence. With
// None the inner call returns the opening alone, and the closing sentence still follows after a
// single space.
std::string HistoriqueIndisponible(fw::WriteFailure why) {
    return Phrases(Phrases(Dans(kHistorique), Raison(why)), Dans(kDocumentInchange));
}

}  // namespace WriteMessages
