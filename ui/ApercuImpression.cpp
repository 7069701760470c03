#include "ApercuImpression.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace zintara {

ApercuImpression::ApercuImpression(QWidget* parent, const TIntegerList& jeu, const ChoixImpression& choix)
    : QDialog(parent), m_jeu(jeu), m_choix(choix)
{
    setObjectName(QStringLiteral("frmApercu"));
    setWindowTitle(QStringLiteral("Aperçu des bulletins"));
    setModal(true);
    const int premier = std::max(choix.premier, 0);
    const int dernier = std::min(choix.dernier, jeu.Count() - 1);
    m_pages = std::max(pagesPour(dernier - premier + 1), 1);

    m_feuille = new QLabel;
    m_feuille->setObjectName(QStringLiteral("lblFeuille"));
    auto* defilement = new QScrollArea;
    defilement->setWidget(m_feuille);
    defilement->setAlignment(Qt::AlignHCenter);
    defilement->setBackgroundRole(QPalette::Dark);

    m_precedente = new QPushButton(QStringLiteral("Précédente"));
    m_precedente->setObjectName(QStringLiteral("btnPrecedente"));
    m_suivante = new QPushButton(QStringLiteral("Suivante"));
    m_suivante->setObjectName(QStringLiteral("btnSuivante"));
    m_numero = new QLabel;
    m_numero->setObjectName(QStringLiteral("lblPage"));
    auto* fermer = new QPushButton(QStringLiteral("Fermer"));
    fermer->setObjectName(QStringLiteral("btnFermer"));
    // What to look at: the crosses in the middle of their boxes, or the
    // offsets to change before a slip is spent.
    const auto sens = [](int dixiemes, const char* positif, const char* negatif) {
        if (dixiemes == 0)
            return QStringLiteral("0 mm");
        return QStringLiteral("%1 mm %2")
            .arg(QLocale().toString(std::abs(dixiemes) / 10.0, 'f', 1),
                 QString::fromUtf8(dixiemes > 0 ? positif : negatif));
    };
    auto* consigne = new QLabel(
        QStringLiteral("Le bulletin et ses cases, les croix par-dessus avec les décalages (%1, %2) : chaque "
                       "croix doit tomber au milieu de sa case.")
            .arg(sens(choix.decalX, "vers la droite", "vers la gauche"), sens(choix.decalY, "vers le bas", "vers le haut")));
    consigne->setObjectName(QStringLiteral("lblConsigne"));
    consigne->setWordWrap(true);
    consigne->setTextFormat(Qt::PlainText);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(m_precedente);
    boutons->addWidget(m_numero);
    boutons->addWidget(m_suivante);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(consigne);
    colonne->addWidget(defilement);
    colonne->addLayout(boutons);

    connect(m_precedente, &QPushButton::clicked, this, [this] { allerA(m_page - 1); });
    connect(m_suivante, &QPushButton::clicked, this, [this] { allerA(m_page + 1); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    allerA(0);
    resize(680, 760);
}

void ApercuImpression::allerA(int page)
{
    m_page = std::clamp(page, 0, m_pages - 1);
    const QImage image = apercuPage(m_jeu, m_choix, m_page, resolution);
    m_feuille->setPixmap(QPixmap::fromImage(image));
    m_feuille->resize(image.size());
    m_numero->setText(QStringLiteral("Page %1 / %2").arg(m_page + 1).arg(m_pages));
    m_precedente->setEnabled(m_page > 0);
    m_suivante->setEnabled(m_page + 1 < m_pages);
}

} // namespace zintara
