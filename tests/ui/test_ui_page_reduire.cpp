// The reduction page: runs started from it (finished, cancelled, failed) and
// the list they leave, the six ticket columns, count and cost, and the three
// ticket file forms.

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include "LigneJeu.h"
#include "ListesEssai.h"
#include "OutilsUi.h"
#include "PageReduire.h"
#include "Reglages.h"
#include "Pipeline.h"
#include "TImage.h"
#include "TfrmOptionsReduction.h"
#include "TfrmProgress.h"
#include "systemes/Systemes.h"

using namespace zintara;
using namespace zintara::test;

namespace {

void afficher(TfrmMain& m, const TIntegerList& l)
{
    m.BulletinsJeu() = l;
    m.AfficherJeu();
}

QImage rgb(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

// Column k shows `code` (or a blank ticket for -1): band j is the CASE
// picture of the sign of match j, and the gaps between bands stay white.
// On a mismatch both pictures are written out for a look.
bool colonneMontre(TfrmMain& m, int k, int code)
{
    const QImage vue = rgb(m.ImagesGrilles()[k]->pixmap());
    QImage attendue(46, 256, QImage::Format_RGB32);
    attendue.fill(Qt::white);
    {
        QPainter peintre(&attendue);
        for (int j = 0; j < 13; ++j) {
            const int c = code < 0 ? 0 : signeDe(code, j) + 1;
            peintre.drawImage(0, 20 * j, rgb(imageProgramme(QStringLiteral("CASE%1").arg(c))));
        }
    }
    if (vue == attendue)
        return true;
    const QString base = QDir::temp().filePath(QStringLiteral("colonne%1").arg(k));
    vue.save(base + QStringLiteral("-vue.png"));
    attendue.save(base + QStringLiteral("-attendue.png"));
    return false;
}

QScrollBar* barre(TfrmMain& m) { return controle<QScrollBar>(&m, "ScrollBar1"); }

bool active(TfrmMain& m, const char* cadre) { return boutonCadre(&m, cadre)->isEnabled(); }

TIntegerList attendu(TfrmMain& m, int mode)
{
    TIntegerList jeu;
    ProgressionMuette muette;
    const int garantie = m.SpinConditions()[24]->value();
    if (mode == 1) {
        DemandeConditions d;
        d.pronostics = m.pronostics();
        for (int k = 0; k < 24; ++k)
            d.conditions[k] = std::uint8_t(m.SpinConditions()[k]->value());
        d.garantie = garantie;
        executerConditions(d, jeu, muette);
    } else {
        QTemporaryDir temp;
        executerSysteme(m.pronostics(), garantie,
                        (m.DossierProgramme() + QLatin1String(NomArchiveSystemes)).toStdString(),
                        (temp.path() + u"/"_s).toStdString(), jeu, muette);
    }
    return jeu;
}

QString copieJeu(TfrmMain& m) { return m.DossierTemp() + PageReduire::nomCopieJeu(); }

} // namespace

class TestPageReduire : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void init() { Dialogues::viderJournal(); }
    void cleanup() { TfrmProgress::setCrochet({}); }
    void depart();
    void compteEtCout_data();
    void compteEtCout();
    void parcours();
    void unSeulBulletin();
    void calculs_data();
    void calculs();
    void confirmationRefusee();
    void questionNommeLeCalcul_data();
    void questionNommeLeCalcul();
    void enregistrerEtRouvrir_data();
    void enregistrerEtRouvrir();
    void lecturesTolerantes_data();
    void lecturesTolerantes();
    void fichiersRefuses_data();
    void fichiersRefuses();
    void remplacerUnFichier();
};

