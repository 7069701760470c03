// The winnings page: results and payouts, the calculation against the final
// tickets, the reset, and the ".res" files.

#include <QRadioButton>

#include "OutilsUi.h"
#include "Reglages.h"
#include "TMoneyEdit.h"

using namespace zintara;
using namespace zintara::test;

namespace {

TMoneyEdit* rapport(TfrmMain& m, int k)
{
    return controle<TMoneyEdit>(&m, QStringLiteral("Edit%1").arg(k).toLatin1().constData());
}

QList<int> codes(TfrmMain& m)
{
    QList<int> c;
    for (int j = 0; j < 13; ++j)
        for (int r = 0; r < 4; ++r)
            if (m.BoutonsResultats()[4 * j + r]->isChecked())
                c << r;
    return c;
}

void cocher(TfrmMain& m, const QList<int>& c)
{
    for (int j = 0; j < 13; ++j)
        m.BoutonsResultats()[4 * j + c[j]]->setChecked(true);
}

QStringList sorties(TfrmMain& m)
{
    return {texte(&m, "lblGrilles10"), texte(&m, "lblGrilles11"), texte(&m, "lblGrilles12"),
            texte(&m, "lblGrilles13"), texte(&m, "lblGains")};
}

QString montant(double x) { return QLocale().toString(x, 'f', 2) + u" €"_s; }

CodeBulletin depuisTexte(const char* signes)
{
    CodeBulletin c = 0;
    for (int j = 0; j < 13; ++j)
        c = avecSigne(c, j, signes[j] == 'N' ? 1 : signes[j] == '2' ? 2 : 0);
    return c;
}

void mettreJeu(TfrmMain& m, const QStringList& tickets)
{
    m.BulletinsJeu().Clear();
    for (const QString& t : tickets)
        m.BulletinsJeu().Add(depuisTexte(t.toLatin1().constData()));
    m.AfficherJeu();
}

QByteArray res(const QList<qint32>& valeurs)
{
    QByteArray o;
    for (qint32 v : valeurs)
        for (int i = 0; i < 4; ++i)
            o.append(char(quint32(v) >> (8 * i)));
    return o;
}

QStringList T(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* t : l)
        r << QLatin1String(t);
    return r;
}

QList<int> tous(int c) { return QList<int>(13, c); }

} // namespace

class TestPageGains : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init() { Dialogues::viderJournal(); }
    void depart();
    void remplissageRapide();
    void calcul_data();
    void calcul();
    void reinitialiser();
    void allerRetourRes();
    void fichiersRefuses_data();
    void fichiersRefuses();
    void rapportTropGrand();
};

void TestPageGains::depart()
{
    Essai e;
    TfrmMain& m = e.main();
    QCOMPARE(codes(m), tous(0));
    for (int j = 0; j < 13; ++j)
        for (int r = 0; r < 4; ++r) {
            QRadioButton* b = m.BoutonsResultats()[4 * j + r];
            QCOMPARE(b->objectName(), QStringLiteral("RB%1%2").arg(j, 2, 10, QLatin1Char('0')).arg(r));
            // Under the quick-fill buttons, the fifth column ("?") beside them.
            QCOMPARE(b->geometry(), QRect(QList<int>{13, 51, 89, 127}[r], 2, 25, 17));
            QCOMPARE(b->parentWidget()->geometry(), QRect(40, 69 + 24 * j, 192, 21));
        }
    const double defauts[4] = {10, 100, 2000, 50000};
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(rapport(m, k)->TextAsFloat(), defauts[k - 1]);
        QCOMPARE(rapport(m, k)->property("Tag").toInt(), int(defauts[k - 1]));
        QCOMPARE(rapport(m, k)->MaxLength(), 12);
        QCOMPARE(rapport(m, k)->Decimals(), 2);
        QCOMPARE(rapport(m, k)->geometry(), QRect(334, 100 + 22 * (k - 1), 89, 21));
    }
    QCOMPARE(rapport(m, 3)->text(), QLocale().toString(2000.0, 'f', 2));
    QCOMPARE(sorties(m), QStringList(5, u"0"_s));
    QVERIFY(!boutonCadre(&m, "pgGainsBtnNouveau")->isEnabled());
    QVERIFY(!boutonCadre(&m, "pgGainsBtnGo")->isEnabled());
    QCOMPARE(boutonCadre(&m, "pgGainsBtnGo")->toolTip(), u"Calculer les gains"_s);
    QCOMPARE(boutonCadre(&m, "pgGainsBtnNouveau")->toolTip(), u"Réinitialiser les résultats"_s);
}

