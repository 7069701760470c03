#pragma once
// The season ledger on disk: "registre.csv" in the user's data folder for the
// program (the folder ZINTARA_DONNEES names, for tests), read whole and
// replaced whole on each change, so a failed write leaves the previous ledger
// as it was.

#include <QString>

#include <vector>

#include "Registre.h"

namespace zintara {

class PageGains;
class TfrmMain;

QString cheminRegistre();

// An absent file is an empty ledger. Throws ErreurFichier naming the file
// when it cannot be read or does not follow the layout.
std::vector<Manche> lireRegistreSaison(const QString& chemin);
// Replaces the file with `manches`; throws ErreurFichier on failure.
void enregistrerRegistreSaison(const QString& chemin, const std::vector<Manche>& manches);

// The round of the page's last calculation, dated today. Empty (grilles 0)
// when nothing has been calculated.
Manche mancheDuCalcul(TfrmMain& main, const PageGains& page);

} // namespace zintara
