// The matchday: the "?" state of the result rows, the results typed as one
// line, the figures of the matches still to play, the winning tickets and the
// spread of right forecasts, the conditions against the result, and the
// season ledger.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "DessinFenetres.h"
#include "HistogrammeBons.h"
#include "ListesEssai.h"
#include "OutilsUi.h"
#include "PageGains.h"
#include "PageReduire.h"
#include "RegistreSaison.h"
#include "TImage.h"
#include "TfrmJournee.h"
#include "TfrmRegistre.h"

using namespace zintara;
using namespace zintara::test;

namespace {

CodeBulletin depuisTexte(const char* signes)
{
    CodeBulletin c = 0;
    for (int j = 0; j < 13; ++j)
        c = avecSigne(c, j, signes[j] == 'N' ? 1 : signes[j] == '2' ? 2 : 0);
    return c;
}

void mettreJeu(TfrmMain& m, std::initializer_list<const char*> tickets)
{
    m.BulletinsJeu().Clear();
    for (const char* t : tickets)
        m.BulletinsJeu().Add(depuisTexte(t));
    m.AfficherJeu();
}

PageGains& page(TfrmMain& m) { return *m.findChild<PageGains*>(); }

QString ligne(TfrmMain& m) { return texteResultats(page(m).codes()); }

QStringList lignes(QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// The user's data folder of the test: the ledger goes there.
struct Donnees {
    QTemporaryDir dossier;
    Donnees() { qputenv("ZINTARA_DONNEES", dossier.path().toUtf8()); }
    ~Donnees() { qunsetenv("ZINTARA_DONNEES"); }
};

} // namespace

class TestJournee : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init() { Dialogues::viderJournal(); }
    void matchsAJouer();
    void grilleOuGrilles();
    void saisieEnUneLigne_data();
    void saisieEnUneLigne();
    void chiffresEnDirect();
    void grillesGagnantesEtRepartition();
    void conditionsFaceAuResultat();
    void registre();
    void registreAbime();
};

void TestJournee::matchsAJouer()
{
    Essai e;
    TfrmMain& m = e.main();
    // At start every row is on "1", as before.
    QCOMPARE(ligne(m), u"1111111111111"_s);
    TzuButton* q = boutonCadre(&m, "pgGainsBtnQ");
    QCOMPARE(q->tag(), 4);
    auto* lien = controle<QPushButton>(&m, "pgGainsBtnJournee");
    QCOMPARE(lien->text(), u"Journée et analyse…"_s);
    cliquer(q);
    QCOMPARE(ligne(m), u"?????????????"_s);
    QCOMPARE(lien->text(), u"Journée : 13 matchs à jouer…"_s);
    for (int j = 0; j < 13; ++j) {
        auto* rb = controle<QRadioButton>(&m, (QStringLiteral("RB%1").arg(j, 2, 10, QLatin1Char('0')) + u'4').toLatin1());
        QVERIFY(rb->isChecked());
        // Beside the four others, under its quick-fill button.
        QCOMPARE(rb->geometry(), QRect(165, 2, 25, 17));
        for (int r = 0; r < 4; ++r)
            QVERIFY(!m.BoutonsResultats()[4 * j + r]->isChecked());
    }
    QVERIFY(boutonCadre(&m, "pgGainsBtnNouveau")->isEnabled());
    // A match still to play is right for nobody; the reset puts "1" back.
    mettreJeu(m, {"1111111111111"});
    page(m).cocher(0, 0);
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    QCOMPARE(texte(&m, "lblGrilles10"), u"0"_s);
    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgGainsBtnNouveau"));
    QCOMPARE(ligne(m), u"1111111111111"_s);

    // A results file keeps the matches still to play.
    page(m).cocher(4, 4);
    page(m).cocher(12, 4);
    const QString res = e.chemin(u"journee.res"_s);
    Dialogues::choisirFichier(res);
    cliquer(boutonCadre(&m, "pgGainsBtnEnregistrer"));
    cliquer(boutonCadre(&m, "pgGainsBtn2"));
    Dialogues::choisirFichier(res);
    cliquer(boutonCadre(&m, "pgGainsBtnOuvrir"));
    QCOMPARE(ligne(m), u"1111?1111111?"_s);

    // The teams of each row in its tooltip.
    m.changerEquipe(4, u"Brest"_s);
    m.changerEquipe(5, u"Marseille"_s);
    m.show();
    m.afficherPage(3);
    QCOMPARE(controle<QWidget>(&m, "Panel3")->toolTip(), u"Brest – Marseille"_s);
}