void TestPageGains::remplissageRapide()
{
    Essai e;
    TfrmMain& m = e.main();
    const char* noms[4] = {"pgGainsBtn1", "pgGainsBtnN", "pgGainsBtn2", "pgGainsBtnG"};
    const char* signes[4] = {"1", "N", "2", "G"};
    for (int c : {2, 3, 1, 0}) {
        TzuButton* b = boutonCadre(&m, noms[c]);
        QCOMPARE(b->tag(), c);
        QCOMPARE(b->toolTip(), QStringLiteral("Cocher tous les signes \"%1\"").arg(QLatin1String(signes[c])));
        cliquer(b);
        QCOMPARE(codes(m), tous(c));
    }
}

void TestPageGains::calcul_data()
{
    QTest::addColumn<QStringList>("tickets");
    QTest::addColumn<QList<int>>("resultats");
    QTest::addColumn<QStringList>("comptes");
    QTest::addColumn<double>("total");
    QTest::addRow("10 et 13 bons") << T({"1111111111111", "NNN1111111111"}) << tous(0)
                                   << QStringList{u"1"_s, u"0"_s, u"0"_s, u"1"_s} << 50010.0;
    QList<int> commeLeTicket = tous(0);
    commeLeTicket[4] = 1;
    commeLeTicket[7] = 2;
    QTest::addRow("13 bons : pas compté plus bas")
        << T({"1111N11211111"}) << commeLeTicket << QStringList{u"0"_s, u"0"_s, u"0"_s, u"1"_s}
        << 50000.0;
    QTest::addRow("G partout") << T({"1111111111111", "2222222222222", "NNNNNNNNNNNNN"}) << tous(3)
                               << QStringList{u"0"_s, u"0"_s, u"0"_s, u"3"_s} << 150000.0;
    QTest::addRow("aucun à 10 bons") << T({"2222222222222", "NN22222222222"}) << tous(0)
                                     << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s} << 0.0;
    QTest::addRow("11 et 12 bons") << T({"N111111111111", "NN11111111111", "1111111111111"})
                                   << tous(0) << QStringList{u"0"_s, u"1"_s, u"1"_s, u"1"_s} << 52100.0;
}

void TestPageGains::calcul()
{
    QFETCH(QStringList, tickets);
    QFETCH(QList<int>, resultats);
    QFETCH(QStringList, comptes);
    QFETCH(double, total);
    Essai e;
    TfrmMain& m = e.main();
    mettreJeu(m, tickets);
    cocher(m, resultats);
    QVERIFY(boutonCadre(&m, "pgGainsBtnGo")->isEnabled());
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    QCOMPARE(sorties(m), comptes + QStringList{montant(total)});
    if (total == 50010.0)
        QCOMPARE(texte(&m, "lblGains"), u"50\u202F010,00 €"_s);
    if (total == 0.0)
        QCOMPARE(texte(&m, "lblGains"), u"0,00 €"_s);
    QVERIFY(boutonCadre(&m, "pgGainsBtnNouveau")->isEnabled());

    // Changing the tickets leaves the figures until the next calculation.
    mettreJeu(m, T({"2222222222222"}));
    QCOMPARE(sorties(m), comptes + QStringList{montant(total)});
}

void TestPageGains::reinitialiser()
{
    Essai e;
    TfrmMain& m = e.main();
    TzuButton* nouveau = boutonCadre(&m, "pgGainsBtnNouveau");

    // Offered as soon as there is something to reset, and only then.
    m.BoutonsResultats()[4 * 6 + 2]->setChecked(true);
    QVERIFY(nouveau->isEnabled());
    m.BoutonsResultats()[4 * 6 + 0]->setChecked(true);
    QVERIFY(!nouveau->isEnabled());
    rapport(m, 2)->setTextAsFloat(120.5);
    QVERIFY(nouveau->isEnabled());
    rapport(m, 2)->setTextAsFloat(100);
    QVERIFY(!nouveau->isEnabled());

    mettreJeu(m, T({"1111111111111"}));
    cliquer(boutonCadre(&m, "pgGainsBtnG"));
    rapport(m, 4)->setTextAsFloat(1234.56);
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    QCOMPARE(texte(&m, "lblGains"), montant(1234.56));

    Dialogues::repondre(false);
    cliquer(nouveau);
    QCOMPARE(derniereTrace().titre, u"Attention !"_s);
    QCOMPARE(derniereTrace().texte, u"Vous êtes sur le point de réinitialiser la grille de résultats.\r"
                                    u"Etes-vous sûr de vouloir continuer ?"_s);
    QCOMPARE(codes(m), tous(3));
    QCOMPARE(texte(&m, "lblGrilles13"), u"1"_s);

    Dialogues::repondre(true);
    cliquer(nouveau);
    QCOMPARE(codes(m), tous(0));
    QCOMPARE(rapport(m, 4)->TextAsFloat(), 50000.0);
    QCOMPARE(sorties(m), QStringList(5, u"0"_s));
    QVERIFY(!nouveau->isEnabled());
}

