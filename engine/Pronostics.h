#pragma once
// The forecast, its per-match masks and kinds, the forecast summary and the
// 32-bit ticket code. Plain data and pure functions.

#include <array>
#include <cstdint>
#include <string>

namespace zintara {

constexpr int NbMatchs = 13;
constexpr int NbSignes = 3; // "1", "N", "2" in that order

enum TClasseSigne : std::uint8_t { csExclu = 0, csLogique = 1, csPossible = 2, csSurprise = 3 };

// Element 3*match + outcome holds the class (0..3) of that outcome.
using TPronostics = std::array<std::uint8_t, NbMatchs * NbSignes>;

// Two bits per match j: bit 2j = "2", bit 2j+1 = "N", both clear = "1".
using CodeBulletin = std::int32_t;

// Played outcomes of a match as bits 1 ("1"), 2 ("N"), 4 ("2").
std::uint8_t masqueSignes(const TPronostics& p, int match);
std::array<std::uint8_t, NbMatchs> masques(const TPronostics& p);

// 0 for an empty mask, else 1 (simple), 2 (double) or 3 (triple).
int genreMasque(std::uint8_t masque);

// Played outcomes in the order 1, N, 2: "1", "N", "1N", "2", "12", "N2", "1N2"; "" for 0.
const char* chaineSignes(std::uint8_t masque);

// Outcome index 0 ("1"), 1 ("N") or 2 ("2") of a ticket on one match.
inline int signeDe(CodeBulletin code, int match)
{
    if (code & (1 << (2 * match)))
        return 2;
    if (code & (1 << (2 * match + 1)))
        return 1;
    return 0;
}

inline CodeBulletin avecSigne(CodeBulletin code, int match, int signe)
{
    code &= ~(3 << (2 * match));
    if (signe == 2)
        code |= 1 << (2 * match);
    else if (signe == 1)
        code |= 1 << (2 * match + 1);
    return code;
}

// Thirteen characters "1", "N" or "2".
std::string texteBulletin(CodeBulletin code);

struct Plage {
    int min = 0;
    int max = 0;
    bool operator==(const Plage&) const = default;
};

struct ResumePronostics {
    int NbSimples = 0;
    int NbDoubles = 0;
    int NbTriples = 0;
    std::int32_t NbBulletins = 0;   // 0 when a match has nothing played
    std::string prefixeCle;        // "%.2dT%.2dD" or "" when incomplete
    std::array<Plage, 3> signes{};  // "1", "N", "2"
    std::array<Plage, 3> classes{}; // Logique, Possible, Surprise

    bool complet() const { return NbSimples + NbDoubles + NbTriples == NbMatchs; }
    bool reductible() const { return NbBulletins > 1; }
};

ResumePronostics resumer(const TPronostics& p);

// "min" when min == max, else "Entre min et max".
std::string textePlage(const Plage& plage);

// "%.2dT%.2dD%d": triples, doubles, guarantee.
std::string cleSysteme(int triples, int doubles, int garantie);

} // namespace zintara
