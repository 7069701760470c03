#pragma once
// The ".pro" and ".cdt" files as the pages see them: Qt bytes and texts over
// the engine's codecs. Errors are exceptions with a French message that says
// what is wrong (the caller names the file).

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "Conditions.h"
#include "Pronostics.h"

namespace zintara {

using EquipesPage = std::array<QString, 2 * NbMatchs>;

struct PronosticsLus {
    TPronostics classes{};
    std::optional<EquipesPage> equipes; // absent for the short layout
};

PronosticsLus decoderPro(const QByteArray& octets);
// Names are cut to their first 20 characters.
QByteArray encoderPro(const TPronostics& p, const EquipesPage& equipes);

// Values moved into each condition's range.
TConditions decoderCdt(const QByteArray& octets);
QByteArray encoderCdt(const TConditions& c);

} // namespace zintara
