#include "DossierDonnees.h"

#include <QStandardPaths>

namespace zintara {

// Qt puts AppConfigLocation under %LOCALAPPDATA% on Windows; settings belong
// to the roaming profile, %APPDATA%\Zintara.
QString dossierReglagesUtilisateur()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace zintara
