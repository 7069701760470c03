#include "formats/FichierConditions.h"

#include "formats/ErreurFormat.h"

#include <string>

namespace zintara {

TConditions lireConditions(std::span<const std::uint8_t> octets)
{
    if (octets.size() < TailleCdt)
        throw ErreurFormat("fichier de conditions trop court : " + std::to_string(octets.size()) + " octets au lieu de " +
                           std::to_string(TailleCdt));
    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[std::size_t(k)] = std::uint8_t(dansLimites(k, octets[std::size_t(k)]));
    return c;
}

std::vector<std::uint8_t> ecrireConditions(const TConditions& conditions)
{
    return {conditions.begin(), conditions.end()};
}

} // namespace zintara
