/*
 * Counts the chances of the open matches on one worker thread and turns them into the text shown
 * to the player. A request takes the next number from a shared counter, and its task carries that
 * number along. The task compares the two before counting, hands them to the engine through the
 * watcher, and compares once more in the interface thread before the signal. Raising the counter
 * is therefore enough to drop a count that runs or waits.
 */
#include "SuiviDirect.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include "Journee.h"
#include "VeilleNumero.h"

namespace zintara {

namespace {

// Takes a probability from 0 to 1: in a French locale 0.1234 reads "12,3 %", and 0.0004 reads "<
// 0,1 %" instead of a zero.
QString pourcent(double p)
{
    const QLocale locale;
    // A chance that rounds to 0,0 % is still a chance.
    if (p > 0 && p < 0.0005)
        return QStringLiteral("< ") + locale.toString(0.1, 'f', 1) + QStringLiteral(" %");
    return locale.toString(100.0 * p, 'f', 1) + QStringLiteral(" %");
}

QString grilles(std::int32_t n)
{
    return QString::number(n) + (n > 1 ? QStringLiteral(" grilles") : QStringLiteral(" grille"));
}

} // namespace

QString texteDirect(const EtatJournee& etat)
{
    QStringList lignes{QStringLiteral("Rang · grilles en lice · chance")};
    // Element k stands for rank 10 + k, so counting down from 3 lists rank 13 first and rank 10
    // last.
    for (int k = 3; k >= 0; --k) {
        const std::int32_t n = etat.possibles[std::size_t(k)];
        lignes << QStringLiteral("Rang %1 · %2 · %3")
                      .arg(10 + k)
                      .arg(n > 0 ? grilles(n) : QStringLiteral("aucune"))
                      .arg(pourcent(etat.probabilites[std::size_t(k)]));
    }
    lignes << (etat.meilleurPossible >= 10
                   ? QStringLiteral("Meilleur rang encore possible : %1").arg(etat.meilleurPossible)
                   : QStringLiteral("Plus aucun rang possible (au mieux %1 bons)").arg(etat.meilleurPossible));
    lignes << QStringLiteral("Gagner quelque chose : ") + pourcent(etat.probabiliteGagner);
    const QString issues = QString::fromStdString(texteIssues(etat));
    if (!issues.isEmpty())
        lignes << issues;
    return lignes.join(QLatin1Char('\n'));
}

SuiviDirect::SuiviDirect(QObject* parent) : QObject(parent)
{
    // One worker: a request waiting behind a stale count starts as soon as
    // that count has seen it is stale.
    m_pool.setMaxThreadCount(1);
}

SuiviDirect::~SuiviDirect()
{
    // Raising the number first lets a running count see that it is stale, so the wait need not
    // last until its normal end. The wait itself is needed because the task uses this object.
    ++*m_numero;
    m_pool.waitForDone();
}

void SuiviDirect::abandonner()
{
    ++*m_numero;
}

void SuiviDirect::demander(const TIntegerList& grilles, const CodesResultats& resultats,
                           const TPronostics& pronostics, const PoidsClasses& poids)
{
    bool egales = false;
    for (int m = 0; m < NbMatchs; ++m)
        egales = egales || (resultats[std::size_t(m)] == ResultatAJouer && masqueSignes(pronostics, m) == 0);
    const ProbabilitesSignes probabilites = egales ? probabilitesEgales() : probabilitesSignes(pronostics, poids);
    const int moi = ++*m_numero;
    // The task and the queued delivery each hold a share of the counter, and the forecast is
    // captured as ready probabilities, so neither reads the caller's data later.
    auto numero = m_numero;
    m_pool.start([this, numero, moi, grilles, resultats, probabilites, egales] {
        VeilleNumero veille(numero, moi);
        if (veille.annulation())
            return;
        QString texte;
        try {
            const std::optional<EtatJournee> etat = suivreJournee(grilles, resultats, probabilites, veille);
            if (!etat)
                return;
            texte = texteDirect(*etat);
            if (egales)
                texte += QStringLiteral("\n(pronostic incomplet : 1, N et 2 à chances égales)");
        } catch (const std::exception& e) {
            texte = QString::fromUtf8(e.what());
        }
        // Delivered in the interface thread; dropped if a newer request was
        // made meanwhile (or, by Qt, if this object is gone).
        QMetaObject::invokeMethod(
            this,
            [this, numero, moi, texte] {
                if (numero->load() == moi)
                    Q_EMIT resultat(texte);
            },
            Qt::QueuedConnection);
    });
}

void SuiviDirect::attendre()
{
    // The end of the task only queues its answer. Sending the posted calls here delivers it before
    // returning, without going back to the event loop.
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

} // namespace zintara
