#include "DossierDonnees.h"

#include <QStandardPaths>

namespace zintara {

QString dossierReglagesUtilisateur()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

} // namespace zintara
