#pragma once
// What the "gains" command adds for a matchday in progress: results typed on
// the command line, the ranks still within reach and their odds while some
// matches are still to play, and the list of the winning tickets.

#include "Commandes.h"
#include "Gains.h"
#include "TIntegerList.h"
#include "formats/FichierResultats.h"

#include <QStringList>

namespace zintara::cli {

struct Analyse;

// --resultats, --pronostics and --poids (each with a value).
QStringList optionsJournee();

// GRILLES and RESULTATS.res, or GRILLES alone with --resultats.
void exigerFichiersGains(const Analyse& a);

// The results and payouts asked for: the .res file (second positional) with
// its codes replaced by --resultats when given; --resultats alone keeps the
// usual payouts.
Resultats resultatsDemandes(const Analyse& a);

bool resteAJouer(const CodesResultats& codes);

// The lines for matches still to play: per rank, how many tickets can still
// reach it and its probability, then the best rank still possible and what it
// takes. Odds follow the class weights of --pronostics (with --poids), or
// equal odds for every outcome without it. Returns Succes or Interrompu.
int ecrireJournee(const Analyse& a, const TIntegerList& jeu, const CodesResultats& codes, Contexte& ctx);

// The tickets with 10 or more right (on the matches played), best first,
// with their numbers in the list.
void ecrireGagnantes(QTextStream& s, const TIntegerList& jeu, const CodesResultats& codes);

} // namespace zintara::cli
