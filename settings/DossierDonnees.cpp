#include "DossierDonnees.h"

#include <QDir>
#include <QFileInfo>

#include "systemes/Systemes.h"

namespace zintara {

namespace {

QString avecBarre(QString d)
{
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

bool tientArchive(const QString& dossier)
{
    return QFileInfo::exists(dossier + QLatin1String(NomArchiveSystemes));
}

} // namespace

QString dossierDonnees(const QString& dossierProgramme)
{
    const QString programme = avecBarre(dossierProgramme);
    if (tientArchive(programme))
        return programme;
    const QString relatif = avecBarre(QDir::cleanPath(programme + QStringLiteral(ZINTARA_DONNEES_RELATIF)));
    if (tientArchive(relatif))
        return relatif;
    const QString absolu = avecBarre(QStringLiteral(ZINTARA_DONNEES_ABSOLU));
    if (tientArchive(absolu))
        return absolu;
    return programme;
}

bool estInstalle(const QString& dossierProgramme)
{
    const QString programme = avecBarre(dossierProgramme);
    return dossierDonnees(programme) != programme
           || QFileInfo::exists(programme + QLatin1String(NomDesinstalleur));
}

bool donneesAPart()
{
    return QStringLiteral(ZINTARA_DONNEES_RELATIF) != QLatin1String(".");
}

} // namespace zintara
