/*
 * Splits names and creates uniquely named files on top of the per-system calls: the root length
 * and separators decide where a folder part ends, and ouvrir's exclusive creation decides whether
 * a random name was free.
 */
#include "Fichiers.h"

#include "Racine.h"

#include <cerrno>
#include <random>

namespace zintara::plateforme {

std::string dossierDe(const std::string& nom)
{
    const std::size_t racine = detail::longueurRacine(nom);
    std::size_t barre = std::string::npos;
    for (std::size_t i = nom.size(); i > 0; --i) {
        if (estSeparateur(nom[i - 1])) {
            barre = i - 1;
            break;
        }
    }
    // With a root of 1, "/a" has its last separator at 0 and gives "/"; "x/a" gives "x".
    if (barre == std::string::npos || barre < racine)
        return racine > 0 ? nom.substr(0, racine) : std::string(".");
    return nom.substr(0, barre);
}

int creerFichierUnique(const std::string& prefixe, std::string& nom, Droits droits)
{
    static const char lettres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    std::uniform_int_distribution<int> tirage(0, 35);
    for (int essai = 0; essai < 100; ++essai) {
        nom = prefixe;
        for (int k = 0; k < 8; ++k)
            nom += lettres[tirage(source)];
        const int fd = ouvrir(nom, Ouverture::Creation, droits);
        // Only a name already taken leads to another draw.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace zintara::plateforme