void TestPageReduire::depart()
{
    Essai e;
    TfrmMain& m = e.main();
    QCOMPARE(texte(&m, "lblNbBulletinsJeu"), u"0"_s);
    QCOMPARE(texte(&m, "lblCout"), u"(0,0 €)"_s);
    QCOMPARE(texte(&m, "lblFrom"), u"0"_s);
    QCOMPARE(texte(&m, "lblTo"), u"0"_s);
    for (const char* b : {"pgReduireBtnGo", "pgReduireBtnImprimer", "pgReduireBtnEnregistrer", "pgGainsBtnGo"})
        QVERIFY2(!active(m, b), b);
    QVERIFY(active(m, "pgReduireBtnOuvrir"));
    QScrollBar* s = barre(m);
    QVERIFY(!s->isEnabled());
    QCOMPARE(s->minimum(), 1);
    QCOMPARE(s->maximum(), 1);
    QCOMPARE(s->value(), 1);
    QCOMPARE(s->pageStep(), 6);
    QCOMPARE(s->geometry(), QRect(56, 347, 384, 17));
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(m.ImagesGrilles()[k]->geometry(), QRect(65 + 64 * k, 77, 46, 256));
        QVERIFY(colonneMontre(m, k, -1));
    }
    QCOMPARE(boutonCadre(&m, "pgReduireBtnGo")->toolTip(), u"Lancer les calculs !"_s);
    QCOMPARE(boutonCadre(&m, "pgReduireBtnOuvrir")->toolTip(), u"Ouvrir un fichier de grilles"_s);
}

void TestPageReduire::compteEtCout_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("cout");
    QTest::addRow("aucun") << 0 << u"(0,0 €)"_s;
    QTest::addRow("un") << 1 << u"(0,5 €)"_s;
    QTest::addRow("quinze") << 15 << u"(7,5 €)"_s;
    QTest::addRow("sans séparateur de milliers") << 2001 << u"(1000,5 €)"_s;
}

void TestPageReduire::compteEtCout()
{
    QFETCH(int, n);
    QFETCH(QString, cout);
    Essai e;
    TfrmMain& m = e.main();
    afficher(m, liste(n));
    QCOMPARE(texte(&m, "lblNbBulletinsJeu"), QString::number(n));
    QCOMPARE(texte(&m, "lblCout"), cout);
    // Without a printer the print dialog still offers the PDF file.
    QCOMPARE(active(m, "pgReduireBtnImprimer"), n > 0);
    QCOMPARE(active(m, "pgReduireBtnEnregistrer"), n > 0);
    QCOMPARE(active(m, "pgGainsBtnGo"), n > 0);
    QCOMPARE(barre(m)->isEnabled(), n > 0);
    QCOMPARE(barre(m)->maximum(), qMax(n, 1));
}

void TestPageReduire::parcours()
{
    Essai e;
    TfrmMain& m = e.main();
    const TIntegerList l = liste(7);
    afficher(m, l);
    QCOMPARE(texte(&m, "lblFrom"), u"1"_s);
    QCOMPARE(texte(&m, "lblTo"), u"6"_s);
    for (int k = 0; k < 6; ++k)
        QVERIFY(colonneMontre(m, k, l[k]));

    barre(m)->setValue(7);
    QCOMPARE(texte(&m, "lblFrom"), u"7"_s);
    QCOMPARE(texte(&m, "lblTo"), u"7"_s);
    QVERIFY(colonneMontre(m, 0, l[6]));
    for (int k = 1; k < 6; ++k)
        QVERIFY(colonneMontre(m, k, -1));

    // A click in the trough moves six tickets.
    barre(m)->setValue(1);
    barre(m)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(texte(&m, "lblFrom"), u"7"_s);

    // A new list starts again at its first ticket.
    afficher(m, liste(3));
    QCOMPARE(barre(m)->value(), 1);
    QCOMPARE(texte(&m, "lblTo"), u"3"_s);
    QVERIFY(colonneMontre(m, 3, -1));
}

void TestPageReduire::unSeulBulletin()
{
    Essai e;
    TfrmMain& m = e.main();
    afficher(m, liste(1));
    QVERIFY(barre(m)->isEnabled());
    QCOMPARE(barre(m)->minimum(), 1);
    QCOMPARE(barre(m)->maximum(), 1);
    QCOMPARE(texte(&m, "lblFrom"), u"1"_s);
    QCOMPARE(texte(&m, "lblTo"), u"1"_s);
    QVERIFY(colonneMontre(m, 0, ticket(0)));
    QVERIFY(colonneMontre(m, 1, -1));
}

void TestPageReduire::calculs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("avant"); // tickets already in the list
    QTest::addColumn<bool>("annuler");
    QTest::addColumn<bool>("panne"); // the engine refuses the run
    QTest::addColumn<bool>("rien");  // the conditions keep no base ticket
    QTest::addRow("conditions") << 1 << 0 << false << false << false;
    QTest::addRow("conditions sur une liste") << 1 << 4 << false << false << false;
    QTest::addRow("conditions annulées, liste vide") << 1 << 0 << true << false << false;
    QTest::addRow("conditions annulées, liste restaurée") << 1 << 4 << true << false << false;
    QTest::addRow("système") << 2 << 0 << false << false << false;
    QTest::addRow("système annulé, liste restaurée") << 2 << 5 << true << false << false;
    QTest::addRow("panne, liste restaurée") << 1 << 4 << false << true << false;
    QTest::addRow("rien à jouer, liste vide") << 1 << 0 << false << false << true;
    QTest::addRow("rien à jouer, liste restaurée") << 1 << 4 << false << false << true;
}

