#include "document/DocumentMessages.h"

#include "app/Globals.h"
#include "framework/core/Text.h"

namespace DocumentMessages {

namespace {

bool Is(std::string_view language) { return fw::SameText(Globals::LangueCompilation, language); }

std::string Pick(std::string_view french, std::string_view english) {
    return std::string(Is("french") ? french : english);
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string ImageIntrouvable(std::string_view path) {
    const std::string p(path);
    if (Is("french")) return "Image " + p + " introuvable";
    if (Is("spanish")) return "Imagen " + p + " no trouvada ";
    if (Is("cymraeg")) return "Lliun " + p + " not found";
    return "Picture " + p + " not found";
}

std::string FichierIllisible(std::string_view name) {
    return Pick("Le fichier ", "The file ") + Quoted(name) + Pick(" ne peut pas être lu.", " cannot be read.");
}

std::string PasUnDocument(std::string_view name) {
    return Pick("Le fichier ", "The file ") + Quoted(name) +
           Pick(" n'est pas un document Velmoran.", " is not a Velmoran document.");
}

std::string DocumentTropGrand(std::string_view name) {
    return Pick("Le document ", "The document ") + Quoted(name) +
           Pick(" est trop grand pour être ouvert.", " is too large to be opened.");
}

std::string PasUneImage(std::string_view name) {
    return Pick("Le fichier ", "The file ") + Quoted(name) + Pick(" n'est pas une image.", " is not a picture.");
}

std::string EtatIntrouvable() {
    return Pick("L'état du document à afficher est introuvable.", "The state of the document to show cannot be found.");
}

}  // namespace DocumentMessages