void TestJournee::grilleOuGrilles()
{
    Essai e;
    TfrmMain& m = e.main();
    QCOMPARE(texte(&m, "lblMotGrilles10"), u"grille"_s);
    mettreJeu(m, {"NNN1111111111", "NNN1111111111", "N111111111111", "1111111111111"});
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    const QStringList attendu{u"2 grilles"_s, u"0 grille"_s, u"1 grille"_s, u"1 grille"_s};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(texte(&m, QStringLiteral("lblGrilles%1").arg(10 + k).toLatin1()) + u' ' +
                     texte(&m, QStringLiteral("lblMotGrilles%1").arg(10 + k).toLatin1()),
                 attendu[k]);
}

void TestJournee::saisieEnUneLigne_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("resultats");
    QTest::addColumn<QString>("erreur");
    QTest::addRow("13 avec espaces") << u"1N2 G?1 11N 2?21"_s << u"1N2G?111N2?21"_s << QString();
    QTest::addRow("minuscules") << u"n g 2"_s << u"NG2NNNNNNNNNN"_s << QString();
    QTest::addRow("en cours de frappe") << u"21"_s << u"21NNNNNNNNNNN"_s << QString();
    QTest::addRow("caractère inconnu") << u"12X1"_s << u"12NNNNNNNNNNN"_s << u"« X » (caractère 3)"_s;
    QTest::addRow("trop long") << u"1111111111111 1"_s << u"1111111111111"_s << u"plus de 13 résultats"_s;
}

void TestJournee::saisieEnUneLigne()
{
    QFETCH(QString, tape);
    QFETCH(QString, resultats);
    QFETCH(QString, erreur);
    Essai e;
    TfrmMain& m = e.main();
    cliquer(boutonCadre(&m, "pgGainsBtnN"));
    TfrmJournee& j = page(m).journee();
    j.montrer();
    auto* edt = controle<QLineEdit>(&j, "edtSaisieResultats");
    QCOMPARE(edt->text(), u"NNNNNNNNNNNNN"_s);
    edt->selectAll();
    QTest::keyClicks(edt, tape);
    QCOMPARE(ligne(m), resultats);
    QVERIFY2(texte(&j, "lblErreurSaisie").contains(erreur), qPrintable(texte(&j, "lblErreurSaisie")));
    QCOMPARE(erreur.isEmpty(), texte(&j, "lblErreurSaisie").isEmpty());
    // A click on the page shows in the line.
    cliquer(boutonCadre(&m, "pgGainsBtn2"));
    QCOMPARE(edt->text(), u"2222222222222"_s);
    QCOMPARE(texte(&j, "lblJourneeSigne1"), u"2"_s);
}

void TestJournee::chiffresEnDirect()
{
    Essai e;
    TfrmMain& m = e.main();
    // "1" everywhere, match 13 on 1N2 (Logique, Possible, Surprise: 60, 30,
    // 10 by the odds line's weights); one ticket all "1".
    TPronostics p{};
    for (int j = 0; j < 13; ++j)
        p[std::size_t(3 * j)] = csLogique;
    p[37] = csPossible;
    p[38] = csSurprise;
    saisir(m, p);
    mettreJeu(m, {"1111111111111"});
    TfrmJournee& j = page(m).journee();
    j.montrer();
    QCOMPARE(texte(&j, "lblDirect"), u"Les 13 résultats sont entrés."_s);

    // Entries in quick succession: only the last one's figures are shown.
    page(m).cocherTous(4);
    page(m).cocher(0, 2);
    for (int k = 0; k < 12; ++k)
        page(m).cocher(k, 0);
    j.attendreDirect();
    QCOMPARE(texte(&j, "lblDirect"), u"1 match à jouer : 13\n"
                                     "Rang · grilles en lice · chance\n"
                                     "Rang 13 · 1 grille · 60,0 %\n"
                                     "Rang 12 · 1 grille · 40,0 %\n"
                                     "Rang 11 · aucune · 0,0 %\n"
                                     "Rang 10 · aucune · 0,0 %\n"
                                     "Meilleur rang encore possible : 13\n"
                                     "Gagner quelque chose : 100,0 %\n"
                                     "13 si : 13 → 1"_s);

    // A forecast that plays nothing on an open match: equal chances, said so.
    page(m).cocher(0, 4);
    saisir(m, TPronostics{});
    page(m).cocher(1, 4);
    j.attendreDirect();
    QVERIFY2(texte(&j, "lblDirect").contains(u"chances égales"_s), qPrintable(texte(&j, "lblDirect")));

    // Hidden, the window counts nothing; shown again, it catches up.
    j.hide();
    page(m).cocher(2, 4);
    j.montrer();
    j.attendreDirect();
    QVERIFY2(texte(&j, "lblDirect").startsWith(u"4 matchs à jouer : 1, 2, 3, 13\n"_s), qPrintable(texte(&j, "lblDirect")));
}

