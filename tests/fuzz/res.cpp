// Results files: 68 bytes with 13 codes in 0..4 (4: a match still to play)
// are read, anything else is refused, and what was read writes back byte for byte.

#include "Harnais.h"

#include "TIntegerList.h"
#include "formats/ErreurFormat.h"
#include "formats/FichierResultats.h"

#include <algorithm>

using namespace zintara;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    bool valide = taille == TailleRes;
    for (std::size_t j = 0; valide && j < NbMatchs; ++j)
        valide = lireEntierLE(data + 4 * j) >= 0 && lireEntierLE(data + 4 * j) <= 4;
    Resultats r;
    try {
        r = lireResultats(harnais::octets(data, taille));
    } catch (const ErreurFormat&) {
        VERIFIER(!valide);
        return 0;
    }
    VERIFIER(valide);
    for (std::size_t k = 0; k < r.centimes.size(); ++k)
        VERIFIER(r.centimes[k] == lireEntierLE(data + 4 * (NbMatchs + k)));
    const auto ecrit = ecrireResultats(r);
    VERIFIER(ecrit.size() == taille && std::equal(ecrit.begin(), ecrit.end(), data));
    return 0;
}
