// The teams dialog: opening from the forecast page, confirm and cancel, the
// clear-all question, and downloads of the team list from a local server.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include "../net/ServeurEssai.h"
#include "Controles.h"
#include "OutilsUi.h"
#include "Reglages.h"
#include "TfrmEquipes.h"

using namespace zintara;
using namespace zintara::test;

namespace {

QStringList nomsDeLaPage(TfrmMain& m) {
    QStringList n;
    for (QLabel* l : m.LabelsEquipes())
        n << l->text();
    return n;
}

QStringList nomsDuRappel(TfrmInfos2& r) {
    QStringList n;
    for (QLabel* l : r.LabelsRappel())
        n << l->text();
    return n;
}

QStringList nomsDuDialogue(const TfrmEquipes& d) {
    QStringList n;
    for (int i = 0; i < 26; ++i)
        n << d.equipe(i);
    return n;
}

QStringList nomsNumerotes(const QString& prefixe, int nombre = 26) {
    QStringList n;
    for (int i = 1; i <= 26; ++i)
        n << (i <= nombre ? prefixe + QString::number(i) : QString());
    return n;
}

void donnerNoms(TfrmMain& m, const QStringList& noms) {
    for (int k = 0; k < 26; ++k)
        m.changerEquipe(k, noms.at(k));
}

TfrmEquipes* dialogueOuvert() {
    return qobject_cast<TfrmEquipes*>(QApplication::activeModalWidget());
}

// Opens the dialog from the forecast page's button and runs `agir` on it
// while it is shown modally. False when the dialog never showed.
bool ouvrirDepuisLaPage(TfrmMain& m, const std::function<void(TfrmEquipes&)>& agir) {
    bool vu = false;
    QTimer::singleShot(0, &m, [&] {
        TfrmEquipes* d = dialogueOuvert();
        if (!d)
            return;
        vu = true;
        agir(*d);
    });
    cliquer(boutonCadre(&m, "pgPronosticsBtnEditer"));
    return vu && !dialogueOuvert();
}

TzuButton* boutonTelecharger(QWidget* d) {
    return controle<TzuButton>(d, "BtnTelecharger");
}

QString fichierTemporaire(TfrmMain& m) {
    return m.DossierTemp() + u"lotofoot.tmp"_s;
}

const QString avertissement =
    u"Une erreur est survenue pendant le téléchargement des données,\rveuillez recommencer plus tard !"_s;

} // namespace

class TestFrmEquipes : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { TfrmEquipes::forcerConnexion(true); }
    void init() {
        Dialogues::viderJournal();
        TfrmEquipes::viderAvertissements();
    }
    void ouverture();
    void fermeture_data();
    void fermeture();
    void effacerTout();
    void saisieLimitee();
    void lignesDuDocument();
    void telechargement_data();
    void telechargement();
    void telechargementEchoue_data();
    void telechargementEchoue();
    void parLeProxy();
    void fichierTemporaireImpossible();
    void confirmationPendantLeTelechargement();
    void etatDeLaConnexion();
};

void TestFrmEquipes::ouverture() {
    Essai e;
    TfrmMain& m = e.main();
    QStringList noms = nomsNumerotes(u"Équipe "_s);
    noms[3] = u"Association Sportive de Saint-Étienne"_s; // longer than 20
    donnerNoms(m, noms);

    TfrmEquipes d(m);
    QCOMPARE(nomsDuDialogue(d), noms);
    QCOMPARE(d.Edits()[3]->cursorPosition(), 0); // its beginning shows
    QCOMPARE(d.size(), QSize(350, 480));
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    for (int n = 1; n <= 26; ++n) {
        auto* edit = controle<QLineEdit>(&d, qPrintable(u"edtEquipe%1"_s.arg(n)));
        QVERIFY(edit);
        QCOMPARE(edit, d.Edits()[n - 1]);
        QCOMPARE(tagDe(edit), n);
        const int match = (n - 1) / 2;
        QCOMPARE(edit->geometry(), QRect(n % 2 ? 72 : 200, 96 + 24 * match, 121, 21));
    }
    QCOMPARE(boutonTelecharger(&d)->geometry(), QRect(107, 28, 68, 58));
    QCOMPARE(boutonTelecharger(&d)->toolTip(), u"Télécharger la dernière grille de Lotofoot"_s);
    QCOMPARE(boutonCadre(&d, "EquipesBtnNouveau")->toolTip(), u"Effacer toutes les équipes"_s);
    QCOMPARE(boutonCadre(&d, "EquipesBtnAnnuler")->toolTip(), u"Annuler les modifications"_s);
    QCOMPARE(boutonCadre(&d, "EquipesBtnOK")->toolTip(), u"Confirmer les modifications"_s);
    auto* timer = controle<QTimer>(&d, "Timer1");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 2000);
    // Centred on the main window, to the pixel the halving allows.
    QVERIFY((d.frameGeometry().center() - m.frameGeometry().center()).manhattanLength() <= 2);
}

