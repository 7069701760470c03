#pragma once
// The options of the reduction page that change its result: the way of
// reducing (plain, optimising pass, turned system, best chance without
// guarantee), the pass's time, the budget in tickets and the class weights
// behind the odds. Read from and written to the settings.

#include <QDialog>

#include "Chances.h"

class QButtonGroup;
class QComboBox;
class QKeyEvent;
class QSpinBox;

namespace zintara {

class TzuIniFiles;

// The ways, as stored under Reduire_Facon.
enum class FaconReduction { Simple = 0, Optimisee = 1, Orientee = 2, MeilleuresChances = 3 };

struct OptionsReduction {
    FaconReduction facon = FaconReduction::Simple;
    int secondes = 10; // 2, 10 or 60
    int budget = 100;  // tickets of the best-chance way
    PoidsClasses poids;

    static OptionsReduction lire(const TzuIniFiles& ini);
    void ecrire(TzuIniFiles& ini) const;
};

class TfrmOptionsReduction : public QDialog {
    Q_OBJECT
public:
    // `modeConditions`: the mode the next run uses; the ways it rules out are
    // disabled, with the reason.
    TfrmOptionsReduction(QWidget* parent, const OptionsReduction& options, bool modeConditions);
    OptionsReduction options() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void creerDetail(int k, const QString& texte, bool ecartee);

    QButtonGroup* m_facons = nullptr;
    QComboBox* m_secondes = nullptr;
    QSpinBox* m_budget = nullptr;
    QSpinBox* m_poids[3] = {};
};

} // namespace zintara