void TestPageGains::allerRetourRes()
{
    Essai e;
    TfrmMain& m = e.main();
    QList<int> c{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 3};
    cocher(m, c);
    rapport(m, 1)->setTextAsFloat(0.75);
    rapport(m, 2)->setTextAsFloat(0.53);
    rapport(m, 3)->setTextAsFloat(1234567.89);

    Dialogues::choisirFichier(e.chemin(u"semaine"_s));
    cliquer(boutonCadre(&m, "pgGainsBtnEnregistrer"));
    QCOMPARE(derniereTrace().texte, u"Fichiers de résultats (*.res)"_s);
    QCOMPARE(derniereTrace().dossier, QString()); // no folder stored yet
    const QString chemin = e.chemin(u"semaine.res"_s);
    QCOMPARE(lire(chemin), res(QList<qint32>(c.begin(), c.end()) + QList<qint32>{75, 53, 123456789, 5000000}));

    cliquer(boutonCadre(&m, "pgGainsBtn1"));
    for (int k = 1; k <= 4; ++k)
        rapport(m, k)->setTextAsFloat(1);
    Dialogues::choisirFichier(chemin);
    cliquer(boutonCadre(&m, "pgGainsBtnOuvrir"));
    QCOMPARE(codes(m), c);
    QCOMPARE(rapport(m, 1)->TextAsFloat(), 0.75);
    QCOMPARE(rapport(m, 2)->TextAsFloat(), 0.53);
    QCOMPARE(rapport(m, 3)->TextAsFloat(), 1234567.89);
    QCOMPARE(rapport(m, 4)->TextAsFloat(), 50000.0);
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), e.dossier.path() + u"/"_s);
    // Loading computes nothing.
    QCOMPARE(sorties(m), QStringList(5, u"0"_s));
}

void TestPageGains::fichiersRefuses_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison");
    QList<qint32> bon(13, 1);
    bon << 1000 << 10000 << 200000 << 5000000;
    QList<qint32> code5 = bon;
    code5[5] = 5;
    QList<qint32> negatif = bon;
    negatif[14] = -500;
    QTest::addRow("code 5") << res(code5) << u"match 6"_s;
    QTest::addRow("trop court") << res(bon).left(64) << u"64 octets"_s;
    QTest::addRow("trop long") << res(bon) + "x" << u"69 octets"_s;
    QTest::addRow("rapport négatif") << res(negatif) << u"négatif"_s;
}

void TestPageGains::fichiersRefuses()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    Essai e;
    TfrmMain& m = e.main();
    cliquer(boutonCadre(&m, "pgGainsBtn2"));
    rapport(m, 1)->setTextAsFloat(12);
    const QString chemin = e.chemin(u"mauvais.res"_s);
    QVERIFY(ecrire(chemin, contenu));
    Dialogues::choisirFichier(chemin);
    cliquer(boutonCadre(&m, "pgGainsBtnOuvrir"));
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY2(derniereTrace().texte.contains(u"mauvais.res"_s) && derniereTrace().texte.contains(raison),
             qPrintable(derniereTrace().texte));
    // Nothing changed.
    QCOMPARE(codes(m), tous(2));
    QCOMPARE(rapport(m, 1)->TextAsFloat(), 12.0);
    QCOMPARE(rapport(m, 2)->TextAsFloat(), 100.0);
}

void TestPageGains::rapportTropGrand()
{
    Essai e;
    TfrmMain& m = e.main();
    const QString chemin = e.chemin(u"ancien.res"_s);
    QVERIFY(ecrire(chemin, "ancien"));
    rapport(m, 4)->setTextAsFloat(30000000);
    Dialogues::choisirFichier(chemin);
    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgGainsBtnEnregistrer"));
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY2(derniereTrace().texte.contains(u"ancien.res"_s), qPrintable(derniereTrace().texte));
    QCOMPARE(lire(chemin), QByteArray("ancien"));
}

QTEST_MAIN(TestPageGains)
#include "test_ui_page_gains.moc"
