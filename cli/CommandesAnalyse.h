#pragma once
// "gains … --analyse PRO [--conditions CDT]": the conditions of a forecast
// held against the entered result.

#include "Gains.h"
#include "TIntegerList.h"

#include <QStringList>

namespace zintara::cli {

struct Analyse;

// The options it adds to "gains".
QStringList optionsAnalyse();

// The lines of the analysis when --analyse is given, none otherwise. The
// command asks for them before printing anything, so a bad forecast or
// conditions file stops it with nothing printed.
QStringList lignesAnalyseDemandee(const Analyse& a, const TIntegerList& jeu, const CodesResultats& resultats);

} // namespace zintara::cli