void TestFrmEquipes::fermeture_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("copie");
    QTest::addRow("OK") << u"ok"_s << true;
    QTest::addRow("Annuler") << u"annuler"_s << false;
    QTest::addRow("Echap") << u"echap"_s << false;
}

// The names typed in the dialog reach the page and the reminder window only
// on confirmation; Return confirms nothing.
void TestFrmEquipes::fermeture() {
    QFETCH(QString, action);
    QFETCH(bool, copie);
    Essai e;
    TfrmMain& m = e.main();
    const QStringList avant = nomsNumerotes(u"Club "_s);
    donnerNoms(m, avant);
    QStringList saisis = avant;
    saisis[0] = u"Nantes"_s;
    saisis[25] = u"Olympique Lyonnais"_s;

    bool ouvertApresEntree = false;
    QVERIFY(ouvrirDepuisLaPage(m, [&](TfrmEquipes& d) {
        d.Edits()[0]->clear();
        QTest::keyClicks(d.Edits()[0], saisis[0]);
        d.Edits()[25]->clear();
        QTest::keyClicks(d.Edits()[25], saisis[25]);
        QTest::keyClick(d.Edits()[25], Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_Enter);
        ouvertApresEntree = d.isVisible();
        if (action == u"ok"_s)
            cliquer(boutonCadre(&d, "EquipesBtnOK"));
        else if (action == u"annuler"_s)
            cliquer(boutonCadre(&d, "EquipesBtnAnnuler"));
        else
            QTest::keyClick(d.Edits()[3], Qt::Key_Escape);
    }));
    QVERIFY(ouvertApresEntree);
    const QStringList attendus = copie ? saisis : avant;
    QCOMPARE(nomsDeLaPage(m), attendus);
    QCOMPARE(nomsDuRappel(e.infos2()), attendus);
    QVERIFY(Dialogues::journal().isEmpty());
}

void TestFrmEquipes::effacerTout() {
    Essai e;
    TfrmMain& m = e.main();
    const QStringList noms = nomsNumerotes(u"Club "_s);
    donnerNoms(m, noms);
    TfrmEquipes d(m);

    Dialogues::repondre(false);
    cliquer(boutonCadre(&d, "EquipesBtnNouveau"));
    QCOMPARE(Dialogues::journal().size(), 1);
    QCOMPARE(derniereTrace().genre, u"question"_s);
    QCOMPARE(derniereTrace().titre, u"Attention !"_s);
    QCOMPARE(
        derniereTrace().texte,
        u"Vous êtes sur le point d'effacer toutes les équipes...\rEtes-vous sûr de vouloir continuer ?"_s);
    QCOMPARE(nomsDuDialogue(d), noms);

    Dialogues::repondre(true);
    cliquer(boutonCadre(&d, "EquipesBtnNouveau"));
    QCOMPARE(nomsDuDialogue(d), QStringList(26, QString()));
    QCOMPARE(nomsDeLaPage(m), noms); // until the dialog is confirmed
}

// The user types at most 20 characters; a longer name set by the program
// may be shortened but not lengthened.
void TestFrmEquipes::saisieLimitee() {
    Essai e;
    TfrmEquipes d(e.main());
    QLineEdit* edit = d.Edits()[0];
    edit->clear();
    QTest::keyClicks(edit, u"abcdefghijklmnopqrstuvwxyz"_s);
    QCOMPARE(edit->text(), u"abcdefghijklmnopqrst"_s);

    const QString long25 = u"Paris Saint-Germain F.C. "_s;
    d.setEquipe(1, long25);
    QLineEdit* autre = d.Edits()[1];
    QCOMPARE(autre->text(), long25);
    autre->setFocus();
    autre->end(false);
    QTest::keyClick(autre, Qt::Key_Backspace);
    QCOMPARE(autre->text(), long25.chopped(1));
    QTest::keyClicks(autre, u"XY"_s);
    QCOMPARE(autre->text(), long25.chopped(1));
}

