#include "DessinFenetres.h"

#include <QPainter>
#include <QPushButton>

#include "Controles.h"

namespace zintara {

namespace {

void texte(QPainter& p, const QRectF& r, const QString& t, int points, bool gras, const QColor& c)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(points);
    f.setBold(gras);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, t);
}

} // namespace

QPixmap fondFenetre(const QSize& taille, const QString& titre, const QVector<Panneau>& panneaux)
{
    QPixmap pix(taille);
    pix.fill(couleurPage);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bande(0, 0, 0, 28);
    bande.setColorAt(0, QColor(0, 78, 160));
    bande.setColorAt(1, couleurPage);
    p.fillRect(QRect(0, 0, taille.width(), 28), bande);
    texte(p, QRectF(12, 2, taille.width() - 60, 24), titre, 11, true, couleurOr);
    p.setPen(QPen(couleurTrait, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, taille.width() - 1, taille.height() - 1));
    for (const Panneau& pa : panneaux) {
        QColor ligne = couleurTrait;
        ligne.setAlpha(170);
        p.setPen(QPen(ligne, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(pa.rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        if (pa.titre.isEmpty())
            continue;
        p.setPen(Qt::NoPen);
        p.setBrush(couleurOr);
        p.drawRoundedRect(QRectF(pa.rect.left() + 10, pa.rect.top() + 7, 3, 8), 1.5, 1.5);
        texte(p, QRectF(pa.rect.left() + 18, pa.rect.top() + 2, pa.rect.width() - 24, 18), pa.titre, 9, true,
              Qt::white);
    }
    return pix;
}

QPushButton* creerBouton(QWidget* parent, const QString& nom, const QString& texte, const QRect& geometrie)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setGeometry(geometrie);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-weight: bold; border: 1px solid rgb(92,148,220); border-radius: 6px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(0,90,180), stop:1 rgb(0,40,100)); }"
        "QPushButton:hover { border-color: rgb(255,200,61); }"
        "QPushButton:pressed { background: rgb(0,24,58); }"
        "QPushButton:disabled { color: rgb(120,150,190); border-color: rgb(60,90,140); background: rgb(0,40,90); }"));
    return b;
}

QString styleListe()
{
    return QStringLiteral("QListWidget, QTableWidget, QLineEdit { color: white; background: rgb(0,24,58);"
                          " border: 1px solid rgb(92,148,220); selection-background-color: rgb(0,91,191); }"
                          "QHeaderView::section { color: white; background: rgb(0,52,112); border: none;"
                          " border-bottom: 1px solid rgb(92,148,220); padding: 1px 3px; font-weight: bold; }"
                          "QTableCornerButton::section { background: rgb(0,52,112); border: none; }");
}

} // namespace zintara
