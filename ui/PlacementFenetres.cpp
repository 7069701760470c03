#include "PlacementFenetres.h"

#include <QGuiApplication>
#include <QScreen>

#include "Reglages.h"
#include "TfrmInfos.h"
#include "TfrmMain.h"

namespace zintara {

namespace {

constexpr int ecart = 8;
// Left of this, inside the main window, lie the page buttons.
constexpr int finBoutonsPages = 155;

QList<QRect> ecransDisponibles()
{
    QList<QRect> ecrans;
    for (const QScreen* s : QGuiApplication::screens())
        ecrans << s->availableGeometry();
    return ecrans;
}

QRect ecranDe(const QRect& fenetre, const QList<QRect>& ecrans)
{
    QRect meilleur;
    int surface = -1;
    for (const QRect& e : ecrans) {
        const QRect commun = e.intersected(fenetre);
        const int s = commun.isEmpty() ? 0 : commun.width() * commun.height();
        if (s > surface) {
            surface = s;
            meilleur = e;
        }
    }
    return meilleur;
}

bool libre(const QRect& r, const QRect& ecran, const QRect& principale, const QList<QRect>& occupes)
{
    if (!ecran.contains(r) || r.intersects(principale))
        return false;
    for (const QRect& o : occupes)
        if (r.intersects(o.adjusted(0, 0, ecart, ecart)) || o.intersects(r.adjusted(0, 0, ecart, ecart)))
            return false;
    return true;
}

// A stored place counts when the player set one: a missing key is the first
// start. Earlier versions wrote the fixed first place (10, 10 and 50, 50,
// over the page buttons) at the end of every run where the window was not
// moved: that place is taken as never chosen either.
bool placeEnregistree(const TzuIniFiles& ini, const Reglage& x, const Reglage& y)
{
    if (lireTexte(ini, x, {}).isEmpty() || lireTexte(ini, y, {}).isEmpty())
        return false;
    return lireEntier(ini, x) != x.defautEntier() || lireEntier(ini, y) != y.defautEntier();
}

} // namespace

bool surUnEcran(const QRect& fenetre, const QList<QRect>& ecrans)
{
    const QRect bandeau(fenetre.topLeft(), QSize(fenetre.width(), qMin(fenetre.height(), 24)));
    for (const QRect& e : ecrans) {
        const QRect commun = e.intersected(bandeau);
        if (commun.width() >= 40 && commun.height() >= 20)
            return true;
    }
    return false;
}

QPoint placerACote(const QRect& principale, const QSize& taille, const QRect& ecran,
                   const QList<QRect>& occupes)
{
    const int w = taille.width(), h = taille.height();
    const int droite = principale.right() + 1 + ecart;
    const int gauche = principale.left() - ecart - w;
    for (const int x : {droite, gauche})
        for (int y = principale.top(); y + h <= ecran.bottom() + 1; y += h + ecart) {
            const QRect r(QPoint(x, qMax(y, ecran.top())), taille);
            if (libre(r, ecran, principale, occupes))
                return r.topLeft();
        }
    const int dessous = principale.bottom() + 1 + ecart;
    const int dessus = principale.top() - ecart - h;
    for (const int y : {dessous, dessus})
        for (int x = principale.left(); x + w <= ecran.right() + 1; x += w + ecart) {
            const QRect r(QPoint(x, y), taille);
            if (libre(r, ecran, principale, occupes))
                return r.topLeft();
        }
    // No room: as far right as the screen allows, clear of the page buttons.
    int x = qMin(droite, ecran.right() + 1 - w);
    x = qMax(x, qMin(principale.left() + finBoutonsPages, ecran.right() + 1 - w));
    int y = principale.top();
    for (const QRect& o : occupes)
        if (o.left() < x + w && x < o.right() + 1)
            y = qMax(y, o.bottom() + 1 + ecart);
    y = qMax(ecran.top(), qMin(y, ecran.bottom() + 1 - h));
    return {x, y};
}

void placerFenetres(TfrmMain& main, TfrmInfos& infos, TfrmInfos2& infos2)
{
    const QList<QRect> ecrans = ecransDisponibles();
    if (ecrans.isEmpty())
        return;
    QRect principale(main.pos(), main.size());
    if (!surUnEcran(principale, ecrans)) {
        const QRect e = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : ecrans.constFirst();
        main.move(e.topLeft() + QPoint(10, 10));
        principale.moveTopLeft(main.pos());
    }
    const QRect ecran = ecranDe(principale, ecrans);
    const TzuIniFiles& ini = main.IniReglages();
    QList<QRect> occupes;
    struct Info {
        QWidget* fenetre;
        bool enregistree;
    };
    const Info liste[] = {
        {&infos, placeEnregistree(ini, reglages::frmInfos_XPos, reglages::frmInfos_YPos)},
        {&infos2, placeEnregistree(ini, reglages::frmInfos2_XPos, reglages::frmInfos2_YPos)},
    };
    for (const Info& i : liste) {
        const QRect r(i.fenetre->pos(), i.fenetre->size());
        if (!i.enregistree || !surUnEcran(r, ecrans))
            i.fenetre->move(placerACote(principale, i.fenetre->size(), ecran, occupes));
        occupes << QRect(i.fenetre->pos(), i.fenetre->size());
    }
}

} // namespace zintara
