#include "formats/FichierResultats.h"

#include "Gains.h"
#include "TIntegerList.h"
#include "formats/ErreurFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace zintara {

namespace {

void verifierCode(int code, int match)
{
    if (code < 0 || code > ResultatAJouer)
        throw ErreurFormat("résultat " + std::to_string(code) + " inconnu pour le match " + std::to_string(match + 1) +
                           " (0 à 4 attendu)");
}

// "1 234,50": the amount as a French reader writes it, for messages.
std::string texteEuros(double euros)
{
    char brut[400];
    std::snprintf(brut, sizeof brut, "%.2f", euros);
    const std::string chiffres = brut;
    const auto point = chiffres.find('.');
    if (point == std::string::npos) // inf or nan
        return chiffres;
    const std::size_t debut = chiffres[0] == '-' ? 1 : 0;
    std::string texte = chiffres.substr(0, debut);
    for (std::size_t i = debut; i < point; ++i) {
        if (i > debut && (point - i) % 3 == 0)
            texte += ' ';
        texte += chiffres[i];
    }
    return texte + ',' + chiffres.substr(point + 1);
}

} // namespace

Resultats lireResultats(std::span<const std::uint8_t> octets)
{
    if (octets.size() != TailleRes)
        throw ErreurFormat("fichier de résultats de " + std::to_string(octets.size()) + " octets au lieu de " +
                           std::to_string(TailleRes));
    Resultats r;
    for (int m = 0; m < NbMatchs; ++m) {
        const std::int32_t code = lireEntierLE(octets.data() + 4 * m);
        verifierCode(code, m);
        r.codes[std::size_t(m)] = code;
    }
    for (std::size_t k = 0; k < r.centimes.size(); ++k)
        r.centimes[k] = lireEntierLE(octets.data() + 4 * (NbMatchs + k));
    return r;
}

std::vector<std::uint8_t> ecrireResultats(const Resultats& resultats)
{
    std::vector<std::uint8_t> octets;
    octets.reserve(TailleRes);
    for (int m = 0; m < NbMatchs; ++m) {
        verifierCode(resultats.codes[std::size_t(m)], m);
        ajouterEntierLE(octets, resultats.codes[std::size_t(m)]);
    }
    for (auto c : resultats.centimes)
        ajouterEntierLE(octets, c);
    return octets;
}

std::int32_t centimesDepuisEuros(double euros)
{
    const double centimes = std::round(euros * 100.0);
    if (!std::isfinite(centimes) || centimes > double(std::numeric_limits<std::int32_t>::max()) ||
        centimes < double(std::numeric_limits<std::int32_t>::min())) {
        const char* const limite = centimes < 0 ? "minimum enregistrable (-21 474 836,48 €)"
                                                : "maximum enregistrable (21 474 836,47 €)";
        throw ErreurFormat("le rapport de " + texteEuros(euros) + " € dépasse le " + limite);
    }
    return std::int32_t(centimes);
}

} // namespace zintara