void TestFrmEquipes::lignesDuDocument() {
    const struct {
        const char* nom;
        QByteArray document;
        QStringList attendus; // the first names; the rest are empty
    } cas[] = {
        {"vide", "", {}},
        {"LF", "Nantes\nLens\n", {u"Nantes"_s, u"Lens"_s}},
        {"CR LF", "Nantes\r\nLens\r\n", {u"Nantes"_s, u"Lens"_s}},
        {"derniere ligne sans fin", "Nantes\nLens", {u"Nantes"_s, u"Lens"_s}},
        {"CR isole supprime", "Nan\rtes\r\r\nLe\rns", {u"Nantes"_s, u"Lens"_s}},
        {"ligne vide au milieu", "Nantes\n\nLens", {u"Nantes"_s, QString(), u"Lens"_s}},
        {"blancs gardes", "  Nantes \n", {u"  Nantes "_s}},
        {"Windows-1252", "Saint-\xC9tienne\nN\xEEmes \x80\n", {u"Saint-Étienne"_s, u"Nîmes €"_s}},
    };
    for (const auto& c : cas) {
        const auto noms = lireEquipes(c.document);
        for (int i = 0; i < 26; ++i)
            QVERIFY2(noms[size_t(i)] == c.attendus.value(i), c.nom);
    }
}

void TestFrmEquipes::telechargement_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("attendus");

    auto lignes = [](int nombre, const char* fin) {
        QByteArray d;
        for (int i = 1; i <= nombre; ++i)
            d += "Club " + QByteArray::number(i) + fin;
        return d;
    };
    QTest::addRow("30 lignes") << lignes(30, "\n") << nomsNumerotes(u"Club "_s);
    QTest::addRow("10 lignes") << lignes(10, "\n") << nomsNumerotes(u"Club "_s, 10);
    QTest::addRow("26 lignes CR LF") << lignes(26, "\r\n") << nomsNumerotes(u"Club "_s);
    QTest::addRow("document vide") << QByteArray() << QStringList(26, QString());
    QStringList longs(26, QString());
    longs[0] = u"Racing Club de Strasbourg Alsace"_s;
    longs[1] = u"Saint-Étienne"_s;
    QTest::addRow("nom long et accent")
        << QByteArray("Racing Club de Strasbourg Alsace\r\nSaint-\xC9tienne") << longs;
}

// The document replaces all 26 names; after confirmation the page and the
// reminder window show them whole.
void TestFrmEquipes::telechargement() {
    QFETCH(QByteArray, document);
    QFETCH(QStringList, attendus);
    Essai e;
    TfrmMain& m = e.main();
    donnerNoms(m, nomsNumerotes(u"Ancien "_s));
    ServeurEssai serveur;
    serveur.repondre(Reponse::ok(document));
    ecrireTexte(m.IniReglages(), reglages::url, QString::fromLatin1(serveur.base()));

    QVERIFY(ouvrirDepuisLaPage(m, [&](TfrmEquipes& d) {
        QVERIFY(boutonTelecharger(&d)->isEnabled());
        cliquer(boutonTelecharger(&d));
        QCOMPARE(nomsDuDialogue(d), attendus);
        QVERIFY(!QFileInfo::exists(fichierTemporaire(m)));
        cliquer(boutonCadre(&d, "EquipesBtnOK"));
    }));
    QCOMPARE(nomsDeLaPage(m), attendus);
    QCOMPARE(nomsDuRappel(e.infos2()), attendus);
    QCOMPARE(serveur.requetes().size(), 1);
    QVERIFY(serveur.requetes().constFirst().startsWith("GET /lotofoot.txt HTTP/1.0\r\n"));
    QVERIFY(TfrmEquipes::avertissements().isEmpty());
    QVERIFY(Dialogues::journal().isEmpty());
}

void TestFrmEquipes::telechargementEchoue_data() {
    QTest::addColumn<QString>("cas");
    QTest::addRow("404") << u"404"_s;
    QTest::addRow("serveur ferme") << u"ferme"_s;
    QTest::addRow("proxy injoignable") << u"proxy"_s;
    QTest::addRow("adresse illisible") << u"adresse"_s;
}

// A failed download warns and leaves every name as it was.
void TestFrmEquipes::telechargementEchoue() {
    QFETCH(QString, cas);
    Essai e;
    TfrmMain& m = e.main();
    const QStringList noms = nomsNumerotes(u"Club "_s);
    donnerNoms(m, noms);
    ServeurEssai serveur;
    serveur.repondre(Reponse::texte("HTTP/1.0 404 Not Found\r\n\r\nNantes\nLens\n"));
    QTcpServer ferme;
    QVERIFY(ferme.listen(QHostAddress::LocalHost, 0));
    const QString portFerme = QString::number(ferme.serverPort());
    ferme.close();

    QString url = QString::fromLatin1(serveur.base());
    if (cas == u"ferme"_s)
        url = u"http://127.0.0.1:"_s + portFerme;
    else if (cas == u"adresse"_s)
        url = u"ftp://127.0.0.1"_s;
    else if (cas == u"proxy"_s)
        ecrireTexte(m.IniReglages(), reglages::Proxy, u"127.0.0.1:"_s + portFerme);
    ecrireTexte(m.IniReglages(), reglages::url, url);

    TfrmEquipes d(m);
    cliquer(boutonTelecharger(&d));
    QCOMPARE(TfrmEquipes::avertissements(), QStringList{avertissement});
    QCOMPARE(nomsDuDialogue(d), noms);
    QVERIFY(!QFileInfo::exists(fichierTemporaire(m)));
    QCOMPARE(serveur.requetes().size(), cas == u"404"_s ? 1 : 0);
}

