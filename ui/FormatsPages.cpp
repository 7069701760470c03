#include "FormatsPages.h"

#include "formats/FichierConditions.h"
#include "formats/FichierPronostics.h"

namespace zintara {

namespace {
std::span<const std::uint8_t> vue(const QByteArray& octets)
{
    return {reinterpret_cast<const std::uint8_t*>(octets.constData()), std::size_t(octets.size())};
}
QByteArray versQt(const std::vector<std::uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}
} // namespace

PronosticsLus decoderPro(const QByteArray& octets)
{
    const FichierPronostics f = lirePronostics(vue(octets));
    PronosticsLus lu;
    lu.classes = f.pronostics;
    if (f.equipes) {
        lu.equipes.emplace();
        for (int k = 0; k < NbEquipes; ++k)
            (*lu.equipes)[k] = QString::fromStdString((*f.equipes)[k]);
    }
    return lu;
}

QByteArray encoderPro(const TPronostics& p, const EquipesPage& equipes)
{
    NomsEquipes noms;
    for (int k = 0; k < NbEquipes; ++k)
        noms[k] = equipes[k].toStdString();
    return versQt(ecrirePronostics(p, noms));
}

TConditions decoderCdt(const QByteArray& octets) { return lireConditions(vue(octets)); }

QByteArray encoderCdt(const TConditions& c) { return versQt(ecrireConditions(c)); }

} // namespace zintara
