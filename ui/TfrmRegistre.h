#pragma once
// The season ledger window: the recorded rounds with their stake, winnings
// and running balance, the totals, the balance as a small plot, how often the
// current conditions would have kept the winning column, and the export as
// CSV.

#include <QDialog>

#include <vector>

#include "Registre.h"

class QLabel;
class QTableWidget;

namespace zintara {

class CourbeSolde;
class TfrmMain;

class TfrmRegistre : public QDialog {
    Q_OBJECT
public:
    TfrmRegistre(TfrmMain& main, QWidget* parent);

    // Reads the ledger again; a damaged one is reported and shown empty.
    void recharger();
    void exporter();

    const std::vector<Manche>& manches() const { return m_manches; }

private:
    void afficher();

    TfrmMain& m_main;
    std::vector<Manche> m_manches;
    QTableWidget* m_table = nullptr;
    QLabel* m_totaux = nullptr;
    QLabel* m_conditions = nullptr;
    CourbeSolde* m_courbe = nullptr;
};

} // namespace zintara
