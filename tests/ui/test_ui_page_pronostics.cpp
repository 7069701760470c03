// The forecast page: class menu, column inversion, clearing, ".pro" files,
// and the summary that every change shows in the info windows.

#include <QAction>
#include <QMenu>

#include "SystemeEssai.h"

#include "ChoixFichier.h"
#include "OutilsUi.h"
#include "Reglages.h"
#include "TImage.h"
#include "TRKZButton.h"

using namespace zintara;
using namespace zintara::test;

namespace {

TRKZButton* toggle(TfrmMain& m, int match, int signe) { return m.BoutonsSignes()[3 * match + signe]; }

QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

// Everything a forecast file carries, as the page shows it.
struct Etat {
    TPronostics classes;
    QStringList equipes;
    bool operator==(const Etat&) const = default;
};
Etat etat(TfrmMain& m)
{
    Etat e{m.pronostics(), {}};
    for (QLabel* l : m.LabelsEquipes())
        e.equipes << l->text();
    return e;
}

void remplir(TfrmMain& m, const TPronostics& p)
{
    for (int i = 0; i < 39; ++i)
        m.changerClasse(i, p[i]);
    m.Recompter();
}

TPronostics exemple()
{
    TPronostics p{};
    for (int m = 0; m < 13; ++m)
        p[3 * m + m % 3] = std::uint8_t(1 + m % 3);
    p[3 * 4 + 0] = csSurprise; // match 4 a double
    p[3 * 7 + 0] = csLogique;  // match 7 a triple
    p[3 * 7 + 2] = csPossible;
    return p;
}

} // namespace

class TestPagePronostics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Dialogues::viderJournal(); }
    void cleanup() { TRKZButton::setMenuRunner({}); }
    void menuDesClasses();
    void inversion_data();
    void inversion();
    void resume_data();
    void resume();
    void taillesDesSystemes_data();
    void taillesDesSystemes();
    void effacer();
    void allerRetourPro();
    void fichierCourt();
    void fichiersRefuses_data();
    void fichiersRefuses();
    void enregistrerNoms_data();
    void enregistrerNoms();
    void remplacerUnFichier();
    void echecDEnregistrement();
    void dossierHorsCodePage();
    void tubeRefuse();
};

void TestPagePronostics::menuDesClasses()
{
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    cliquer(controle<TzuButton>(&m, "Btn03"));

    QMenu* menu = controle<QMenu>(&m, "ppm1N2");
    QVERIFY(menu);
    QStringList libelles;
    for (QAction* a : menu->actions())
        libelles << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(libelles, (QStringList{u"ppItem0=&Exclu"_s, u"ppItem1=&Logique"_s, u"ppItem2=&Possible"_s,
                                    u"ppItem3=&Surprise"_s}));

    QPoint ouvertA;
    QString choix;
    QImage imageExclu;
    TRKZButton::setMenuRunner([&](QMenu* mm, const QPoint& pos) {
        Q_EMIT mm->aboutToShow();
        ouvertA = pos;
        imageExclu = image(mm->actions().constFirst()->icon().pixmap(QSize(13, 16)));
        mm->findChild<QAction*>(choix)->trigger();
    });

    TRKZButton* b = toggle(m, 5, 1);
    choix = QStringLiteral("ppItem2");
    cliquer(b);
    QCOMPARE(b->tag(), int(csPossible));
    QCOMPARE(image(b->glyph()), image(imageSigne(4)));
    QCOMPARE(ouvertA, b->mapToGlobal(QPoint(-1, b->height())));
    QCOMPARE(imageExclu, image(imageSigne(1))); // the plain "N"
    QTRY_VERIFY(b->hasFocus());
    QCOMPARE(b->color(), QColor(0, 91, 191));
    QCOMPARE(texte(&e.infos(), "lblNbSimples"), QStringLiteral("1"));

    // Exclu gives back the toggle's own plain picture.
    choix = QStringLiteral("ppItem0");
    cliquer(b);
    QCOMPARE(b->tag(), int(csExclu));
    QCOMPARE(image(b->glyph()), image(imageSigne(1)));
    QCOMPARE(texte(&e.infos(), "lblNbSimples"), QStringLiteral("0"));

    // The focus colour follows the focus.
    TRKZButton* autre = toggle(m, 0, 2);
    choix = QStringLiteral("ppItem3");
    cliquer(autre);
    QTRY_VERIFY(autre->hasFocus());
    QCOMPARE(autre->tag(), int(csSurprise));
    QCOMPARE(b->color(), QColor(0, 52, 112));
    QCOMPARE(autre->color(), QColor(0, 91, 191));

    // Return on the focused toggle opens the same menu.
    choix = QStringLiteral("ppItem1");
    QTest::keyClick(autre, Qt::Key_Return);
    QCOMPARE(autre->tag(), int(csLogique));
    QCOMPARE(ouvertA, autre->mapToGlobal(QPoint(-1, autre->height())));
}

