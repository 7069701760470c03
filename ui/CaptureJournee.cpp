#include "CaptureJournee.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "PageGains.h"
#include "RegistreSaison.h"
#include "TfrmJournee.h"
#include "TfrmMain.h"
#include "TfrmRegistre.h"

namespace zintara {

namespace {

// The ledger of four demonstration rounds, each checked as the page would.
QString captureRegistre(TfrmMain& main, PageGains& page, QWidget& journee, const QDir& d)
{
    QTemporaryDir dossier;
    if (!dossier.isValid())
        return {};
    const QByteArray avant = qgetenv("ZINTARA_DONNEES");
    qputenv("ZINTARA_DONNEES", QFile::encodeName(dossier.path()));
    // Each round checked as the page would: the demonstration's results, or
    // the first ticket's column (kept by the conditions) with match 4, a
    // triple of the forecast, on another of its signs.
    Manche m = mancheDuCalcul(main, page);
    const char* dates[4] = {"2026-12-12", "2026-12-19", "2027-01-02", "2027-01-09"};
    const int decalages[4] = {-1, 1, 2, -1};
    std::vector<Manche> manches;
    for (int k = 0; k < 4; ++k) {
        CodesResultats codes = page.codes();
        if (decalages[k] >= 0) {
            for (int j = 0; j < NbMatchs; ++j)
                codes[std::size_t(j)] = signeDe(main.BulletinsJeu()[0], j);
            codes[3] = (codes[3] + decalages[k]) % 3;
        }
        const Gains g = calculerGains(main.BulletinsJeu(), codes, page.rapports());
        m.date = dates[k];
        for (std::size_t r = 0; r < 4; ++r)
            m.rangs[r] = g.nombres[r];
        m.gainsCentimes = std::llround(g.total * 100.0);
        m.resultat = texteResultats(codes).toStdString();
        manches.push_back(m);
    }
    QString e;
    try {
        enregistrerRegistreSaison(cheminRegistre(), manches);
        TfrmRegistre registre(main, &journee);
        registre.recharger();
        const QString chemin = d.filePath(QStringLiteral("14-registre.png"));
        if (!registre.grab().save(chemin, "PNG"))
            e = QStringLiteral("Impossible d'écrire la capture « %1 ».").arg(chemin);
    } catch (const std::exception& x) {
        e = QString::fromUtf8(x.what());
    }
    if (avant.isNull())
        qunsetenv("ZINTARA_DONNEES");
    else
        qputenv("ZINTARA_DONNEES", avant);
    return e;
}

} // namespace

QString capturesJournee(TfrmMain& main, const QString& dossier)
{
    const QDir d(dossier);
    auto* page = main.findChild<PageGains*>();
    if (!page)
        return {};
    TfrmJournee& journee = page->journee();
    journee.montrer();
    auto sauver = [&](QWidget& w, const char* nom) -> QString {
        const QString chemin = d.filePath(QLatin1String(nom));
        return w.grab().save(chemin, "PNG") ? QString()
                                            : QStringLiteral("Impossible d'écrire la capture « %1 ».").arg(chemin);
    };
    QString e = sauver(journee, "12-journee.png");
    const CodesResultats avant = page->codes();
    for (int m = 10; m < NbMatchs; ++m)
        page->cocher(m, ResultatAJouer);
    journee.attendreDirect();
    if (e.isEmpty())
        e = sauver(journee, "13-journee-a-jouer.png");
    for (int m = 0; m < NbMatchs; ++m)
        page->cocher(m, avant[std::size_t(m)]);
    if (e.isEmpty())
        e = captureRegistre(main, *page, journee, d);
    journee.hide();
    return e;
}


} // namespace zintara