void TestPageReduire::calculs()
{
    QFETCH(int, mode);
    QFETCH(int, avant);
    QFETCH(bool, annuler);
    QFETCH(bool, panne);
    QFETCH(bool, rien);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    preparerReduction(m, mode, 11);
    if (mode == 1)
        m.SpinConditions()[2]->setValue(1); // at least one "N"
    if (rien)
        m.SpinConditions()[0]->setValue(13); // and thirteen "1"
    const TIntegerList attendue = attendu(m, mode);
    const TIntegerList precedente = liste(avant);
    afficher(m, precedente);
    if (panne) {
        // A match left without outcome: the engine refuses the forecast.
        m.changerClasse(36, csExclu);
    }
    cliquer(controle<TzuButton>(&m, "Btn05"));

    bool copiePendant = false;
    int points = 0;
    QString ligne1;
    TfrmProgress::setCrochet([&](TfrmProgress& f, int) {
        copiePendant = QFileInfo::exists(copieJeu(m));
        ligne1 = texte(&f, "lblEtape1");
        if (++points == 1 && annuler)
            cliquer(boutonCadre(&f, "fraBtnAnnuler1"));
    });
    if (avant > 0)
        Dialogues::repondre(true);
    const QString ligneAvant = controle<PageReduire>(&m, "Btn05")->ligneJeu().texte;
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));

    QVERIFY(!controle<TfrmProgress>(&m, "frmProgress")); // released after the run
    const bool restaure = annuler || panne || rien;
    QCOMPARE(m.BulletinsJeu(), restaure ? precedente : attendue);
    QVERIFY(!QFileInfo::exists(copieJeu(m)));
    if (!panne)
        QCOMPARE(copiePendant, avant > 0);
    // The run works on the forecast the info window summarises.
    if (mode == 1 && !panne)
        QCOMPARE(ligne1, u"Génération des "_s + texte(&e.infos(), "lblNbBulletins") + u" bulletins de base"_s);
    const int n = m.BulletinsJeu().Count();
    QCOMPARE(texte(&m, "lblNbBulletinsJeu"), QString::number(n));
    QCOMPARE(texte(&m, "lblTo"), QString::number(qMin(n, 6)));
    if (n > 0)
        QVERIFY(colonneMontre(m, 0, m.BulletinsJeu()[0]));

    QStringList genres;
    for (const auto& t : Dialogues::journal())
        genres << t.genre;
    QStringList attendus;
    if (avant > 0)
        attendus << u"question"_s;
    if (panne || rien)
        attendus << u"erreur"_s;
    QCOMPARE(genres, attendus);
    if (avant > 0) {
        QCOMPARE(Dialogues::journal().constFirst().titre, u"Attention"_s);
        // The player is told the list shown goes, and how many tickets it holds.
        QCOMPARE(Dialogues::journal().constFirst().texte,
                 u"Les %1 grilles actuelles seront remplacées par les grilles du nouveau calcul "
                 "(réduction habituelle, garantie 11).\rEtes-vous sûr de vouloir continuer ?"_s.arg(avant));
    }
    if (panne)
        QVERIFY(derniereTrace().texte.contains(u"match 13"_s));
    if (rien) {
        QCOMPARE(derniereTrace().texte,
                 u"Aucun bulletin de base ne respecte les conditions : rien à jouer."_s
                     + (avant > 0 ? u"\rLes grilles d'avant sont gardées."_s : QString()));
        // A run that gave nothing changes nothing: the line still speaks of
        // the list shown.
        QCOMPARE(controle<PageReduire>(&m, "Btn05")->ligneJeu().texte, ligneAvant);
    }
}