void TestPagePronostics::inversion_data()
{
    QTest::addColumn<QStringList>("colonnes");
    QTest::addColumn<int>("classeAvant"); // class of every "1" before
    QTest::addColumn<QString>("simples");
    QTest::addColumn<QString>("doubles");
    QTest::addColumn<QString>("bulletins");
    QTest::addColumn<bool>("go");
    QTest::addRow("1 sur une grille vide") << QStringList{u"pgPronosticsBtn1"_s} << 0 << u"13"_s << u"0"_s << u"1"_s << false;
    QTest::addRow("1 puis N") << QStringList{u"pgPronosticsBtn1"_s, u"pgPronosticsBtnN"_s} << 0 << u"0"_s << u"13"_s
                              << u"8192"_s << true;
    QTest::addRow("1 Possible devient Exclu") << QStringList{u"pgPronosticsBtn1"_s} << 2 << u"0"_s << u"0"_s << u"0"_s
                                              << false;
    QTest::addRow("1 Surprise devient Exclu") << QStringList{u"pgPronosticsBtn1"_s} << 3 << u"0"_s << u"0"_s << u"0"_s
                                              << false;
}

void TestPagePronostics::inversion()
{
    QFETCH(QStringList, colonnes);
    QFETCH(int, classeAvant);
    QFETCH(QString, simples);
    QFETCH(QString, doubles);
    QFETCH(QString, bulletins);
    QFETCH(bool, go);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    cliquer(controle<TzuButton>(&m, "Btn03"));
    for (int i = 0; i < 13; ++i)
        m.changerClasse(3 * i, classeAvant);
    for (const QString& c : colonnes)
        cliquer(boutonCadre(&m, qPrintable(c)));
    QCOMPARE(texte(&e.infos(), "lblNbSimples"), simples);
    QCOMPARE(texte(&e.infos(), "lblNbDoubles"), doubles);
    QCOMPARE(texte(&e.infos(), "lblNbBulletins"), bulletins);
    QCOMPARE(boutonCadre(&m, "pgReduireBtnGo")->isEnabled(), go);
    // Every newly played outcome is Logique and shows its picture.
    for (int i = 0; i < 13; ++i) {
        TRKZButton* b = toggle(m, i, 0);
        QCOMPARE(b->tag(), classeAvant ? 0 : 1);
        QCOMPARE(image(b->glyph()), image(imageSigne(classeAvant ? 0 : 3)));
    }
}

void TestPagePronostics::resume_data()
{
    QTest::addColumn<TPronostics>("p");
    QTest::addColumn<QStringList>("attendus"); // label=text
    TPronostics tousUn{};
    for (int i = 0; i < 13; ++i)
        tousUn[3 * i] = csLogique;
    QTest::addRow("1 partout") << tousUn
                               << QStringList{u"lblNb1=13"_s, u"lblNbN=0"_s, u"lblNb2=0"_s, u"lblNbL=13"_s,
                                              u"lblNbBulletins=1"_s, u"lblNbG12=0 g."_s};
    TPronostics unDouble = tousUn;
    unDouble[3 * 6 + 1] = csSurprise;
    QTest::addRow("un double 1N") << unDouble
                                  << QStringList{u"lblNb1=Entre 12 et 13"_s, u"lblNbN=Entre 0 et 1"_s,
                                                 u"lblNbS=Entre 0 et 1"_s, u"lblNbDoubles=1"_s,
                                                 u"lblNbBulletins=2"_s};
    TPronostics incomplet{};
    incomplet[0] = csLogique;
    incomplet[1] = csPossible;
    QTest::addRow("incomplet") << incomplet
                               << QStringList{u"lblNbDoubles=1"_s, u"lblNbBulletins=0"_s, u"lblNb1=Entre 0 et 1"_s,
                                              u"lblNbG12=0 g."_s, u"lblNbG11=0 g."_s, u"lblNbG10=0 g."_s};
}

