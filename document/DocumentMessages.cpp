/*
 * Builds the texts shown to the user when a picture or a document state is missing, when a
 * document cannot be opened or is damaged, and when an edit would pass the point limit. The
 * language is read from Globals::LangueCompilation during the call, so a new setting takes effect
 * with the next message, while strings already returned keep their wording. The picture and state
 * messages compare the language here and fall back on English; the others take a table of twelve
 * texts and go through Dire, which leaves the choice and the filling in to
 * ModuleTraduction::MessageIn. For a damaged document, the findings arrive in a Degats, which
 * Aucun tests and DocumentEndommage turns into a report of several lines. Nothing is displayed or
 * stored here.
 */
#include "document/DocumentMessages.h"

#include <array>
#include <initializer_list>

#include "app/Globals.h"
#include "app/Translation.h"
#include "framework/core/Text.h"

namespace DocumentMessages {

namespace {

// Pick and ImageIntrouvable compare languages through this function, by name ("french",
// "spanish"). The table messages do not use it: Dire passes the language on as it stands.
bool Is(std::string_view language) { return fw::SameText(Globals::LangueCompilation, language); }

// Covers two languages: anything other than French gets the English text, Spanish and Welsh
// included. The result is an owned copy, so the views passed in need not outlive the call.
std::string Pick(std::string_view french, std::string_view english) {
    return std::string(Is("french") ? french : english);
}

// The name goes in unchanged between the two quotes. The tables therefore have no quotes of their
// own around %1, and a caller must not quote the name beforehand, or the marks would appear twice.
std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string ImageIntrouvable(std::string_view path) {
    // The view is copied into a std::string so that it can be joined with +. Unlike the names in
    // the other messages, the path appears here without quotes.
    const std::string p(path);
    if (Is("french")) return "Image " + p + " introuvable";
    if (Is("spanish")) return "Imagen " + p + " no trouvada ";
    if (Is("cymraeg")) return "Lliun " + p + " not found";
    // Reached for English and for every language not tested above, so an unknown or empty language
    // setting still gives a readable text.
    return "Picture " + p + " not found";
}

std::string PasUneImage(std::string_view name) {
    // The sentence is put together from two picks around the name, so the spaces next to the name
    // belong to the fragments: a.png gives The file "a.png" is not a picture. Both fragments have
    // to stay in step, since the language is looked up separately for each.
    return Pick("Le fichier ", "The file ") + Quoted(name) + Pick(" n'est pas une image.", " is not a picture.");
}

std::string EtatIntrouvable() {
    return Pick("L'état du document à afficher est introuvable.", "The state of the document to show cannot be found.");
}

// ---- Reading and opening ------------------------------------------------------------

namespace {

// One text per interface language, in the order of the language codes
// (French, English, Spanish, Welsh, Russian, Czech, German, Breton, Italian,
// Polish, Hungarian, Romanian); "%1", "%2", "%3" stand for the arguments.
using Textes = ModuleTraduction::MessageTexts;

// The first argument fills %1, the second %2 and so on, so the order in the calls below has to
// match the numbering in the table. The arguments are views, often onto temporary strings made by
// Quoted or Nombre; these live until the end of the calling expression, which is long enough
// because the result is an owned string. Keeping the views any longer would leave them dangling.
std::string Dire(const Textes& t, std::initializer_list<std::string_view> args) {
    return ModuleTraduction::MessageIn(t, Globals::LangueCompilation, args);
}

// Gives plain decimal digits without grouping, so 10000 becomes "10000" in every language. The
// 64-bit parameter takes the int limits as well as the larger counts without loss.
std::string Nombre(int64_t n) { return std::to_string(n); }

// "3, 7, 12", the first ten numbers and then "…".
std::string ListeDeLignes(const std::vector<int>& lignes) {
    // An empty list gives an empty string. DocumentEndommage tests for that before calling, since
    // the sentence would otherwise end with nothing after its colon.
    std::string out;
    for (size_t i = 0; i < lignes.size(); ++i) {
        // The cut comes when an eleventh number is reached, not after the tenth: ten entries are
        // listed in full, while eleven or more give the first ten and then ", …". This bounds the
        // length of a report on a badly damaged file.
        if (i == 10) return out + ", …";
        if (i > 0) out += ", ";
        out += std::to_string(lignes[i]);
    }
    return out;
}

// No text carries a mark of its language: its position alone ties it to one. A row added, dropped
// or moved shifts the languages after it without any compile error that points to it, so the
// twelve rows must keep the same order in each table.
constexpr Textes kAbsent = {
    "Le fichier %1 n'existe pas.",
    "The file %1 does not exist.",
    "El archivo %1 no existe.",
    "Nid yw'r ffeil %1 yn bodoli.",
    "Файл %1 не существует.",
    "Soubor %1 neexistuje.",
    "Die Datei %1 existiert nicht.",
    "N'eus ket eus ar restr %1.",
    "Il file %1 non esiste.",
    "Plik %1 nie istnieje.",
    "A(z) %1 fájl nem létezik.",
    "Fișierul %1 nu există.",
};

// A call that follows links reports a dangling link just as it reports a missing file. Choosing
// this text rather than kAbsent therefore takes a look at the link itself.
constexpr Textes kLienMort = {
    "Le fichier %1 est un lien symbolique vers un fichier qui n'existe pas.",
    "The file %1 is a symbolic link to a file that does not exist.",
    "El archivo %1 es un enlace simbólico a un archivo que no existe.",
    "Mae'r ffeil %1 yn ddolen symbolaidd at ffeil nad yw'n bodoli.",
    "Файл %1 — символическая ссылка на несуществующий файл.",
    "Soubor %1 je symbolický odkaz na soubor, který neexistuje.",
    "Die Datei %1 ist ein symbolischer Link auf eine Datei, die nicht existiert.",
    "Ar restr %1 a zo ul liamm arouezel war-du ur restr n'eus ket anezhi.",
    "Il file %1 è un collegamento simbolico a un file che non esiste.",
    "Plik %1 jest dowiązaniem symbolicznym do pliku, który nie istnieje.",
    "A(z) %1 fájl szimbolikus hivatkozás egy nem létező fájlra.",
    "Fișierul %1 este o legătură simbolică spre un fișier care nu există.",
};

// Here the links never arrive at a file, whereas in kLienMort they lead to a definite path with
// nothing there.
constexpr Textes kBoucle = {
    "Le fichier %1 ne peut pas être ouvert : ses liens symboliques tournent en boucle.",
    "The file %1 cannot be opened: its symbolic links lead round in a loop.",
    "El archivo %1 no se puede abrir: sus enlaces simbólicos forman un bucle.",
    "Ni ellir agor y ffeil %1: mae ei dolenni symbolaidd yn troi mewn cylch.",
    "Файл %1 нельзя открыть: его символические ссылки образуют петлю.",
    "Soubor %1 nelze otevřít: jeho symbolické odkazy tvoří smyčku.",
    "Die Datei %1 kann nicht geöffnet werden: ihre symbolischen Links bilden eine Schleife.",
    "N'hall ket bezañ digoret ar restr %1: he liammoù arouezel a ra ur c'helc'h.",
    "Il file %1 non può essere aperto: i suoi collegamenti simbolici formano un ciclo.",
    "Nie można otworzyć pliku %1: jego dowiązania symboliczne tworzą pętlę.",
    "A(z) %1 fájl nem nyitható meg: szimbolikus hivatkozásai hurkot alkotnak.",
    "Fișierul %1 nu poate fi deschis: legăturile sale simbolice formează o buclă.",
};

// A folder is not an ordinary file either, so code choosing between this text and kPasOrdinaire
// has to test for a folder first; otherwise the user would be told of a pipe, a device or a
// socket.
constexpr Textes kDossier = {
    "%1 est un dossier, pas un document.",
    "%1 is a folder, not a document.",
    "%1 es una carpeta, no un documento.",
    "Ffolder yw %1, nid dogfen.",
    "%1 — это папка, а не документ.",
    "%1 je složka, ne dokument.",
    "%1 ist ein Ordner, kein Dokument.",
    "Un teuliad eo %1, n'eo ket un teul.",
    "%1 è una cartella, non un documento.",
    "%1 to folder, a nie dokument.",
    "A(z) %1 egy mappa, nem dokumentum.",
    "%1 este un dosar, nu un document.",
};

// Reading a pipe can wait for a writer that never comes, and some devices never reach an end. The
// kind of file thus has to be known before any reading starts, and the text says that none took
// place.
constexpr Textes kPasOrdinaire = {
    "%1 n'est pas un fichier ordinaire (c'est un tube, un périphérique ou une socket) et n'est pas lu.",
    "%1 is not an ordinary file (it is a pipe, a device or a socket) and is not read.",
    "%1 no es un archivo normal (es una tubería, un dispositivo o un socket) y no se lee.",
    "Nid ffeil gyffredin yw %1 (pibell, dyfais neu soced ydyw) ac ni chaiff ei darllen.",
    "%1 — не обычный файл (это канал, устройство или сокет), и он не читается.",
    "%1 není běžný soubor (je to roura, zařízení nebo soket) a nečte se.",
    "%1 ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Socket) und wird nicht gelesen.",
    "N'eo ket %1 ur restr boutin (un duellenn, un trobarzhell pe ur soketenn eo) ha ne vez ket lennet.",
    "%1 non è un file ordinario (è una pipe, un dispositivo o un socket) e non viene letto.",
    "%1 nie jest zwykłym plikiem (to potok, urządzenie lub gniazdo) i nie zostanie odczytany.",
    "A(z) %1 nem közönséges fájl (hanem csővezeték, eszköz vagy socket), ezért nem olvasható be.",
    "%1 nu este un fișier obișnuit (este o conductă, un dispozitiv sau un socket) și nu este citit.",
};

// Names the cause, missing permission, which the user may be able to put right. Failures of
// another kind belong to kIllisible.
constexpr Textes kAcces = {
    "Le fichier %1 ne peut pas être lu : vous n'avez pas le droit de le lire.",
    "The file %1 cannot be read: you do not have permission to read it.",
    "El archivo %1 no se puede leer: no tiene permiso para leerlo.",
    "Ni ellir darllen y ffeil %1: nid oes gennych ganiatâd i'w darllen.",
    "Файл %1 нельзя прочитать: у вас нет прав на его чтение.",
    "Soubor %1 nelze přečíst: nemáte oprávnění jej číst.",
    "Die Datei %1 kann nicht gelesen werden: Sie haben keine Leseberechtigung.",
    "N'hall ket bezañ lennet ar restr %1: n'ho peus ket an aotre d'he lenn.",
    "Il file %1 non può essere letto: non hai il permesso di leggerlo.",
    "Nie można odczytać pliku %1: nie masz uprawnień do jego odczytu.",
    "A(z) %1 fájl nem olvasható: nincs jogosultsága az olvasásához.",
    "Fișierul %1 nu poate fi citit: nu aveți permisiunea de a-l citi.",
};

// The general refusal: it gives no cause, so it suits a read failure that none of the more precise
// texts describes.
constexpr Textes kIllisible = {
    "Le fichier %1 ne peut pas être lu.",
    "The file %1 cannot be read.",
    "El archivo %1 no se puede leer.",
    "Ni ellir darllen y ffeil %1.",
    "Файл %1 не удаётся прочитать.",
    "Soubor %1 nelze přečíst.",
    "Die Datei %1 kann nicht gelesen werden.",
    "N'hall ket bezañ lennet ar restr %1.",
    "Il file %1 non può essere letto.",
    "Nie można odczytać pliku %1.",
    "A(z) %1 fájl nem olvasható.",
    "Fișierul %1 nu poate fi citit.",
};

// This refusal concerns what the file contains, not access to it. It differs from kEndommage,
// whose wording says that the document was opened in part.
constexpr Textes kPasUnDocument = {
    "Le fichier %1 n'est pas un document Velmoran.",
    "The file %1 is not a Velmoran document.",
    "El archivo %1 no es un documento de Velmoran.",
    "Nid dogfen Velmoran yw'r ffeil %1.",
    "Файл %1 не является документом Velmoran.",
    "Soubor %1 není dokument Velmoran.",
    "Die Datei %1 ist kein Velmoran-Dokument.",
    "N'eo ket ar restr %1 un teul Velmoran.",
    "Il file %1 non è un documento Velmoran.",
    "Plik %1 nie jest dokumentem Velmoran.",
    "A(z) %1 fájl nem Velmoran-dokumentum.",
    "Fișierul %1 nu este un document Velmoran.",
};

// %2 is a bare number; the unit is part of each text because it varies with the language (Mo, MB,
// МБ).
constexpr Textes kTropGrand = {
    "Le document %1 est trop grand pour être ouvert : un fichier de document fait au plus %2 Mo.",
    "The document %1 is too large to be opened: a document file holds at most %2 MB.",
    "El documento %1 es demasiado grande para abrirlo: un archivo de documento ocupa como máximo %2 MB.",
    "Mae'r ddogfen %1 yn rhy fawr i'w hagor: mae ffeil dogfen yn dal %2 MB ar y mwyaf.",
    "Документ %1 слишком велик, чтобы его открыть: файл документа занимает не более %2 МБ.",
    "Dokument %1 je příliš velký, aby se dal otevřít: soubor dokumentu má nejvýše %2 MB.",
    "Das Dokument %1 ist zu groß, um geöffnet zu werden: eine Dokumentdatei umfasst höchstens %2 MB.",
    "Re vras eo an teul %1 evit bezañ digoret: ur restr teul a ra %2 Mo d'ar muiañ.",
    "Il documento %1 è troppo grande per essere aperto: un file di documento occupa al massimo %2 MB.",
    "Dokument %1 jest zbyt duży, aby go otworzyć: plik dokumentu ma najwyżej %2 MB.",
    "A(z) %1 dokumentum túl nagy a megnyitáshoz: egy dokumentumfájl legfeljebb %2 MB lehet.",
    "Documentul %1 este prea mare pentru a fi deschis: un fișier de document are cel mult %2 MB.",
};

// %2 is the number of points found and %3 the number allowed. Swapping them would still give a
// fluent sentence, but a false one.
constexpr Textes kTropDePoints = {
    "Le document %1 ne peut pas être ouvert : il contient plus de points (%2) qu'un graphe ne peut en contenir (%3).",
    "The document %1 cannot be opened: it holds more points (%2) than a graph may hold (%3).",
    "El documento %1 no se puede abrir: contiene más puntos (%2) de los que puede tener un grafo (%3).",
    "Ni ellir agor y ddogfen %1: mae'n cynnwys mwy o bwyntiau (%2) nag y gall graff eu dal (%3).",
    "Документ %1 нельзя открыть: в нём больше точек (%2), чем может содержать граф (%3).",
    "Dokument %1 nelze otevřít: obsahuje více bodů (%2), než může graf mít (%3).",
    "Das Dokument %1 kann nicht geöffnet werden: es enthält mehr Punkte (%2), als ein Graph haben kann (%3).",
    "N'hall ket bezañ digoret an teul %1: muioc'h a boentoù (%2) a zo ennañ eget ma c'hall ur grafenn o derc'hel (%3).",
    "Il documento %1 non può essere aperto: contiene più punti (%2) di quanti un grafo ne possa avere (%3).",
    "Nie można otworzyć dokumentu %1: zawiera więcej punktów (%2), niż może mieć graf (%3).",
    "A(z) %1 dokumentum nem nyitható meg: több pontot tartalmaz (%2), mint amennyit egy gráf tartalmazhat (%3).",
    "Documentul %1 nu poate fi deschis: conține mai multe puncte (%2) decât poate avea un graf (%3).",
};

// With the bound of 10000 points, the nouns after the number take the form
// that number asks for in each language.
constexpr Textes kLimite = {
    "Un graphe a au plus %1 points : cette modification en ajouterait davantage, elle n'a donc pas été faite.",
    "A graph holds at most %1 points: this edit would add more, so it was not made.",
    "Un grafo tiene como máximo %1 puntos: esta modificación añadiría más, así que no se ha hecho.",
    "Mae gan graff %1 pwynt ar y mwyaf: byddai'r newid hwn yn ychwanegu rhagor, felly ni chafodd ei wneud.",
    "Граф может содержать не более %1 точек: это изменение добавило бы больше, поэтому оно не выполнено.",
    "Graf může mít nejvýše %1 bodů: tato úprava by přidala další, proto nebyla provedena.",
    "Ein Graph hat höchstens %1 Punkte: diese Änderung würde mehr hinzufügen und wurde daher nicht ausgeführt.",
    "%1 poent d'ar muiañ a c'hall bezañ en ur grafenn: ar c'hemm-mañ a ouzhpennfe muioc'h, setu n'eo ket bet graet.",
    "Un grafo ha al massimo %1 punti: questa modifica ne aggiungerebbe altri, quindi non è stata eseguita.",
    "Graf może mieć najwyżej %1 punktów: ta zmiana dodałaby więcej, więc nie została wykonana.",
    "Egy gráf legfeljebb %1 pontot tartalmazhat: ez a módosítás többet adna hozzá, ezért nem történt meg.",
    "Un graf are cel mult %1 de puncte: această modificare ar adăuga mai multe, așa că nu a fost făcută.",
};

// First line of the damage report. Unlike the refusals above, it tells the user that a document is
// now open, so it suits a reading that went through in spite of the faults.
constexpr Textes kEndommage = {
    "Le document %1 est endommagé : ce qui a pu être lu a été ouvert.",
    "The document %1 is damaged: what could be read has been opened.",
    "El documento %1 está dañado: se ha abierto lo que se ha podido leer.",
    "Mae'r ddogfen %1 wedi'i difrodi: agorwyd yr hyn y gellid ei ddarllen.",
    "Документ %1 повреждён: открыто то, что удалось прочитать.",
    "Dokument %1 je poškozený: otevřelo se to, co se podařilo přečíst.",
    "Das Dokument %1 ist beschädigt: geöffnet wurde, was gelesen werden konnte.",
    "Gwastet eo an teul %1: digoret eo bet ar pezh a zo bet gallet lenn.",
    "Il documento %1 è danneggiato: è stato aperto ciò che si è potuto leggere.",
    "Dokument %1 jest uszkodzony: otwarto to, co udało się odczytać.",
    "A(z) %1 dokumentum sérült: a beolvasható részt megnyitottuk.",
    "Documentul %1 este deteriorat: s-a deschis ceea ce a putut fi citit.",
};

// Used when fewer points were read than expected; %1 is the number read and %2 the number
// expected.
constexpr Textes kPointsLus = {
    "Points lus : %1 sur %2.",
    "Points read: %1 of %2.",
    "Puntos leídos: %1 de %2.",
    "Pwyntiau a ddarllenwyd: %1 o %2.",
    "Прочитано точек: %1 из %2.",
    "Přečtené body: %1 z %2.",
    "Gelesene Punkte: %1 von %2.",
    "Poentoù lennet: %1 diwar %2.",
    "Punti letti: %1 su %2.",
    "Odczytane punkty: %1 z %2.",
    "Beolvasott pontok: %1 / %2.",
    "Puncte citite: %1 din %2.",
};

// %1 is the header's count kept as text and shown in quotes, so it can be quoted to the user even
// if it is not a valid number. %2 is a computed number and has no quotes.
constexpr Textes kCompte = {
    "Nombre de points annoncé par l'en-tête : %1 ; lignes de points dans le fichier : %2 ; toutes ont été lues.",
    "Point count in the header: %1; point lines in the file: %2; all of them were read.",
    "Número de puntos indicado en la cabecera: %1; líneas de puntos en el archivo: %2; se han leído todas.",
    "Nifer y pwyntiau yn y pennawd: %1; llinellau pwyntiau yn y ffeil: %2; darllenwyd pob un.",
    "Число точек в заголовке: %1; строк с точками в файле: %2; прочитаны все.",
    "Počet bodů v záhlaví: %1; řádků s body v souboru: %2; přečteny byly všechny.",
    "Punktzahl im Kopf: %1; Punktzeilen in der Datei: %2; alle wurden gelesen.",
    "Niver a boentoù er penn: %1; linennoù poentoù er restr: %2; lennet eo bet an holl anezho.",
    "Numero di punti nell'intestazione: %1; righe di punti nel file: %2; sono state lette tutte.",
    "Liczba punktów w nagłówku: %1; wierszy punktów w pliku: %2; odczytano wszystkie.",
    "Pontok száma a fejlécben: %1; pontsorok a fájlban: %2; mindegyiket beolvastuk.",
    "Numărul de puncte din antet: %1; linii de puncte în fișier: %2; toate au fost citite.",
};

// %1 is a list of line numbers from ListeDeLignes. As it stands after a colon, the same sentence
// serves for one line or for many.
constexpr Textes kEnTeteAbsente = {
    "Lignes d'en-tête manquantes : %1 (leurs réglages prennent leur valeur par défaut).",
    "Missing header lines: %1 (their settings take their default values).",
    "Líneas de cabecera que faltan: %1 (sus ajustes toman su valor por defecto).",
    "Llinellau pennawd ar goll: %1 (mae eu gosodiadau'n cymryd eu gwerthoedd rhagosodedig).",
    "Отсутствуют строки заголовка: %1 (их параметры получают значения по умолчанию).",
    "Chybějící řádky záhlaví: %1 (jejich nastavení dostanou výchozí hodnoty).",
    "Fehlende Kopfzeilen: %1 (ihre Einstellungen erhalten ihre Standardwerte).",
    "Linennoù penn a vank: %1 (o arventennoù a gemer o zalvoudoù dre ziouer).",
    "Righe di intestazione mancanti: %1 (le loro impostazioni prendono i valori predefiniti).",
    "Brakujące wiersze nagłówka: %1 (ich ustawienia przyjmują wartości domyślne).",
    "Hiányzó fejlécsorok: %1 (beállításaik az alapértékeket kapják).",
    "Linii de antet lipsă: %1 (setările lor primesc valorile implicite).",
};

// Takes a list of line numbers, like kIllisibles. The two differ in the outcome: these lines were
// used in part, those were left out altogether.
constexpr Textes kAbimees = {
    "Lignes endommagées, lues aussi loin que possible : %1.",
    "Damaged lines, read as far as they go: %1.",
    "Líneas dañadas, leídas hasta donde se ha podido: %1.",
    "Llinellau wedi'u difrodi, wedi'u darllen cyn belled ag y gellid: %1.",
    "Повреждённые строки, прочитанные насколько возможно: %1.",
    "Poškozené řádky, přečtené, kam až to šlo: %1.",
    "Beschädigte Zeilen, so weit wie möglich gelesen: %1.",
    "Linennoù gwastet, lennet betek ma c'halled: %1.",
    "Righe danneggiate, lette fin dove possibile: %1.",
    "Uszkodzone wiersze, odczytane na ile się dało: %1.",
    "Sérült sorok, amennyire lehetett, beolvasva: %1.",
    "Linii deteriorate, citite cât s-a putut: %1.",
};

constexpr Textes kIllisibles = {
    "Lignes illisibles, laissées de côté : %1.",
    "Lines that could not be read and were left out: %1.",
    "Líneas ilegibles, omitidas: %1.",
    "Llinellau na ellid eu darllen, a adawyd allan: %1.",
    "Нечитаемые строки, пропущенные при чтении: %1.",
    "Nečitelné řádky, které byly vynechány: %1.",
    "Unlesbare Zeilen, die ausgelassen wurden: %1.",
    "Linennoù dilennus, lezet a-gostez: %1.",
    "Righe illeggibili, tralasciate: %1.",
    "Nieczytelne wiersze, które pominięto: %1.",
    "Olvashatatlan, kihagyott sorok: %1.",
    "Linii ilizibile, omise: %1.",
};

constexpr Textes kCodes = {
    "Codes de lien inconnus du format, supprimés : %1.",
    "Link codes that the format does not have, dropped: %1.",
    "Códigos de enlace que el formato no tiene, eliminados: %1.",
    "Codau cyswllt nad ydynt yn y fformat, wedi'u dileu: %1.",
    "Удалены коды связей, которых нет в формате: %1.",
    "Odstraněné kódy spojení, které formát nezná: %1.",
    "Entfernte Verbindungscodes, die das Format nicht kennt: %1.",
    "Kodoù liamm n'emaint ket er furmad, dilamet: %1.",
    "Codici di collegamento sconosciuti al formato, eliminati: %1.",
    "Usunięte kody połączeń, których format nie zna: %1.",
    "A formátumban nem létező, törölt kapcsolatkódok: %1.",
    "Coduri de legătură pe care formatul nu le are, eliminate: %1.",
};

constexpr Textes kSurSoi = {
    "Liens d'un point avec lui-même, supprimés : %1.",
    "Links of a point to itself, dropped: %1.",
    "Enlaces de un punto consigo mismo, eliminados: %1.",
    "Cysylltiadau pwynt â'i hun, wedi'u dileu: %1.",
    "Удалены связи точки с самой собой: %1.",
    "Odstraněná spojení bodu se sebou samým: %1.",
    "Entfernte Verbindungen eines Punkts mit sich selbst: %1.",
    "Liammoù ur poent gantañ e-unan, dilamet: %1.",
    "Collegamenti di un punto con se stesso, eliminati: %1.",
    "Usunięte połączenia punktu z samym sobą: %1.",
    "Egy pont önmagával való, törölt kapcsolatai: %1.",
    "Legături ale unui punct cu el însuși, eliminate: %1.",
};

// The text tells the user how the conflict was settled: for a link between points 4 and 9 with
// differing ends, what point 4 says is kept. If the reader's rule for this changes, all twelve
// texts must change with it.
constexpr Textes kDesaccordes = {
    "Liens dont les deux bouts différaient, réglés d'après le point de plus petit numéro : %1.",
    "Links whose two ends disagreed, set from the lower-numbered point: %1.",
    "Enlaces cuyos dos extremos no coincidían, ajustados según el punto de número menor: %1.",
    "Cysylltiadau nad oedd eu dau ben yn cytuno, wedi'u gosod o'r pwynt â'r rhif isaf: %1.",
    "Связи с несовпадающими концами, исправленные по точке с меньшим номером: %1.",
    "Spojení, jejichž konce se neshodovaly, upravená podle bodu s nižším číslem: %1.",
    "Verbindungen mit widersprüchlichen Enden, nach dem Punkt mit der kleineren Nummer gesetzt: %1.",
    "Liammoù ma ne glote ket o daou benn, reizhet hervez ar poent gant an niverenn vihanañ: %1.",
    "Collegamenti con le due estremità discordanti, impostati dal punto con il numero più basso: %1.",
    "Połączenia o niezgodnych końcach, ustawione według punktu o niższym numerze: %1.",
    "Eltérő végű kapcsolatok, a kisebb sorszámú pont szerint beállítva: %1.",
    "Legături ale căror capete nu se potriveau, stabilite după punctul cu numărul mai mic: %1.",
};

// Has no placeholder and is called with an empty argument list. It announces how Save will behave,
// so it holds only as long as saving a damaged document asks for a place.
constexpr Textes kEnregistrerAilleurs = {
    "L'enregistrement demandera où l'enregistrer, afin que le fichier endommagé reste tel quel.",
    "Save will ask where to save it, so that the damaged file stays as it is.",
    "Al guardar se le preguntará dónde guardarlo, para que el archivo dañado quede como está.",
    "Bydd Cadw yn gofyn ble i'w gadw, fel bod y ffeil a ddifrodwyd yn aros fel y mae.",
    "При сохранении будет задан вопрос, куда сохранить документ, чтобы повреждённый файл остался как есть.",
    "Uložení se zeptá, kam dokument uložit, aby poškozený soubor zůstal beze změny.",
    "Beim Sichern wird gefragt, wohin gesichert werden soll, damit die beschädigte Datei unverändert bleibt.",
    "Pa enrollo e vo goulennet pelec'h enrollañ anezhañ, evit ma chomfe ar restr wastet evel m'emañ.",
    "Il salvataggio chiederà dove salvarlo, così che il file danneggiato resti com'è.",
    "Przy zapisie zostaniesz zapytany, gdzie zapisać dokument, aby uszkodzony plik pozostał bez zmian.",
    "Mentéskor a program megkérdezi, hová mentse, hogy a sérült fájl változatlan maradjon.",
    "La salvare veți fi întrebat unde să-l salvați, pentru ca fișierul deteriorat să rămână neschimbat.",
};

}  // namespace

// This function and the seven after it work alike, one table and the quoted name: in English,
// a.txt gives The file "a.txt" does not exist. They check nothing on disk; the caller has already
// found the cause and picks the matching function.
std::string FichierAbsent(std::string_view name) { return Dire(kAbsent, {Quoted(name)}); }
std::string LienMort(std::string_view name) { return Dire(kLienMort, {Quoted(name)}); }
std::string BoucleDeLiens(std::string_view name) { return Dire(kBoucle, {Quoted(name)}); }
std::string EstUnDossier(std::string_view name) { return Dire(kDossier, {Quoted(name)}); }
std::string PasUnFichierOrdinaire(std::string_view name) { return Dire(kPasOrdinaire, {Quoted(name)}); }
std::string AccesRefuse(std::string_view name) { return Dire(kAcces, {Quoted(name)}); }
std::string FichierIllisible(std::string_view name) { return Dire(kIllisible, {Quoted(name)}); }
std::string PasUnDocument(std::string_view name) { return Dire(kPasUnDocument, {Quoted(name)}); }

// The limit is expected in megabytes already, as nothing is converted here: for a limit of 64 MB
// pass 64, since a number of bytes would be printed as that many megabytes.
std::string DocumentTropGrand(std::string_view name, int64_t megaOctets) {
    return Dire(kTropGrand, {Quoted(name), Nombre(megaOctets)});
}

// The count found is 64-bit because it may lie far beyond the limit: 3000000000 would not fit in a
// 32-bit int, yet it is printed here in full.
std::string TropDePoints(std::string_view name, int64_t points, int maximum) {
    return Dire(kTropDePoints, {Quoted(name), Nombre(points), Nombre(maximum)});
}

// Here %1 is the limit itself, as the message concerns an edit and not a file. Another limit may
// call for new wording in the table: after 10001, for instance, Russian needs a different form of
// the noun.
std::string LimiteDePoints(int maximum) { return Dire(kLimite, {Nombre(maximum)}); }

// True when there is nothing to report. The eight conditions are the opposites of the eight tests
// in DocumentEndommage, so a new kind of damage has to be added in both places; if it were missing
// here, a file with that fault alone would count as undamaged. CompteAnnonce and LignesDePoints
// are not tested, as they only supply details for CompteFaux.
bool Degats::Aucun() const {
    // Reading more points than expected is not a shortfall: with 40 expected and 45 read this
    // first test passes, and it is left to CompteFaux to mark the count as wrong.
    return PointsLus >= PointsAttendus && !CompteFaux && LignesEnTeteAbsentes.empty() && LignesAbimees.empty() &&
           LignesIllisibles.empty() && CodesInconnus == 0 && LiensSurSoi == 0 && LiensDesaccordes == 0;
}

// Does not consult Aucun: without any damage it would still return the opening and closing lines,
// so the caller has to test first. Example in English, with 38 of 40 points read and
// LignesIllisibles holding 12 and 30: the line saying that the document is damaged, then "Points
// read: 38 of 40.", then "Lines that could not be read and were left out: 12, 30.", then the line
// about saving.
std::string DocumentEndommage(std::string_view name, const Degats& d) {
    std::string out = Dire(kEndommage, {Quoted(name)});
    // The line break goes before each added text, so the report never ends with an empty line,
    // whichever of the tests below succeed.
    auto ligne = [&out](std::string text) {
        out += '\n';
        out += text;
    };
    // The tests are independent, so one file can produce several lines; their order here is the
    // order in which the user reads them, from the points and the header down to single links.
    if (d.PointsLus < d.PointsAttendus) ligne(Dire(kPointsLus, {Nombre(d.PointsLus), Nombre(d.PointsAttendus)}));
    if (d.CompteFaux)
        ligne(Dire(kCompte, {d.CompteAnnonce.empty() ? "\"\"" : Quoted(d.CompteAnnonce), Nombre(d.LignesDePoints)}));
    if (!d.LignesEnTeteAbsentes.empty()) ligne(Dire(kEnTeteAbsente, {ListeDeLignes(d.LignesEnTeteAbsentes)}));
    if (!d.LignesAbimees.empty()) ligne(Dire(kAbimees, {ListeDeLignes(d.LignesAbimees)}));
    if (!d.LignesIllisibles.empty()) ligne(Dire(kIllisibles, {ListeDeLignes(d.LignesIllisibles)}));
    // The three totals are shown only when above zero, so the report has no lines such as "Links
    // of a point to itself, dropped: 0."
    if (d.CodesInconnus > 0) ligne(Dire(kCodes, {Nombre(d.CodesInconnus)}));
    if (d.LiensSurSoi > 0) ligne(Dire(kSurSoi, {Nombre(d.LiensSurSoi)}));
    if (d.LiensDesaccordes > 0) ligne(Dire(kDesaccordes, {Nombre(d.LiensDesaccordes)}));
    // Added whatever the damage was, and kept last so that the report ends with what the user will
    // meet on saving.
    ligne(Dire(kEnregistrerAilleurs, {}));
    return out;
}

}  // namespace DocumentMessages