// The temporary file cannot be created (here a folder holds its name): the
// error is reported, nothing is asked of the server, no name changes.
void TestFrmEquipes::fichierTemporaireImpossible() {
    Essai e;
    TfrmMain& m = e.main();
    const QStringList noms = nomsNumerotes(u"Club "_s);
    donnerNoms(m, noms);
    ServeurEssai serveur;
    serveur.repondre(Reponse::ok("Nantes\n"));
    ecrireTexte(m.IniReglages(), reglages::url, QString::fromLatin1(serveur.base()));
    QVERIFY(QDir().mkpath(fichierTemporaire(m)));

    TfrmEquipes d(m);
    cliquer(boutonTelecharger(&d));
    QCOMPARE(Dialogues::journal().size(), 1);
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY(derniereTrace().texte.contains(u"lotofoot.tmp"_s));
    QVERIFY(TfrmEquipes::avertissements().isEmpty());
    QCOMPARE(nomsDuDialogue(d), noms);
    QVERIFY(serveur.requetes().isEmpty());
    QDir().rmdir(fichierTemporaire(m));
}

// Proxy written without a port and ProxyPort absent: port 80. Here the
// "proxy" is the local server on its own port, given in ProxyPort.
void TestFrmEquipes::parLeProxy() {
    Essai e;
    TfrmMain& m = e.main();
    ServeurEssai proxy;
    proxy.repondre(Reponse::ok("Lorient\nBrest\n"));
    TzuIniFiles& ini = m.IniReglages();
    ecrireTexte(ini, reglages::url, u"http://zintara.example.org"_s);
    ecrireTexte(ini, reglages::Proxy, u"127.0.0.1"_s);
    ecrireTexte(ini, reglages::ProxyPort, QString::number(proxy.port()));
    ecrireTexte(ini, reglages::ProxyUsername, QString());
    ecrireTexte(ini, reglages::ProxyPassword, u"secret"_s);

    TfrmEquipes d(m);
    cliquer(boutonTelecharger(&d));
    QCOMPARE(d.equipe(0), u"Lorient"_s);
    QCOMPARE(d.equipe(1), u"Brest"_s);
    QCOMPARE(proxy.requetes().size(), 1);
    QCOMPARE(proxy.requetes().constFirst(),
             QByteArray("GET http://zintara.example.org/lotofoot.txt HTTP/1.0\r\n"
                        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                        "User-Agent: Mozilla/3.0 (compatible)\r\n"
                        "Host: zintara.example.org\r\n\r\n"));
}

// OK pressed while the download waits closes the dialog once the names are
// in; a second press of the download button meanwhile is ignored.
void TestFrmEquipes::confirmationPendantLeTelechargement() {
    Essai e;
    TfrmMain& m = e.main();
    ServeurEssai serveur;
    serveur.repondre(Reponse::texte("HTTP/1.0 200 OK\r\n\r\nAngers\nAuxerre\n", 300));
    ecrireTexte(m.IniReglages(), reglages::url, QString::fromLatin1(serveur.base()));

    TfrmEquipes d(m);
    d.show();
    bool pendant = false;
    QTimer::singleShot(50, &d, [&] {
        pendant = d.telechargementEnCours();
        cliquer(boutonTelecharger(&d));
        cliquer(boutonCadre(&d, "EquipesBtnOK"));
        QVERIFY(d.isVisible());
    });
    cliquer(boutonTelecharger(&d));
    QVERIFY(pendant);
    QCOMPARE(d.equipe(0), u"Angers"_s);
    QCOMPARE(d.equipe(1), u"Auxerre"_s);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(TfrmEquipes::ResultatOK));
    QCOMPARE(serveur.requetes().size(), 1);
    QVERIFY(Dialogues::journal().isEmpty());
}

void TestFrmEquipes::etatDeLaConnexion() {
    Essai e;
    TfrmEquipes::forcerConnexion(false);
    TfrmEquipes d(e.main());
    TzuButton* bouton = boutonTelecharger(&d);
    QVERIFY(!bouton->isEnabled());
    TfrmEquipes::forcerConnexion(true);
    QTRY_VERIFY_WITH_TIMEOUT(bouton->isEnabled(), 5000); // the next 2 s check
    TfrmEquipes::forcerConnexion(false);
    d.Timer1Timer();
    QVERIFY(!bouton->isEnabled());
    TfrmEquipes::forcerConnexion(true);
}

QTEST_MAIN(TestFrmEquipes)
#include "test_ui_frmequipes.moc"
