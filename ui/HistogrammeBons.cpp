#include "HistogrammeBons.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

#include "DessinFenetres.h"

namespace zintara {

HistogrammeBons::HistogrammeBons(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("histogrammeBons"));
}

void HistogrammeBons::afficher(const std::array<int, 14>& repartition)
{
    m_repartition = repartition;
    update();
}

QRect HistogrammeBons::zone() const
{
    // Room under the bars for the numbers 0 to 13.
    return rect().adjusted(2, 4, -2, -14);
}

QRect HistogrammeBons::barre(int k) const
{
    const QRect z = zone();
    const int plus = std::max(1, *std::max_element(m_repartition.begin(), m_repartition.end()));
    const double largeur = z.width() / 14.0;
    const int h = m_repartition[std::size_t(k)] == 0 ? 0 : std::max(1, int(z.height() * double(m_repartition[std::size_t(k)]) / plus + 0.5));
    const int x0 = z.left() + int(k * largeur + 1);
    const int x1 = z.left() + int((k + 1) * largeur - 1);
    return QRect(x0, z.bottom() + 1 - h, std::max(1, x1 - x0), h);
}

void HistogrammeBons::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect z = zone();
    p.setPen(QPen(couleurTrait, 1));
    p.drawLine(z.bottomLeft() + QPoint(0, 1), z.bottomRight() + QPoint(0, 1));
    QFont f = font();
    f.setPointSize(6);
    p.setFont(f);
    for (int k = 0; k <= 13; ++k) {
        const QRect b = barre(k);
        if (b.height() > 0)
            p.fillRect(b, k >= 10 ? couleurOr : couleurClair);
        // Two-digit numbers under every bar would run together.
        if (k % 5 != 0 && k != 13)
            continue;
        p.setPen(k >= 10 ? couleurOr : Qt::white);
        p.drawText(QRect(b.left() - 6, z.bottom() + 2, b.width() + 12, 12), Qt::AlignCenter, QString::number(k));
    }
}

bool HistogrammeBons::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* h = static_cast<QHelpEvent*>(e);
        for (int k = 0; k <= 13; ++k) {
            const QRect b = barre(k);
            if (h->pos().x() >= b.left() && h->pos().x() <= b.right()) {
                const int n = m_repartition[std::size_t(k)];
                QToolTip::showText(h->globalPos(), QStringLiteral("%1 %2 : %3 %4")
                                                       .arg(k)
                                                       .arg(k > 1 ? QStringLiteral("bons") : QStringLiteral("bon"))
                                                       .arg(n)
                                                       .arg(n > 1 ? QStringLiteral("grilles") : QStringLiteral("grille")),
                                   this);
                return true;
            }
        }
        // Between the bars: the widget's own tooltip, if any.
    }
    return QWidget::event(e);
}

} // namespace zintara
