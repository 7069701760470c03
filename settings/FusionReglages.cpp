#include "FusionReglages.h"

#include "formats/Windows1252.h"

namespace zintara {

namespace {

// Names are bytes in the file's code page, as the store reads them.
QString texteDe(const QByteArray& octets)
{
    return QString::fromStdString(depuisWindows1252(octets.toStdString()));
}

QString sectionDe(const QByteArray& ligne)
{
    const QByteArray r = ligne.trimmed();
    if (r.size() < 2 || !r.startsWith('[') || !r.endsWith(']'))
        return {};
    return texteDe(r.mid(1, r.size() - 2));
}

} // namespace

void reporterChangements(const TzuIniFiles& lus, const TzuIniFiles& actuels, TzuIniFiles& disque)
{
    QString section;
    for (const QByteArray& ligne : actuels.Lines()) {
        const QString entete = sectionDe(ligne);
        if (!entete.isEmpty()) {
            section = entete;
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (section.isEmpty() || egal <= 0)
            continue;
        const QString cle = texteDe(ligne.left(egal).trimmed());
        if (cle.isEmpty())
            continue;
        // The store answers with the first line of a key, as every reader does.
        const QString valeur = actuels.ReadString(section, cle, {});
        if (valeur != lus.ReadString(section, cle, {}))
            disque.WriteString(section, cle, valeur);
    }
}

} // namespace zintara
