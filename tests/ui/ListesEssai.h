#pragma once
// Ticket lists for the window tests: ticket k has its own sign pattern, so a
// ticket shown or printed in the wrong place is seen.

#include "Pronostics.h"
#include "TIntegerList.h"

namespace zintara::test {

inline CodeBulletin ticket(int k)
{
    CodeBulletin c = 0;
    for (int j = 0; j < 13; ++j)
        c = avecSigne(c, j, (k + j * (k % 3 + 1)) % 3);
    return c;
}

inline TIntegerList liste(int n)
{
    TIntegerList l;
    for (int k = 0; k < n; ++k)
        l.Add(ticket(k));
    return l;
}

} // namespace zintara::test
