#include "Pronostics.h"
#include "TIntegerList.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace zintara;

namespace {
// Builds a forecast from 13 outcome strings such as "1", "1N2" (all Logique).
TPronostics depuis(const std::array<const char*, 13>& matchs)
{
    TPronostics p{};
    for (int m = 0; m < 13; ++m)
        for (const char* c = matchs[m]; *c; ++c)
            p[3 * m + (*c == '1' ? 0 : *c == 'N' ? 1 : 2)] = csLogique;
    return p;
}
} // namespace

TEST(Resume, IncompleteForecastHasNoTicketsAndNoKey)
{
    auto p = depuis({"1", "1N2", "2", "1", "1", "1", "1", "1", "1", "1", "1", "1", ""});
    auto r = resumer(p);
    EXPECT_EQ(r.NbBulletins, 0);
    EXPECT_EQ(r.prefixeCle, "");
    EXPECT_FALSE(r.reductible());
}

TEST(Resume, ThirteenSimplesAndThirteenTriples)
{
    auto simples = resumer(depuis({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(simples.NbBulletins, 1);
    EXPECT_FALSE(simples.reductible());
    EXPECT_EQ(textePlage(simples.signes[0]), "13");

    TPronostics tout{};
    tout.fill(csLogique);
    auto triples = resumer(tout);
    EXPECT_EQ(triples.NbBulletins, 1594323);
    EXPECT_EQ(triples.prefixeCle, "13T00D");
}

TEST(Resume, ClassRanges)
{
    TPronostics p{};
    for (int m = 0; m < 13; ++m)
        p[3 * m] = csLogique;
    p[0] = p[1] = p[2] = csSurprise;          // match 0: three Surprise outcomes
    p[3 * 1 + 1] = csPossible;                 // match 1: Logique "1" and Possible "N"
    auto r = resumer(p);
    EXPECT_EQ(r.classes[2], (Plage{1, 1}));   // Surprise
    EXPECT_EQ(r.classes[1], (Plage{0, 1}));   // Possible
    EXPECT_EQ(r.classes[0], (Plage{11, 12})); // Logique
    EXPECT_EQ(textePlage(r.signes[1]), "Entre 0 et 2");
    EXPECT_EQ(r.prefixeCle, "01T01D");
}

TEST(Code, TextAndKey)
{
    EXPECT_EQ(texteBulletin(0), "1111111111111");
    EXPECT_EQ(texteBulletin(1), "2111111111111");
    EXPECT_EQ(texteBulletin(33554432), "111111111111N");
    EXPECT_EQ(cleSysteme(5, 3, 12), "05T03D12");
}

TEST(IntegerList, StreamForm)
{
    TIntegerList vide;
    std::stringstream s;
    vide.SaveToStream(s);
    EXPECT_EQ(s.str(), std::string(4, '\0'));

    TIntegerList l;
    l.Add(7);
    l.Add(-2);
    l.LoadFromStream(s);
    EXPECT_EQ(l.Count(), 0);

    TIntegerList a;
    a.Add(1);
    a.Add(33554432);
    TIntegerList b;
    b.fromBytes(a.toBytes());
    EXPECT_EQ(a, b);

    auto tronque = a.toBytes();
    tronque.resize(9);
    EXPECT_THROW(b.fromBytes(tronque), ErreurLecture);
    EXPECT_EQ(b.Count(), 1); // what was read stays
}
