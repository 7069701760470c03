#include "Catalogue.h"

#include <QFile>

namespace zintara {

namespace {
QByteArray lireRessource(const QString& nom)
{
    QFile f(nom);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

QByteArray texteCatalogue()
{
    return lireRessource(QStringLiteral(":/SYSTEMES"));
}

QByteArray texteBornes()
{
    return lireRessource(QStringLiteral(":/systemes/bornes.tsv"));
}

} // namespace zintara
