// The season ledger: any bytes are read or refused with ErreurFormat, and
// what was read writes back to a text that reads the same rounds again.

#include "Harnais.h"

#include "Registre.h"
#include "formats/ErreurFormat.h"

#include <string_view>

using namespace zintara;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    const std::string_view texte(reinterpret_cast<const char*>(data), taille);
    std::vector<Manche> manches;
    try {
        manches = lireRegistre(texte);
    } catch (const ErreurFormat&) {
        return 0;
    }
    VERIFIER(lireRegistre(ecrireRegistre(manches)) == manches);
    const TotauxRegistre t = totaux(manches);
    VERIFIER(t.mise >= 0 && t.gains >= 0);
    VERIFIER(soldesCumules(manches).size() == manches.size());
    return 0;
}