void TestPagePronostics::resume()
{
    QFETCH(TPronostics, p);
    QFETCH(QStringList, attendus);
    Essai e;
    remplir(e.main(), p);
    for (const QString& a : attendus) {
        const QStringList kv = a.split(QLatin1Char('='));
        QCOMPARE(texte(&e.infos(), qPrintable(kv[0])), kv[1]);
    }
}

void TestPagePronostics::taillesDesSystemes_data()
{
    QTest::addColumn<int>("triples");
    QTest::addColumn<int>("doubles");
    QTest::addRow("13 doubles") << 0 << 13;
    QTest::addRow("3 triples 5 doubles") << 3 << 5;
    QTest::addRow("un triple") << 1 << 0;
}

void TestPagePronostics::taillesDesSystemes()
{
    QFETCH(int, triples);
    QFETCH(int, doubles);
    Essai e;
    TfrmMain& m = e.main();
    TPronostics p{};
    for (int i = 0; i < 13; ++i) {
        p[3 * i] = csLogique;
        if (i < triples + doubles)
            p[3 * i + 1] = csPossible;
        if (i < triples)
            p[3 * i + 2] = csSurprise;
    }
    remplir(m, p);
    const QString prefixe = u"%1T%2D"_s.arg(triples, 2, 10, QLatin1Char('0')).arg(doubles, 2, 10, QLatin1Char('0'));
    for (int g : {12, 11, 10}) {
        const int n = m.IniSystemes().ReadInteger(u"NbBulletins"_s, prefixe + QString::number(g), 0);
        QVERIFY2(n > 0, "the program carries its catalogue of stored systems");
        QCOMPARE(texte(&e.infos(), qPrintable(u"lblNbG%1"_s.arg(g))), u"%1 g."_s.arg(n));
    }
}

void TestPagePronostics::effacer()
{
    Essai e;
    TfrmMain& m = e.main();
    remplir(m, exemple());
    m.changerEquipe(0, QStringLiteral("Lens"));
    const Etat avant = etat(m);
    TzuButton* nouveau = boutonCadre(&m, "pgPronosticsBtnNouveau");
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    cliquer(controle<TzuButton>(&m, "Btn03"));

    cliquer(nouveau); // no answer queued: Cancel
    QCOMPARE(derniereTrace().titre, QStringLiteral("Attention"));
    QCOMPARE(derniereTrace().texte,
             QStringLiteral("Vous êtes sur le point d'effacer la grille de pronostics en cours...\r"
                            "Etes-vous sûr de vouloir continuer ?"));
    QVERIFY(etat(m) == avant);

    Dialogues::repondre(true);
    cliquer(nouveau);
    QCOMPARE(m.pronostics(), TPronostics{});
    QCOMPARE(m.LabelsEquipes()[0]->text(), QStringLiteral("Lens"));
    QCOMPARE(image(toggle(m, 3, 2)->glyph()), image(imageSigne(2)));
    QCOMPARE(texte(&e.infos(), "lblNbSimples"), QStringLiteral("0"));
}