void TestJournee::grillesGagnantesEtRepartition()
{
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(20);
    m.BulletinsJeu().Add(depuisTexte("NNN1111111111"));
    m.BulletinsJeu().Add(depuisTexte("1111111111111"));
    m.AfficherJeu();
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    TfrmJournee& j = page(m).journee();
    j.montrer();
    auto* gagnantes = controle<QListWidget>(&j, "lstGagnantes");
    QCOMPARE(lignes(gagnantes), (QStringList{u"n° 22  rang 13"_s, u"n° 21  rang 10"_s}));
    std::array<int, 14> attendu{};
    for (int i = 0; i < m.BulletinsJeu().Count(); ++i)
        ++attendu[std::size_t(nombreBons(m.BulletinsJeu()[i], page(m).codes()))];
    QCOMPARE(j.histogramme().repartition(), attendu);

    // A click shows the ticket on the reduction page, framed.
    gagnantes->setCurrentRow(1);
    Q_EMIT gagnantes->itemClicked(gagnantes->item(1));
    QCOMPARE(m.pageCourante(), 2);
    auto* reduire = m.findChild<PageReduire*>();
    QCOMPARE(reduire->grilleSurlignee(), 20);
    const int premiere = controle<QScrollBar>(&m, "ScrollBar1")->value();
    QVERIFY(premiere <= 21 && 21 <= premiere + 5);
    // The frame is drawn in gold on that column.
    const QImage col = m.ImagesGrilles()[std::size_t(21 - premiere)]->pixmap().toImage();
    QCOMPARE(col.pixelColor(1, 128), QColor(255, 200, 61));
    // A new list forgets it.
    m.AfficherJeu();
    QCOMPARE(reduire->grilleSurlignee(), -1);

    // No winner: said so; the reset empties the chart.
    cliquer(boutonCadre(&m, "pgGainsBtn2"));
    m.BulletinsJeu().Clear();
    m.BulletinsJeu().Add(0);
    m.AfficherJeu();
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    QCOMPARE(lignes(gagnantes), QStringList{u"Aucune grille à 10 bons ou plus"_s});
    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgGainsBtnNouveau"));
    QCOMPARE(j.histogramme().repartition(), (std::array<int, 14>{}));
}

void TestJournee::conditionsFaceAuResultat()
{
    Essai e;
    TfrmMain& m = e.main();
    preparerReduction(m, 1, 12);
    m.SpinConditions()[1]->setValue(7); // at most seven "1"
    mettreJeu(m, {"1111111111111"});
    TfrmJournee& j = page(m).journee();
    j.montrer();
    auto* analyse = controle<QListWidget>(&j, "lstAnalyse");
    // All "1": inside the forecast, thirteen "1" where seven are allowed.
    const QStringList l = lignes(analyse);
    QCOMPARE(l.first(), u"Résultat : 1111111111111"_s);
    QVERIFY(l.contains(u"Dans le pronostic"_s));
    QVERIFY(l.contains(u"Conditions : 1 non tenue"_s));
    QVERIFY(l.contains(u"   Signe 1 maxi 7 : 13, dépasse de 6"_s));
    QVERIFY(l.contains(u"Colonne gagnante écartée avant la réduction"_s));
    QCOMPARE(l.last(), u"Grille jouée la plus proche : n° 1, 13 bons"_s);
    int alertes = 0;
    for (int i = 0; i < analyse->count(); ++i)
        alertes += analyse->item(i)->foreground().color() == couleurAlerte;
    QCOMPARE(alertes, 3);
    // A new list: the nearest ticket follows it, and a click shows it.
    mettreJeu(m, {"2222222222222", "1111111111112"});
    QCOMPARE(lignes(analyse).last(), u"Grille jouée la plus proche : n° 2, 12 bons"_s);
    Q_EMIT analyse->itemClicked(analyse->item(analyse->count() - 1));
    QCOMPARE(m.pageCourante(), 2);
    QCOMPARE(m.findChild<PageReduire*>()->grilleSurlignee(), 1);
    // Live: a result outside the forecast (match 13 plays only "1").
    page(m).cocher(12, 1);
    QVERIFY(lignes(analyse).contains(u"Hors pronostic au match 13"_s));
    // In the systems mode the conditions played no part: said first.
    controle<QRadioButton>(&m, "RadioButton1")->setChecked(true);
    page(m).cocher(12, 0);
    QCOMPARE(lignes(analyse).first(), u"Mode système : les conditions n'ont pas servi à la réduction"_s);
}

