#pragma once
// The line under the reduction page that says what is played: the way of
// reducing, the tickets and their cost, and the guarantee as it truly holds
// (on the kept tickets only, when the conditions dropped some; none at all
// for the best chance). Before a run it names the way the next run applies.

#include <QString>

#include "TfrmOptionsReduction.h"

namespace zintara {

// Where the list shown comes from.
// Reprise: the list the last session left, put back at start.
enum class OrigineJeu { Aucune, Calcul, Fichier, Reprise };

struct EtatJeu {
    OrigineJeu origine = OrigineJeu::Aucune;
    // The way of the run that made the list, or, with no list, the way the
    // next run applies.
    FaconReduction facon = FaconReduction::Simple;
    // The way chosen in the options when it cannot apply to the mode (the
    // next run then applies `facon`); Simple otherwise.
    FaconReduction faconEcartee = FaconReduction::Simple;
    bool conditions = false; // the run was (or will be) a conditions run
    int nbGrilles = 0;
    int garantie = 12;       // asked of the run
    int budget = 100;        // tickets of a best-chance run to come
    int pireCas = -1;        // worst case of the list over the whole base; -1 unknown
    // The forecast, the conditions, the mode or the guarantee changed since
    // the run: what it promised no longer says anything of the list.
    bool perime = false;
};

struct LigneJeu {
    QString texte;
    // The same without the cost (which the page's total shows), for a line
    // too narrow for the whole text at its size.
    QString court;
    bool sansGarantie = false; // shown large, in gold
};

// The way's name as the page writes it: "réduction habituelle", "optimisée",
// "système orienté", "meilleures chances".
QString nomFacon(FaconReduction f);
// Whether a way can apply to a run of this mode.
bool faconPossible(FaconReduction f, bool conditions);
// Why it cannot, for the options dialog; empty when it can.
QString raisonFaconImpossible(FaconReduction f, bool conditions);

LigneJeu decrireJeu(const EtatJeu& e);
// The next run as `e` (with no list) describes it, in a few words:
// "réduction habituelle, garantie 12", "meilleures chances pour 100 grilles,
// sans garantie".
QString decrireProchainCalcul(const EtatJeu& e);

} // namespace zintara
