#include "formats/FichierResultats.h"

#include "formats/ErreurFormat.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace zintara {

namespace {

void verifierCode(int code, int match)
{
    if (code < 0 || code > 3)
        throw ErreurFormat("résultat " + std::to_string(code) + " inconnu pour le match " + std::to_string(match + 1) +
                           " (0 à 3 attendu)");
}

std::int32_t lireLE(const std::uint8_t* p)
{
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

void ecrireLE(std::vector<std::uint8_t>& out, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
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
        const std::int32_t code = lireLE(octets.data() + 4 * m);
        verifierCode(code, m);
        r.codes[std::size_t(m)] = code;
    }
    for (std::size_t k = 0; k < r.centimes.size(); ++k)
        r.centimes[k] = lireLE(octets.data() + 4 * (NbMatchs + k));
    return r;
}

std::vector<std::uint8_t> ecrireResultats(const Resultats& resultats)
{
    std::vector<std::uint8_t> octets;
    octets.reserve(TailleRes);
    for (int m = 0; m < NbMatchs; ++m) {
        verifierCode(resultats.codes[std::size_t(m)], m);
        ecrireLE(octets, resultats.codes[std::size_t(m)]);
    }
    for (auto c : resultats.centimes)
        ecrireLE(octets, c);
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
