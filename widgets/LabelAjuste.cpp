#include "LabelAjuste.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace zintara {

LabelAjuste::LabelAjuste(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QFont LabelAjuste::policeAffichee() const
{
    QFont f = font();
    const int place = contentsRect().width();
    while (f.pointSizeF() - 0.5 >= m_tailleMin && QFontMetrics(f).horizontalAdvance(text()) > place)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

QString LabelAjuste::texteAffiche() const
{
    return QFontMetrics(policeAffichee()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void LabelAjuste::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(policeAffichee());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(contentsRect(), int(alignment()), texteAffiche());
}

bool LabelAjuste::event(QEvent* e)
{
    // The whole name as the hint, only when the label could not show it.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* h = static_cast<QHelpEvent*>(e);
        if (texteAffiche() != text())
            QToolTip::showText(h->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}

} // namespace zintara