void TestPagePronostics::allerRetourPro()
{
    Essai e;
    TfrmMain& m = e.main();
    remplir(m, exemple());
    for (int k = 0; k < 26; ++k)
        m.changerEquipe(k, QStringLiteral("Équipe %1").arg(k + 1));
    m.changerEquipe(25, QStringLiteral("Un nom beaucoup trop long pour le bulletin"));
    const Etat avant = etat(m);

    Dialogues::choisirFichier(e.chemin(QStringLiteral("semaine")));
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));
    const QString fichier = e.chemin(QStringLiteral("semaine.pro"));
    QCOMPARE(lire(fichier).size(), 585);
    QCOMPARE(derniereTrace().genre, QStringLiteral("enregistrer"));
    QCOMPARE(derniereTrace().texte, QStringLiteral("Fichiers de pronostics (*.pro)"));
    QCOMPARE(derniereTrace().dossier, m.DossierProgramme());
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), e.dossier.path() + QLatin1Char('/'));

    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgPronosticsBtnNouveau"));
    for (int k = 0; k < 26; ++k)
        m.changerEquipe(k, {});

    Dialogues::choisirFichier(fichier);
    cliquer(boutonCadre(&m, "pgPronosticsBtnOuvrir"));
    QCOMPARE(derniereTrace().dossier, e.dossier.path() + QLatin1Char('/'));
    Etat attendu = avant;
    attendu.equipes[25] = QStringLiteral("Un nom beaucoup trop");
    QVERIFY(etat(m) == attendu);
    QCOMPARE(e.infos2().LabelsRappel()[25]->text(), QStringLiteral("Un nom beaucoup trop"));
    QCOMPARE(texte(&e.infos(), "lblNbTriples"), QStringLiteral("1"));
    QCOMPARE(texte(&e.infos(), "lblNbDoubles"), QStringLiteral("1"));
    QCOMPARE(texte(&e.infos(), "lblNbBulletins"), QStringLiteral("6"));
}

void TestPagePronostics::fichierCourt()
{
    // 39 bytes: the classes only; the names stay as they were.
    Essai e;
    TfrmMain& m = e.main();
    m.changerEquipe(3, QStringLiteral("Nantes"));
    QByteArray octets(39, '\0');
    for (int i = 0; i < 13; ++i)
        octets[3 * i + 2] = 3;
    const QString fichier = e.chemin(QStringLiteral("court.pro"));
    QVERIFY(ecrire(fichier, octets));
    Dialogues::choisirFichier(fichier);
    cliquer(boutonCadre(&m, "pgPronosticsBtnOuvrir"));
    QCOMPARE(m.LabelsEquipes()[3]->text(), QStringLiteral("Nantes"));
    QCOMPARE(e.infos2().LabelsRappel()[3]->text(), QStringLiteral("Nantes"));
    QCOMPARE(texte(&e.infos(), "lblNbS"), QStringLiteral("13"));
    QCOMPARE(texte(&e.infos(), "lblNb2"), QStringLiteral("13"));
}

void TestPagePronostics::fichiersRefuses_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addRow("trop court") << QByteArray(100, '\1');
    QTest::addRow("vide") << QByteArray();
    QByteArray classeInvalide(585, '\0');
    classeInvalide[10] = 7;
    QTest::addRow("classe 7") << classeInvalide;
}

void TestPagePronostics::fichiersRefuses()
{
    QFETCH(QByteArray, octets);
    Essai e;
    TfrmMain& m = e.main();
    remplir(m, exemple());
    m.changerEquipe(0, QStringLiteral("Metz"));
    const Etat avant = etat(m);
    const QString resume = texte(&e.infos(), "lblNbBulletins");
    const QString fichier = e.chemin(QStringLiteral("abime.pro"));
    QVERIFY(ecrire(fichier, octets));
    Dialogues::choisirFichier(fichier);
    cliquer(boutonCadre(&m, "pgPronosticsBtnOuvrir"));
    QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
    QVERIFY2(derniereTrace().texte.contains(QStringLiteral("abime.pro")), qPrintable(derniereTrace().texte));
    QVERIFY(etat(m) == avant);
    QCOMPARE(texte(&e.infos(), "lblNbBulletins"), resume);
}

void TestPagePronostics::enregistrerNoms_data()
{
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QString>("ecrit");
    QTest::addRow("sans extension") << u"grille"_s << u"grille.pro"_s;
    QTest::addRow("autre extension") << u"grille.txt"_s << u"grille.txt"_s;
    QTest::addRow("dossier avec un point") << u"v1.2/grille"_s << u"v1.2/grille.pro"_s;
}

void TestPagePronostics::enregistrerNoms()
{
    QFETCH(QString, tape);
    QFETCH(QString, ecrit);
    Essai e;
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("v1.2"))));
    Dialogues::choisirFichier(e.chemin(tape));
    cliquer(boutonCadre(&e.main(), "pgPronosticsBtnEnregistrer"));
    QCOMPARE(lire(e.chemin(ecrit)).size(), 585);
    QVERIFY(Dialogues::journal().size() == 1); // no question for a new file
}

