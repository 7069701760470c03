#include "Controles.h"

#include <QDialog>
#include <QSpinBox>

#include "LabelAjuste.h"
#include "TImage.h"

#include <algorithm>

namespace zintara {

namespace {

template <class Label>
Label* preparerLabel(Label* l, const QString& nom, const QRect& geometrie, Qt::Alignment alignement, bool gras,
                     const QString& texte, int tag)
{
    l->setText(texte);
    l->setObjectName(nom);
    // Labels show team names and other texts that come from the user or a
    // download: a name such as "<i>Nice</i>" must show as typed.
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(geometrie);
    l->setAlignment(alignement | Qt::AlignVCenter);
    l->setProperty("Tag", tag);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    QFont f = l->font();
    f.setPointSize(8);
    f.setBold(gras);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

} // namespace

QLabel* creerLabel(QWidget* parent, const QString& nom, const QRect& geometrie,
                   Qt::Alignment alignement, bool gras, const QString& texte, int tag)
{
    return preparerLabel(new QLabel(parent), nom, geometrie, alignement, gras, texte, tag);
}

LabelAjuste* creerLabelAjuste(QWidget* parent, const QString& nom, const QRect& geometrie,
                              Qt::Alignment alignement, bool gras, int tag)
{
    return preparerLabel(new LabelAjuste(parent), nom, geometrie, alignement, gras, {}, tag);
}

QSpinBox* creerSpinCondition(QWidget* parent, const QString& nom, const QRect& geometrie, int min,
                             int max, int valeur)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(nom);
    s->setGeometry(geometrie);
    s->setRange(min, max);
    s->setValue(valeur);
    s->setProperty("Tag", valeur);
    QFont f = s->font();
    f.setBold(true);
    s->setFont(f);
    // Leaving the field shows the value that valeurSpin() has been reading.
    s->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return s;
}

int valeurSpin(const QSpinBox* s)
{
    // The field shows its number in its locale's digits (Arabic-Indic,
    // Persian, ...); Latin digits typed in are read too.
    const QString texte = s->cleanText().trimmed();
    bool ok = false;
    int v = s->locale().toInt(texte, &ok);
    if (!ok)
        v = texte.toInt(&ok);
    if (!ok)
        return s->minimum();
    return std::clamp(v, s->minimum(), s->maximum());
}

TImage* habillerDialogue(QDialog& dialogue, const QSize& taille, const QString& nomFond, const QString& image)
{
    dialogue.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialogue.setModal(true);
    dialogue.setFixedSize(taille);
    auto* fond = new TImage(&dialogue, nomFond, dialogue.rect());
    fond->chargerImage(image, couleurPage);
    fond->setDeplaceFenetre(true);
    return fond;
}

} // namespace zintara
