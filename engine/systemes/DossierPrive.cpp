#include "DossierPrive.h"

#include "plateforme/Emplacements.h"

namespace zintara {

DossierPrive::DossierPrive() : m_chemin(plateforme::creerDossierPrive("zintara-")) {}

DossierPrive::~DossierPrive() { plateforme::supprimerDossierEntier(m_chemin); }

} // namespace zintara
