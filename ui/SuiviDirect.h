#pragma once
// The figures of the matches still to play (Journee.h), counted away from the
// interface thread as the results are entered and handed back as the text
// the matchday window shows. Each request supersedes the previous ones: a
// count still running is told to stop, and only the newest request's text is
// ever delivered.

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include "Chances.h"
#include "Gains.h"
#include "TIntegerList.h"

namespace zintara {

struct EtatJournee;

// The figures as lines: per rank 13 to 10 the tickets that can still reach it
// and its probability, the best rank still possible, the probability of
// winning anything, and what it takes when the engine lists it.
QString texteDirect(const EtatJournee& etat);

class SuiviDirect : public QObject {
    Q_OBJECT
public:
    explicit SuiviDirect(QObject* parent = nullptr);
    // Stops the running count and waits for it: nothing arrives after.
    ~SuiviDirect() override;

    // The open matches weigh their outcomes by the forecast's class weights,
    // as the odds line does; when the forecast plays nothing on an open match,
    // every outcome of every open match counts the same, and the text says so.
    void demander(const TIntegerList& grilles, const CodesResultats& resultats, const TPronostics& pronostics,
                  const PoidsClasses& poids);
    // Forgets the running count (nothing of it will be delivered).
    void abandonner();
    // Waits until the newest request's answer has been delivered.
    void attendre();

Q_SIGNALS:
    // The figures, or the engine's French message when it refused them.
    void resultat(const QString& texte);

private:
    QThreadPool m_pool;
    std::shared_ptr<std::atomic<int>> m_numero = std::make_shared<std::atomic<int>>(0);
};

} // namespace zintara
