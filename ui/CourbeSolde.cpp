#include "CourbeSolde.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "DessinFenetres.h"

namespace zintara {

CourbeSolde::CourbeSolde(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("courbeSolde"));
}

void CourbeSolde::afficher(const std::vector<std::int64_t>& soldes)
{
    m_soldes = soldes;
    // Zero always in sight, so the player sees at once whether he is ahead.
    m_min = 0;
    m_max = 0;
    for (std::int64_t s : soldes) {
        m_min = std::min(m_min, double(s));
        m_max = std::max(m_max, double(s));
    }
    if (m_max == m_min)
        m_max = m_min + 100;
    update();
}

QRectF CourbeSolde::zone() const
{
    return QRectF(rect()).adjusted(6, 8, -6, -8);
}

double CourbeSolde::yDe(double centimes) const
{
    const QRectF z = zone();
    return z.bottom() - (centimes - m_min) / (m_max - m_min) * z.height();
}

QPointF CourbeSolde::point(std::size_t i) const
{
    const QRectF z = zone();
    const double pas = m_soldes.size() > 1 ? z.width() / double(m_soldes.size() - 1) : 0;
    const double x = m_soldes.size() > 1 ? z.left() + pas * double(i) : z.center().x();
    return {x, yDe(double(m_soldes[i]))};
}

void CourbeSolde::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), couleurFond);
    p.setPen(QPen(couleurTrait, 1));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF z = zone();
    p.setPen(QPen(couleurOr, 1, Qt::DashLine));
    p.drawLine(QPointF(z.left(), yDe(0)), QPointF(z.right(), yDe(0)));
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    if (m_soldes.empty()) {
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Aucune journée inscrite"));
        return;
    }
    QPainterPath chemin(point(0));
    for (std::size_t i = 1; i < m_soldes.size(); ++i)
        chemin.lineTo(point(i));
    p.setPen(QPen(couleurClair, 2));
    p.drawPath(chemin);
    p.setBrush(couleurClair);
    for (std::size_t i = 0; i < m_soldes.size(); ++i)
        p.drawEllipse(point(i), 2.5, 2.5);
    const QString fin = QLocale().toString(double(m_soldes.back()) / 100.0, 'f', 2) + QStringLiteral(" €");
    p.setPen(m_soldes.back() < 0 ? couleurAlerte : couleurOr);
    p.drawText(z.adjusted(0, -6, 0, 0), Qt::AlignLeft | Qt::AlignTop, fin);
}

} // namespace zintara
