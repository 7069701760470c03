#include "TfrmInfos.h"

#include <QPainter>

#include "Controles.h"
#include "TImage.h"
#include "Reglages.h"

namespace zintara {

namespace {

void preparerFenetre(QWidget* w, const QString& nom, const QString& titre)
{
    w->setObjectName(nom);
    w->setWindowTitle(titre);
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Closing the main window ends the program even while these are shown.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->setFixedSize(320, 256);
}

QString texteG(int n) { return QStringLiteral("%1 g.").arg(n); }

} // namespace

TfrmInfos::TfrmInfos(TzuIniFiles& reglages)
    : QWidget(nullptr), m_reglages(reglages)
{
    preparerFenetre(this, QStringLiteral("frmInfos"), QStringLiteral("Informations"));
    auto* fond = new TImage(this, QStringLiteral("imgBgndInfos"), rect());
    fond->chargerImage(QStringLiteral("fond_infos"), couleurPage);
    fond->setDeplaceFenetre(true);

    struct Def {
        const char* nom;
        int x, y, l;
        Qt::Alignment a;
        const char* texte;
    };
    const Qt::Alignment D = Qt::AlignRight, C = Qt::AlignHCenter;
    const Def defs[] = {
        {"lblNbSimples", 102, 23, 42, D, "0"},    {"lblNbDoubles", 102, 47, 42, D, "0"},
        {"lblNbTriples", 102, 71, 42, D, "0"},    {"lblNbBulletins", 49, 118, 75, C, "0"},
        {"lblNb1", 213, 33, 85, C, "0"},          {"lblNbN", 213, 63, 85, C, "0"},
        {"lblNb2", 213, 93, 85, C, "0"},          {"lblNbL", 213, 149, 85, C, "0"},
        {"lblNbP", 213, 179, 85, C, "0"},         {"lblNbS", 213, 209, 85, C, "0"},
        {"lblNbG12", 76, 167, 68, D, "0 g."},     {"lblNbG11", 76, 191, 68, D, "0 g."},
        {"lblNbG10", 76, 215, 68, D, "0 g."},
    };
    for (const Def& d : defs)
        creerLabel(this, QLatin1String(d.nom), QRect(d.x, d.y, d.l, 13), d.a, true,
                   QLatin1String(d.texte));

    // Positions are applied as stored, even outside the screen.
    move(lireEntier(m_reglages, reglages::frmInfos_XPos),
         lireEntier(m_reglages, reglages::frmInfos_YPos));
}

TfrmInfos::~TfrmInfos()
{
    ecrireEntier(m_reglages, reglages::frmInfos_XPos, pos().x());
    ecrireEntier(m_reglages, reglages::frmInfos_YPos, pos().y());
}

void TfrmInfos::afficher(const ResumePronostics& r, const std::array<int, 3>& tailles)
{
    auto ecrire = [this](const char* nom, const QString& texte) {
        if (auto* l = findChild<QLabel*>(QLatin1String(nom)))
            l->setText(texte);
    };
    ecrire("lblNbSimples", QString::number(r.NbSimples));
    ecrire("lblNbDoubles", QString::number(r.NbDoubles));
    ecrire("lblNbTriples", QString::number(r.NbTriples));
    ecrire("lblNbBulletins", QString::number(r.NbBulletins));
    const char* signes[] = {"lblNb1", "lblNbN", "lblNb2"};
    const char* classes[] = {"lblNbL", "lblNbP", "lblNbS"};
    for (int i = 0; i < 3; ++i) {
        ecrire(signes[i], QString::fromStdString(textePlage(r.signes[i])));
        ecrire(classes[i], QString::fromStdString(textePlage(r.classes[i])));
    }
    ecrire("lblNbG12", texteG(tailles[0]));
    ecrire("lblNbG11", texteG(tailles[1]));
    ecrire("lblNbG10", texteG(tailles[2]));
}

TfrmInfos2::TfrmInfos2(TzuIniFiles& reglages)
    : QWidget(nullptr), m_reglages(reglages)
{
    preparerFenetre(this, QStringLiteral("frmInfos2"), QStringLiteral("Rappel des pronostics"));
    auto* fond = new TImage(this, QStringLiteral("imgBgndInfos2"), rect());
    fond->chargerImage(QStringLiteral("fond_infos2"), couleurPage);
    fond->setDeplaceFenetre(true);

    m_grille = new TImage(this, QStringLiteral("LaGrille"), QRect(24, 24, 36, 208));
    QPixmap vide(36, 208);
    vide.fill(Qt::transparent);
    m_grille->setPixmap(vide);

    for (int m = 0; m < NbMatchs; ++m) {
        creerLabelAjuste(this, QStringLiteral("lblEquipe%1").arg(2 * m + 1),
                         QRect(66, 25 + 16 * m, 106, 13), Qt::AlignRight, false, 2 * m + 1);
        creerLabelAjuste(this, QStringLiteral("lblEquipe%1").arg(2 * m + 2),
                         QRect(190, 25 + 16 * m, 106, 13), Qt::AlignLeft, false, 2 * m + 2);
    }

    move(lireEntier(m_reglages, reglages::frmInfos2_XPos),
         lireEntier(m_reglages, reglages::frmInfos2_YPos));

    for (QLabel* l : findChildren<QLabel*>()) {
        const int tag = tagDe(l);
        if (tag >= 1 && tag <= 26 && !qobject_cast<TImage*>(l))
            m_labelsRappel[tag - 1] = l;
    }
}

TfrmInfos2::~TfrmInfos2()
{
    ecrireEntier(m_reglages, reglages::frmInfos2_XPos, pos().x());
    ecrireEntier(m_reglages, reglages::frmInfos2_YPos, pos().y());
}

void TfrmInfos2::dessinerRappel(const TPronostics& p)
{
    QPixmap pix = m_grille->pixmap();
    {
        QPainter peintre(&pix);
        for (int m = 0; m < NbMatchs; ++m)
            for (int o = 0; o < NbSignes; ++o) {
                const int classe = p[3 * m + o];
                const QPixmap signe = imageSigne(classe == csExclu ? o : classe + 2);
                // The key column is left out: the 12 visible columns of each
                // picture fill a 12-pixel cell.
                peintre.drawPixmap(QPoint(12 * o, 16 * m), signe, QRect(1, 0, 12, 16));
            }
    }
    m_grille->setPixmap(pix);
}

} // namespace zintara
