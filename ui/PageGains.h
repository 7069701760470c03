#pragma once
// Page 3: the winnings. The result of each of the 13 matches ("?" while it is
// still to play), the payout of each prize level, the count of the final
// tickets with 10 to 13 correct and what they win, and the results files
// (".res"). The matchday window (TfrmJournee) shows the rest: the results
// typed as one line, the teams, the winning tickets, the conditions held
// against the result and the season ledger.

#include <QWidget>

#include <array>
#include <optional>

#include "Gains.h"
#include "GrillesGagnantes.h"

class QLabel;
class QRadioButton;

namespace zintara {

class TfrmJournee;
class TfrmMain;
class TMoneyEdit;
class TzuButton;

// What the last calculation found, kept until the next one or the reset.
struct CalculGains {
    CodesResultats codes{};
    std::array<double, 4> rapports{};
    Gains gains;
    DetailGains detail;
    int grilles = 0;
};

class PageGains : public QWidget {
    Q_OBJECT
public:
    PageGains(TfrmMain& main, QWidget* parent);

    // Checks result `code` (0 "1", 1 "N", 2 "2", 3 "G", 4 "?") on every match.
    void cocherTous(int code);
    // Checks result `code` on match m.
    void cocher(int m, int code);
    void pgGainsBtnGoButtonClick();
    void pgGainsBtnNouveauButtonClick();
    void pgGainsBtnOuvrirButtonClick();
    // Loads a ".res" file named by the caller (the command line); a bad file
    // is reported, changes nothing and gives false.
    bool ouvrirFichier(const QString& chemin);
    void pgGainsBtnEnregistrerButtonClick();

    // The checked result of every match (ResultatAJouer for "?").
    CodesResultats codes() const;
    std::array<double, 4> rapports() const;
    void changerRapports(const std::array<double, 4>& euros);
    const std::optional<CalculGains>& dernierCalcul() const { return m_calcul; }

    // The matchday window, created at first use.
    TfrmJournee& journee();

Q_SIGNALS:
    // A result changed (clicked, typed, loaded or reset).
    void resultatsChanges();
    // A calculation or the reset changed the figures.
    void calculChange();
    // The final ticket list changed (a run, a file opened): what depends on
    // it is out of date, the last calculation's figures stay as they are.
    void jeuChange();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The parts of the page, from the left.
    void creerLignes();
    void creerRemplissage();
    void creerRapportsEtComptes();
    void creerCommandes();
    void creerLienJournee();
    // The reset is offered whenever it would change something.
    void majNouveau();
    void afficherNombre(std::size_t k, std::int32_t n);
    // The teams of each match in the tooltip of its row.
    void majEquipes();

    TfrmMain& m_main;
    std::array<TMoneyEdit*, 4> m_rapports{};
    std::array<QLabel*, 4> m_lblGrilles{};
    std::array<QLabel*, 4> m_lblMotGrilles{};
    std::array<QRadioButton*, NbMatchs> m_aJouer{};
    std::array<QWidget*, NbMatchs> m_lignes{};
    QLabel* m_lblGains = nullptr;
    TzuButton* m_btnNouveau = nullptr;
    std::optional<CalculGains> m_calcul;
    TfrmJournee* m_journee = nullptr;
};

} // namespace zintara