void TestPagePronostics::remplacerUnFichier()
{
    Essai e;
    TfrmMain& m = e.main();
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("autre"))));
    const QString fichier = e.chemin(QStringLiteral("autre/ancien.pro"));
    QVERIFY(ecrire(fichier, "ancien contenu"));
    remplir(m, exemple());

    Dialogues::choisirFichier(fichier); // then Cancel to the question
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));
    QCOMPARE(derniereTrace().genre, QStringLiteral("question"));
    QCOMPARE(derniereTrace().titre, QStringLiteral("Attention !"));
    QCOMPARE(derniereTrace().texte, QStringLiteral("Ce fichier existe déjà, voulez-vous l'écraser ?"));
    QCOMPARE(lire(fichier), QByteArray("ancien contenu"));
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), QString());

    Dialogues::choisirFichier(fichier);
    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));
    QCOMPARE(lire(fichier).size(), 585);
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), dossierDe(fichier));
}

void TestPagePronostics::echecDEnregistrement()
{
    Essai e;
    const QString fichier = e.chemin(QStringLiteral("absent/grille.pro"));
    Dialogues::choisirFichier(fichier);
    cliquer(boutonCadre(&e.main(), "pgPronosticsBtnEnregistrer"));
    QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
    QVERIFY2(derniereTrace().texte.contains(QStringLiteral("grille.pro")), qPrintable(derniereTrace().texte));
    QVERIFY(!QFileInfo::exists(fichier));
}

// A folder whose name the settings file cannot hold is not stored: the next
// dialog opens in the last folder that could be, not in a mangled one.
void TestPagePronostics::dossierHorsCodePage()
{
    Essai e;
    TfrmMain& m = e.main();
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("autre"))));
    QVERIFY(QDir().mkpath(e.chemin(QStringLiteral("Документы"))));
    Dialogues::choisirFichier(e.chemin(QStringLiteral("autre/a.pro")));
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));
    const QString autre = dossierDe(e.chemin(QStringLiteral("autre/a.pro")));
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), autre);

    const QString cyrillique = e.chemin(QStringLiteral("Документы/b.pro"));
    Dialogues::choisirFichier(cyrillique);
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));
    QCOMPARE(lire(cyrillique).size(), 585);
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), autre);
    TzuIniFiles relu;
    relu.LoadFromBytes(m.IniReglages().toBytes());
    QCOMPARE(lireTexte(relu, reglages::DernierDossier), autre);

    Dialogues::choisirFichier(QString()); // cancelled
    cliquer(boutonCadre(&m, "pgPronosticsBtnOuvrir"));
    QCOMPARE(derniereTrace().dossier, autre);
}

// A FIFO chosen as a forecast is refused at once, and as the file to save
// too (the window would wait for a reader); nothing changes.
void TestPagePronostics::tubeRefuse()
{
    Essai e;
    TfrmMain& m = e.main();
    remplir(m, exemple());
    const Etat avant = etat(m);
    if (const std::string raison = essai::sansTubes(); !raison.empty())
        QSKIP(raison.c_str());
    const QString tube = e.chemin(QStringLiteral("tube.pro"));
    QVERIFY(essai::creerTube(QFile::encodeName(tube)));
    Dialogues::choisirFichier(tube);
    cliquer(boutonCadre(&m, "pgPronosticsBtnOuvrir"));
    QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
    QVERIFY2(derniereTrace().texte.contains(QStringLiteral("tube.pro » : ce n'est pas un fichier ordinaire")),
             qPrintable(derniereTrace().texte));
    QVERIFY(etat(m) == avant);

    Dialogues::viderJournal();
    Dialogues::choisirFichier(tube);
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));
    QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
    QVERIFY2(derniereTrace().texte.contains(QStringLiteral("tube.pro » : ce n'est pas un fichier ordinaire")),
             qPrintable(derniereTrace().texte));
    QCOMPARE(Dialogues::journal().size(), 2); // the dialog, then the error: no question asked
    QFileInfo info(tube);
    QVERIFY(!info.isFile() && info.exists());
}

QTEST_MAIN(TestPagePronostics)
#include "test_ui_page_pronostics.moc"