void TestPageReduire::confirmationRefusee()
{
    Essai e;
    TfrmMain& m = e.main();
    saisir(m, pronostics108());
    const TIntegerList l = liste(4);
    afficher(m, l);
    bool lance = false;
    TfrmProgress::setCrochet([&](TfrmProgress&, int) { lance = true; });
    Dialogues::repondre(false);
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    QVERIFY(!lance);
    QCOMPARE(m.BulletinsJeu(), l);
    QVERIFY(!QFileInfo::exists(copieJeu(m)));
    QCOMPARE(QDir(m.DossierTemp()).entryList(QDir::Files), QStringList());
}

// A list shown hides the line that names the next run: the question before
// the run names it, since a way kept from an earlier session applies too.
void TestPageReduire::questionNommeLeCalcul_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("facon");
    QTest::addColumn<QString>("calcul");
    QTest::addRow("habituelle") << 2 << int(FaconReduction::Simple) << u"réduction habituelle, garantie 11"_s;
    QTest::addRow("orientée") << 2 << int(FaconReduction::Orientee) << u"système orienté, garantie 11"_s;
    QTest::addRow("optimisée hors de son mode")
        << 2 << int(FaconReduction::Optimisee) << u"réduction habituelle, garantie 11"_s;
    QTest::addRow("meilleures chances")
        << 1 << int(FaconReduction::MeilleuresChances) << u"meilleures chances pour 40 grilles, sans garantie"_s;
}

void TestPageReduire::questionNommeLeCalcul()
{
    QFETCH(int, mode);
    QFETCH(int, facon);
    QFETCH(QString, calcul);
    Essai e;
    TfrmMain& m = e.main();
    OptionsReduction o;
    o.facon = FaconReduction(facon);
    o.budget = 40;
    o.ecrire(m.IniReglages());
    preparerReduction(m, mode, 11);
    afficher(m, liste(3));
    Dialogues::repondre(false);
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    QCOMPARE(derniereTrace().texte,
             u"Les 3 grilles actuelles seront remplacées par les grilles du nouveau calcul (%1).\r"
             "Etes-vous sûr de vouloir continuer ?"_s.arg(calcul));
}

void TestPageReduire::enregistrerEtRouvrir_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("filtre");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QByteArray>("debut"); // the file's first bytes
    QTest::addRow("binaire par le filtre") << u"grilles"_s << 0 << u"grilles.jeu"_s
                                           << QByteArray::fromHex("02000000");
    QTest::addRow("texte par le filtre") << u"grilles"_s << 1 << u"grilles.txt"_s << QByteArray("1N2");
    QTest::addRow("CSV par le filtre") << u"grilles"_s << 2 << u"grilles.csv"_s << QByteArray("1;N;2;");
    QTest::addRow("extension tapée gardée") << u"grilles.txt"_s << 0 << u"grilles.txt"_s << QByteArray("1N2");
    QTest::addRow("TXT en capitales : points-virgules")
        << u"grilles.TXT"_s << 1 << u"grilles.TXT"_s << QByteArray("1;N;2;");
}

void TestPageReduire::enregistrerEtRouvrir()
{
    QFETCH(QString, nom);
    QFETCH(int, filtre);
    QFETCH(QString, ecrit);
    QFETCH(QByteArray, debut);
    Essai e;
    TfrmMain& m = e.main();
    TIntegerList l;
    CodeBulletin premier = 0;
    premier = avecSigne(premier, 1, 1);
    premier = avecSigne(premier, 2, 2);
    l.Add(premier);
    l.Add(ticket(5));
    afficher(m, l);

    Dialogues::choisirFichier(e.chemin(nom), filtre);
    cliquer(boutonCadre(&m, "pgReduireBtnEnregistrer"));
    QVERIFY(QFileInfo::exists(e.chemin(ecrit)));
    const QByteArray octets = lire(e.chemin(ecrit));
    QVERIFY2(octets.startsWith(debut), octets.constData());
    if (!ecrit.endsWith(u".jeu"_s))
        QVERIFY(octets.endsWith("\r\n"));
    QCOMPARE(derniereTrace().texte,
             u"Fichiers de jeu (*.jeu);;Fichiers texte (*.txt);;Fichiers CSV (*.csv)"_s);
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), e.dossier.path() + u"/"_s);

    afficher(m, TIntegerList{});
    Dialogues::choisirFichier(e.chemin(ecrit));
    cliquer(boutonCadre(&m, "pgReduireBtnOuvrir"));
    QCOMPARE(m.BulletinsJeu(), l);
    QCOMPARE(texte(&m, "lblNbBulletinsJeu"), u"2"_s);
    QVERIFY(colonneMontre(m, 0, premier));
}

