#pragma once
// The screenshots of the matchday: the matchday window after the
// demonstration's calculation, then with its last three matches still to
// play, and the season ledger with four demonstration rounds, kept in a
// temporary folder (the player's ledger is never touched).

#include <QString>

namespace zintara {

class TfrmMain;

// Writes "12-journee.png", "13-journee-a-jouer.png" and "14-registre.png"
// into `dossier`, after a calculation on the winnings page; the results are
// as before on return. Returns the French message of a failure, or "".
QString capturesJournee(TfrmMain& main, const QString& dossier);

} // namespace zintara
