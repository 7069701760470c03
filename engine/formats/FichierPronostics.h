#pragma once
// Forecast files (".pro"). Full layout, 585 bytes, always written: the 39
// class bytes (element 3*match + outcome), then 26 slots of 21 bytes, one per
// team (team 2m+1 home and 2m+2 away of match m): a length byte 0..20 and the
// name in Windows-1252. Short layout, 39 bytes, only read: the class bytes
// alone, the team names are left as they are.

#include "Pronostics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zintara {

constexpr int NbEquipes = 26;
constexpr std::size_t TailleProCourte = 39;
constexpr std::size_t TaillePro = 39 + NbEquipes * 21;
constexpr std::size_t LongueurNomEquipe = 20;

using NomsEquipes = std::array<std::string, NbEquipes>; // UTF-8

struct FichierPronostics {
    TPronostics pronostics{};
    std::optional<NomsEquipes> equipes; // absent for the short layout
};

// A file of exactly 39 bytes is the short layout; any other must hold at least
// 585 bytes (what follows is ignored). Throws ErreurFormat for a shorter file
// or a class byte above 3; nothing is returned then. A length byte above 20
// reads 20 characters.
FichierPronostics lirePronostics(std::span<const std::uint8_t> octets);

// The 585-byte record. Names are cut to their first 20 characters; a
// character with no Windows-1252 form becomes "?"; the unused bytes of a slot
// are zero. Throws ErreurFormat for a class above 3.
std::vector<std::uint8_t> ecrirePronostics(const TPronostics& pronostics, const NomsEquipes& equipes);

} // namespace zintara
