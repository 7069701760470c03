#pragma once
// The season ledger: one line per recorded round (date, forecast, tickets,
// stake, counts per rank, winnings, result), its totals, the running balance,
// and how often given conditions would have kept the winning column.
//
// Stored as CSV text (UTF-8, ";" between fields, a header line, amounts in
// euros with a decimal comma), so that the file itself opens in a
// spreadsheet:
//   date;nom;grilles;mise;rang10;rang11;rang12;rang13;gains;resultat;pronostic
// `resultat` is 13 characters among 1 N 2 G ?, `pronostic` the 39 classes of
// the forecast (0 to 3, match by match, outcomes 1 N 2).

#include "Conditions.h"
#include "Pronostics.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zintara {

// Half a euro a ticket.
constexpr std::int64_t CentimesParGrille = 50;

struct Manche {
    std::string date; // as the player's calendar gives it, e.g. "2027-01-04"
    std::string nom;  // the forecast's name or its first match; no ";" nor line break
    std::int64_t grilles = 0;
    std::array<std::int64_t, 4> rangs{}; // tickets with 10, 11, 12, 13 right
    std::int64_t gainsCentimes = 0;
    std::string resultat = "?????????????";
    TPronostics pronostics{};

    std::int64_t miseCentimes() const { return grilles * CentimesParGrille; }
    bool operator==(const Manche&) const = default;
};

struct TotauxRegistre {
    std::int64_t mise = 0;  // hundredths of a euro
    std::int64_t gains = 0;
    std::int64_t solde() const { return gains - mise; }
};

TotauxRegistre totaux(const std::vector<Manche>& manches);
// The balance after each round, in hundredths of a euro.
std::vector<std::int64_t> soldesCumules(const std::vector<Manche>& manches);

// Of the rounds whose result is 13 signs 1, N or 2 (`mesurees`), those whose
// winning column lies inside their forecast and meets `conditions`.
struct ColonnesGardees {
    int mesurees = 0;
    int gardees = 0;
};
ColonnesGardees colonnesGardees(const std::vector<Manche>& manches, const TConditions& conditions);

// A ";" or a line break in a name or a date would split the line: they
// become blanks.
std::string nomPourRegistre(std::string_view nom);

// Throws ErreurFormat for a round the reader would refuse.
std::string ecrireRegistre(const std::vector<Manche>& manches);
// Throws ErreurFormat naming the line and the field at fault (counts above
// 100 000 000 tickets and amounts above 10 000 000 000 euros are refused, so
// that no sum overflows); an empty text is an empty ledger.
std::vector<Manche> lireRegistre(std::string_view texte);

} // namespace zintara
