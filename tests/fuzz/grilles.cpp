// Ticket files in their three forms, and the ticket-list stream. The first
// byte picks the reader, the rest is the file. A list that was read holds
// only tickets, and reads back the same from each form it is written in.

#include "Harnais.h"

#include "TIntegerList.h"
#include "formats/ErreurFormat.h"
#include "formats/FichierGrilles.h"

#include <sstream>
#include <string_view>

using namespace zintara;

namespace {

constexpr FormeGrilles formes[] = {FormeGrilles::Binaire, FormeGrilles::Texte, FormeGrilles::PointVirgule};

// The stream and the byte reader of the ".jeu" form follow the same rules.
void flux(harnais::Octets o)
{
    TIntegerList depuisOctets, depuisFlux;
    bool echecOctets = false, echecFlux = false;
    try {
        depuisOctets.fromBytes(o);
    } catch (const ErreurLecture&) {
        echecOctets = true;
    }
    std::istringstream in(harnais::texte(o));
    try {
        depuisFlux.LoadFromStream(in);
    } catch (const ErreurLecture&) {
        echecFlux = true;
    }
    VERIFIER(echecOctets == echecFlux);
    VERIFIER(depuisOctets == depuisFlux);
    const bool complet = o.size() >= 4 && (lireEntierLE(o.data()) <= 0 ||
                                           (o.size() - 4) / 4 >= std::size_t(lireEntierLE(o.data())));
    VERIFIER(echecOctets == !complet);
    if (!complet)
        return;
    std::ostringstream out;
    depuisOctets.SaveToStream(out);
    TIntegerList relu;
    relu.fromBytes(depuisOctets.toBytes());
    VERIFIER(relu == depuisOctets);
    VERIFIER(out.str() == harnais::texte(depuisOctets.toBytes()));
}

// An accepted text file has a sign at each of its lines' sign positions:
// nothing else is ever played in its place.
bool signesSeulement(const std::string& texte, FormeGrilles forme)
{
    const std::size_t pas = forme == FormeGrilles::Texte ? 1 : 2;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string::npos)
            fin = texte.size();
        const std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + (texte.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
        if (ligne.find_first_not_of(" \t") == std::string::npos)
            continue;
        for (std::size_t j = 0; j < std::size_t(NbMatchs); ++j)
            if (std::string_view("12NnXx").find(ligne.at(pas * j)) == std::string_view::npos)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    if (taille == 0)
        return 0;
    const auto o = harnais::octets(data + 1, taille - 1);
    if (data[0] % 4 == 3) {
        flux(o);
        return 0;
    }
    const FormeGrilles forme = formes[data[0] % 4];
    TIntegerList lu;
    try {
        lu = lireGrilles(o, forme);
    } catch (const ErreurFormat&) {
        return 0;
    }
    for (int i = 0; i < lu.Count(); ++i)
        VERIFIER(codeValide(lu[i]));
    if (forme == FormeGrilles::Binaire)
        VERIFIER(o.size() >= 4 && lu.Count() == std::max(0, lireEntierLE(o.data())));
    else
        VERIFIER(signesSeulement(harnais::texte(o), forme));
    for (FormeGrilles autre : formes) {
        const auto ecrit = ecrireGrilles(lu, autre);
        VERIFIER(lireGrilles(ecrit, autre) == lu);
    }
    return 0;
}
