#include "formats/FichierPronostics.h"

#include "formats/ErreurFormat.h"
#include "formats/Windows1252.h"

namespace zintara {

namespace {

constexpr const char* nomsSignes[NbSignes] = {"1", "N", "2"};

void verifierClasse(std::uint8_t classe, std::size_t element)
{
    if (classe > csSurprise)
        throw ErreurFormat("classe " + std::to_string(classe) + " inconnue pour le match " +
                           std::to_string(element / NbSignes + 1) + ", signe \"" + nomsSignes[element % NbSignes] +
                           "\" (octet " + std::to_string(element) + ", 0 à 3 attendu)");
}

} // namespace

FichierPronostics lirePronostics(std::span<const std::uint8_t> octets)
{
    if (octets.size() != TailleProCourte && octets.size() < TaillePro)
        throw ErreurFormat("fichier de pronostics trop court : " + std::to_string(octets.size()) + " octets au lieu de " +
                           std::to_string(TaillePro) + " (ou " + std::to_string(TailleProCourte) + ")");
    FichierPronostics f;
    for (std::size_t i = 0; i < f.pronostics.size(); ++i) {
        verifierClasse(octets[i], i);
        f.pronostics[i] = octets[i];
    }
    if (octets.size() == TailleProCourte)
        return f;
    NomsEquipes noms;
    for (std::size_t k = 0; k < noms.size(); ++k) {
        const auto* case_ = octets.data() + TailleProCourte + 21 * k;
        const std::size_t longueur = std::min<std::size_t>(case_[0], LongueurNomEquipe);
        noms[k] = depuisWindows1252({reinterpret_cast<const char*>(case_ + 1), longueur});
    }
    f.equipes = std::move(noms);
    return f;
}

std::vector<std::uint8_t> ecrirePronostics(const TPronostics& pronostics, const NomsEquipes& equipes)
{
    std::vector<std::uint8_t> octets(TaillePro, 0);
    for (std::size_t i = 0; i < pronostics.size(); ++i) {
        verifierClasse(pronostics[i], i);
        octets[i] = pronostics[i];
    }
    for (std::size_t k = 0; k < equipes.size(); ++k) {
        // Cut by characters first: one UTF-8 character is one code-page byte.
        const std::string nom = versWindows1252(debutUtf8(equipes[k], LongueurNomEquipe));
        auto* case_ = octets.data() + TailleProCourte + 21 * k;
        case_[0] = std::uint8_t(nom.size());
        std::copy(nom.begin(), nom.end(), case_ + 1);
    }
    return octets;
}

} // namespace zintara