void TestPageReduire::lecturesTolerantes_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("n");
    QTest::addRow("virgules et tabulations") << u"a.csv"_s << QByteArray("2,1,1,1,1,1,1,1,1,1,1,1,N\n1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t2")
                                             << 2;
    QTest::addRow("commentaire en fin de ligne") << u"a.txt"_s << QByteArray("2111111111111 premier\r\n111111111111N ;)\r\n")
                                                 << 2;
    QTest::addRow("jeu vide") << u"a.jeu"_s << QByteArray(4, '\0') << 0;
}

void TestPageReduire::lecturesTolerantes()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(int, n);
    Essai e;
    TfrmMain& m = e.main();
    afficher(m, liste(3));
    QVERIFY(ecrire(e.chemin(nom), contenu));
    Dialogues::choisirFichier(e.chemin(nom));
    cliquer(boutonCadre(&m, "pgReduireBtnOuvrir"));
    QCOMPARE(m.BulletinsJeu().Count(), n);
    if (n == 2) {
        CodeBulletin a = avecSigne(0, 0, 2);
        CodeBulletin b = avecSigne(0, 12, nom.endsWith(u".csv"_s) ? 2 : 1);
        if (nom.endsWith(u".csv"_s))
            a = avecSigne(a, 12, 1);
        QCOMPARE(m.BulletinsJeu()[0], a);
        QCOMPARE(m.BulletinsJeu()[1], b);
    }
    QCOMPARE(active(m, "pgReduireBtnEnregistrer"), n > 0);
    QCOMPARE(active(m, "pgGainsBtnGo"), n > 0);
    QCOMPARE(barre(m)->isEnabled(), n > 0);
}

void TestPageReduire::fichiersRefuses_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison");
    QTest::addRow("jeu plus court que son compte")
        << u"court.jeu"_s << QByteArray::fromHex("0500000001000000") << QString();
    QTest::addRow("ligne trop courte") << u"court.txt"_s << QByteArray("1111111111111\r\n1N2\r\n") << u"ligne 2"_s;
    QTest::addRow("fichier absent") << u"absent.csv"_s << QByteArray() << u"introuvable"_s;
}

void TestPageReduire::fichiersRefuses()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    Essai e;
    TfrmMain& m = e.main();
    const TIntegerList l = liste(8);
    afficher(m, l);
    barre(m)->setValue(3);
    if (!contenu.isEmpty())
        QVERIFY(ecrire(e.chemin(nom), contenu));
    Dialogues::choisirFichier(e.chemin(nom));
    cliquer(boutonCadre(&m, "pgReduireBtnOuvrir"));
    QCOMPARE(m.BulletinsJeu(), l);
    QCOMPARE(barre(m)->value(), 3);
    QCOMPARE(texte(&m, "lblFrom"), u"3"_s);
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY2(derniereTrace().texte.contains(nom), qPrintable(derniereTrace().texte));
    QVERIFY2(derniereTrace().texte.contains(raison), qPrintable(derniereTrace().texte));
}

void TestPageReduire::remplacerUnFichier()
{
    Essai e;
    TfrmMain& m = e.main();
    afficher(m, liste(2));
    const QString chemin = e.chemin(u"ancien.txt"_s);
    QVERIFY(ecrire(chemin, "ancien contenu"));

    Dialogues::choisirFichier(chemin, 1);
    Dialogues::repondre(false);
    cliquer(boutonCadre(&m, "pgReduireBtnEnregistrer"));
    QCOMPARE(lire(chemin), QByteArray("ancien contenu"));
    QCOMPARE(derniereTrace().titre, u"Attention !"_s);
    QCOMPARE(derniereTrace().texte, u"Ce fichier existe déjà, voulez-vous l'écraser ?"_s);

    Dialogues::choisirFichier(chemin, 1);
    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgReduireBtnEnregistrer"));
    QCOMPARE(lire(chemin).count("\r\n"), 2);

    // A save that cannot be made leaves the file as it was.
    QVERIFY(QDir(e.dossier.path()).mkdir(u"dossier.txt"_s));
    Dialogues::choisirFichier(e.chemin(u"dossier.txt"_s), 1);
    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgReduireBtnEnregistrer"));
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY(derniereTrace().texte.contains(u"dossier.txt"_s));
}

QTEST_MAIN(TestPageReduire)
#include "test_ui_page_reduire.moc"
