#include "DecompteDirect.h"

#include <QCoreApplication>

#include "VeilleNumero.h"

namespace zintara {

DecompteDirect::DecompteDirect(QObject* parent) : QObject(parent)
{
    // One worker: a request waiting behind a stale count starts as soon as
    // that count has seen it is stale.
    m_pool.setMaxThreadCount(1);
}

DecompteDirect::~DecompteDirect()
{
    ++*m_numero;
    m_pool.waitForDone();
}

void DecompteDirect::demander(const TPronostics& pronostics, const TConditions& conditions)
{
    const int moi = ++*m_numero;
    auto numero = m_numero;
    m_pool.start([this, numero, moi, pronostics, conditions] {
        const VeilleNumero veille(numero, moi);
        if (veille.annulation())
            return;
        const auto d = decompterConditions(pronostics, conditions, veille);
        if (!d)
            return;
        // Delivered in the interface thread; dropped if a newer request was
        // made meanwhile (or, by Qt, if this object is gone).
        QMetaObject::invokeMethod(
            this,
            [this, numero, moi, d = *d] {
                if (numero->load() == moi)
                    Q_EMIT resultat(d);
            },
            Qt::QueuedConnection);
    });
}

void DecompteDirect::attendre()
{
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

} // namespace zintara