void TestJournee::registre()
{
    Donnees d;
    Essai e;
    TfrmMain& m = e.main();
    TPronostics unPartout{};
    for (int k = 0; k < 13; ++k)
        unPartout[std::size_t(3 * k)] = csLogique;
    saisir(m, unPartout);
    mettreJeu(m, {"1111111111111", "NNN1111111111", "2222222222222"});
    TfrmJournee& j = page(m).journee();
    j.montrer();
    auto* inscrire = controle<QPushButton>(&j, "btnInscrireRegistre");
    QVERIFY(!inscrire->isEnabled()); // nothing calculated yet
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    QVERIFY(inscrire->isEnabled());
    inscrire->click();
    QVERIFY(!inscrire->isEnabled()); // once per calculation
    page(m).changerRapports({10, 100, 2000, 0.5});
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    inscrire->click();
    QCOMPARE(texte(&j, "lblEtatRegistre"), u"Journée inscrite au registre (2 journées en tout)."_s);

    const std::vector<Manche> manches = lireRegistreSaison(cheminRegistre());
    QCOMPARE(manches.size(), std::size_t(2));
    QCOMPARE(manches[0].grilles, 3);
    QCOMPARE(manches[0].miseCentimes(), 150);
    QCOMPARE(manches[0].rangs, (std::array<std::int64_t, 4>{1, 0, 0, 1}));
    QCOMPARE(manches[0].gainsCentimes, 5001000);
    QCOMPARE(manches[1].gainsCentimes, 1050);
    QCOMPARE(manches[0].resultat, std::string("1111111111111"));
    QCOMPARE(manches[0].nom, std::string("Pronostic"));

    controle<QPushButton>(&j, "btnRegistre")->click();
    auto* f = j.findChild<TfrmRegistre*>();
    QVERIFY(f && f->isVisible());
    auto* table = controle<QTableWidget>(f, "tblRegistre");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 9)->text(), QLocale().toString(50010.0 - 1.5 + 10.5 - 1.5, 'f', 2) + u" €"_s);
    QCOMPARE(texte(f, "lblTotauxRegistre"),
             u"2 journées · mise 3,00 € · gains "_s + QLocale().toString(50020.5, 'f', 2) + u" € · solde "_s +
                 QLocale().toString(50017.5, 'f', 2) + u" €"_s);
    QVERIFY2(texte(f, "lblConditionsRegistre").contains(u"gardée 2 fois sur 2"_s),
             qPrintable(texte(f, "lblConditionsRegistre")));

    // The export is the ledger itself, under the chosen name.
    const QString csv = e.chemin(u"saison"_s);
    Dialogues::choisirFichier(csv);
    controle<QPushButton>(f, "btnExporterRegistre")->click();
    QCOMPARE(lire(csv + u".csv"_s), lire(cheminRegistre()));
}

void TestJournee::registreAbime()
{
    Donnees d;
    Essai e;
    TfrmMain& m = e.main();
    QVERIFY(ecrire(cheminRegistre(), "pas un registre\n"));
    mettreJeu(m, {"1111111111111"});
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    TfrmJournee& j = page(m).journee();
    j.montrer();
    controle<QPushButton>(&j, "btnInscrireRegistre")->click();
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY2(derniereTrace().texte.contains(u"registre.csv"_s) && derniereTrace().texte.contains(u"ligne 1"_s),
             qPrintable(derniereTrace().texte));
    // Nothing lost: the damaged file is left for the player to look at.
    QCOMPARE(lire(cheminRegistre()), QByteArray("pas un registre\n"));
    controle<QPushButton>(&j, "btnRegistre")->click();
    QCOMPARE(controle<QTableWidget>(j.findChild<TfrmRegistre*>(), "tblRegistre")->rowCount(), 0);
}

QTEST_MAIN(TestJournee)
#include "test_ui_journee.moc"
