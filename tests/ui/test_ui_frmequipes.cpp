// The teams dialog: opening from the forecast page, confirm and cancel, the
// clear-all question, and downloads of the team list from a local server.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "../net/ServeurEssai.h"
#include "ClientHttp.h"
#include "Controles.h"
#include "OutilsUi.h"
#include "Reglages.h"
#include "TfrmEquipes.h"
#include "TfrmReglagesReseau.h"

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
    void annulationPendantLeTelechargement_data();
    void annulationPendantLeTelechargement();
    void boiteAvertissement();
    void reglagesReseau();
    void essaiDesReglages();
    void reglagesQuiNeSeGardentPas_data();
    void reglagesQuiNeSeGardentPas();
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
        {"UTF-8",
         "Saint-\xC3\x89tienne\nN\xC3\xAEmes \xE2\x82\xAC\n",
         {u"Saint-Étienne"_s, u"Nîmes €"_s}},
        {"UTF-8 avec BOM",
         "\xEF\xBB\xBFSaint-\xC3\x89tienne\r\nLens",
         {u"Saint-Étienne"_s, u"Lens"_s}},
        // One byte that is not UTF-8 makes the whole document Windows-1252.
        {"UTF-8 puis un octet isole",
         "Saint-\xC3\x89tienne\nN\xEEmes",
         {u"Saint-Ã‰tienne"_s, u"Nîmes"_s}},
        {"forme trop longue", "\xC0\xAE\n", {u"À®"_s}},
        {"demi-paire de substitution", "\xED\xA0\x80\n", {u"í\u00A0€"_s}},
        {"sequence coupee en fin", "Lens\n\xC3", {u"Lens"_s, u"Ã"_s}},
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
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<QString>("raison"); // a piece of the warning's detail
    const Reponse r404 = Reponse::texte("HTTP/1.0 404 Not Found\r\n\r\nNantes\nLens\n");
    QTest::addRow("404") << u"404"_s << r404 << u"404"_s;
    QTest::addRow("serveur ferme") << u"ferme"_s << r404 << u"refuse"_s;
    QTest::addRow("proxy injoignable") << u"proxy"_s << r404 << u"refuse"_s;
    QTest::addRow("adresse illisible") << u"adresse"_s << r404 << u"ftp"_s;
    QTest::addRow("corps plus court qu'annonce")
        << u"serveur"_s << Reponse::texte("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nNan")
        << u"incomplet"_s;
    QTest::addRow("document vide") << u"serveur"_s << Reponse::ok({}) << u"vide"_s;
    QTest::addRow("fermeture sans reponse") << u"serveur"_s << Reponse::fermer() << u"vide"_s;
    QTest::addRow("document trop long")
        << u"serveur"_s << Reponse::ok(QByteArray(9000, 'a')) << u"dépasse"_s;
    QTest::addRow("CR dans la redirection")
        << u"serveur"_s
        << Reponse::texte("HTTP/1.0 302 Found\r\nLocation: /lotofoot.txt\rX-Injecte: oui\r\n\r\n")
        << u"contrôle"_s;
    // Served with status 200 in place of the list: a web page, binary bytes.
    QTest::addRow("page HTML")
        << u"serveur"_s << Reponse::ok("<!DOCTYPE html>\n<html><body>\nNantes\n</body></html>\n")
        << u"HTML"_s;
    QTest::addRow("octets binaires")
        << u"serveur"_s << Reponse::ok(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
        << u"contrôle"_s;
    QTest::addRow("deux longueurs")
        << u"serveur"_s
        << Reponse::texte("HTTP/1.0 200 OK\r\nContent-Length: 4\r\nContent-Length: 6\r\n\r\nNantes")
        << u"longueurs"_s;
}

// A failed download warns and leaves every name as it was.
void TestFrmEquipes::telechargementEchoue() {
    QFETCH(QString, cas);
    QFETCH(Reponse, reponse);
    QFETCH(QString, raison);
    Essai e;
    TfrmMain& m = e.main();
    const QStringList noms = nomsNumerotes(u"Club "_s);
    donnerNoms(m, noms);
    ServeurEssai serveur;
    serveur.repondre(reponse);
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
    QCOMPARE(TfrmEquipes::detailsAvertissements().size(), 1);
    const QString detail = TfrmEquipes::detailsAvertissements().constFirst();
    QVERIFY2(detail.contains(raison), qPrintable(detail));
    QCOMPARE(nomsDuDialogue(d), noms);
    QVERIFY(!QFileInfo::exists(fichierTemporaire(m)));
    const bool demande = cas == u"404"_s || cas == u"serveur"_s;
    QCOMPARE(serveur.requetes().size(), demande ? 1 : 0);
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

void TestFrmEquipes::annulationPendantLeTelechargement_data() {
    QTest::addColumn<bool>("echap");
    QTest::addRow("Annuler") << false;
    QTest::addRow("Echap") << true;
}

// Cancelling while the server keeps silent stops the download at once (the
// time limit is far away): the dialog closes as cancelled, with no warning.
void TestFrmEquipes::annulationPendantLeTelechargement() {
    QFETCH(bool, echap);
    Essai e;
    TfrmMain& m = e.main();
    const QStringList noms = nomsNumerotes(u"Club "_s);
    donnerNoms(m, noms);
    ServeurEssai serveur;
    serveur.repondre(Reponse::silence());
    ecrireTexte(m.IniReglages(), reglages::url, QString::fromLatin1(serveur.base()));

    TfrmEquipes d(m);
    d.client().setDelaiMaximal(600000);
    d.show();
    auto* etat = controle<QLabel>(&d, "lblTelechargement");
    QVERIFY(etat && !etat->isVisible());
    bool visiblePendant = false;
    QTimer::singleShot(100, &d, [&] {
        visiblePendant = etat->isVisible() && !etat->text().isEmpty();
        if (echap)
            QTest::keyClick(d.Edits()[0], Qt::Key_Escape);
        else
            cliquer(boutonCadre(&d, "EquipesBtnAnnuler"));
    });
    QTimer garde;
    garde.setSingleShot(true);
    bool tropLong = false;
    connect(&garde, &QTimer::timeout, &d, [&] {
        tropLong = true;
        d.client().annuler();
    });
    garde.start(20000);
    cliquer(boutonTelecharger(&d));
    QVERIFY(!tropLong);
    QVERIFY(visiblePendant);
    QVERIFY(!etat->isVisible());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(TfrmEquipes::ResultatAnnuler));
    QCOMPARE(nomsDuDialogue(d), noms);
    QVERIFY(TfrmEquipes::avertissements().isEmpty());
    QVERIFY(!QFileInfo::exists(fichierTemporaire(m)));
}

// The warning is one French box: its reason in the text, a single OK, no
// details button.
void TestFrmEquipes::boiteAvertissement() {
    const QString raison = u"Le serveur a répondu 404 pour « http://h/<b>x</b> »."_s;
    const auto boite = TfrmEquipes::boiteAvertissement(raison);
    QCOMPARE(boite->windowTitle(), u"Attention !"_s);
    QCOMPARE(boite->icon(), QMessageBox::Warning);
    QCOMPARE(boite->text(), u"Une erreur est survenue pendant le téléchargement des données,\n"
                            "veuillez recommencer plus tard !\n\n"_s +
                                raison);
    QCOMPARE(boite->textFormat(), Qt::PlainText);
    QVERIFY(boite->detailedText().isEmpty());
    QCOMPARE(boite->buttons().size(), 1);
    QCOMPARE(boite->standardButtons(), QMessageBox::Ok);
    boite->show();
    for (QAbstractButton* b : boite->findChildren<QAbstractButton*>())
        QVERIFY2(!b->isVisible() || b == boite->button(QMessageBox::Ok), qPrintable(b->text()));
}

static TfrmReglagesReseau* reglagesOuverts() {
    return qobject_cast<TfrmReglagesReseau*>(QApplication::activeModalWidget());
}

static QLineEdit* champ(QWidget* d, const char* nom) {
    return controle<QLineEdit>(d, nom);
}

// The settings dialog opens from the teams dialog with the four settings,
// the password masked; "Enregistrer" writes what was typed, an address or a
// proxy that cannot be read keeps the dialog open, "Annuler" writes nothing.
void TestFrmEquipes::reglagesReseau() {
    Essai e;
    TfrmMain& m = e.main();
    TzuIniFiles& ini = m.IniReglages();
    ecrireTexte(ini, reglages::url, u"http://ancien.example.org"_s);
    ecrireTexte(ini, reglages::Proxy, u"cache.lan:3128"_s);
    ecrireTexte(ini, reglages::ProxyUsername, u"jean"_s);
    ecrireTexte(ini, reglages::ProxyPassword, u"secret"_s);
    TfrmEquipes d(m);
    d.show();
    auto* bouton = controle<QPushButton>(&d, "btnReglagesReseau");
    QVERIFY(bouton);

    bool vu = false;
    QTimer::singleShot(0, &d, [&] {
        TfrmReglagesReseau* r = reglagesOuverts();
        if (!r)
            return;
        vu = true;
        QCOMPARE(champ(r, "edtAdresse")->text(), u"http://ancien.example.org"_s);
        QCOMPARE(champ(r, "edtProxy")->text(), u"cache.lan:3128"_s);
        QCOMPARE(champ(r, "edtProxyUtilisateur")->text(), u"jean"_s);
        QCOMPARE(champ(r, "edtProxyMotDePasse")->text(), u"secret"_s);
        QCOMPARE(champ(r, "edtProxyMotDePasse")->echoMode(), QLineEdit::Password);

        champ(r, "edtProxy")->setText(u"cache.lan:quatre"_s);
        cliquer(controle<QPushButton>(r, "btnEnregistrer"));
        QVERIFY(r->isVisible());
        QVERIFY(!controle<QLabel>(r, "lblResultat")->text().isEmpty());
        QCOMPARE(lireTexte(ini, reglages::Proxy), u"cache.lan:3128"_s);

        champ(r, "edtAdresse")->setText(u"http://nouveau.example.org"_s);
        champ(r, "edtProxy")->setText(u"proxy.lan:8080"_s);
        champ(r, "edtProxyUtilisateur")->setText(u"ana"_s);
        champ(r, "edtProxyMotDePasse")->setText(u"pw"_s);
        cliquer(controle<QPushButton>(r, "btnEnregistrer"));
        QVERIFY(!r->isVisible());
    });
    cliquer(bouton);
    QVERIFY(vu);
    QCOMPARE(lireTexte(ini, reglages::url), u"http://nouveau.example.org"_s);
    QCOMPARE(lireTexte(ini, reglages::Proxy), u"proxy.lan:8080"_s);
    QCOMPARE(lireTexte(ini, reglages::ProxyUsername), u"ana"_s);
    QCOMPARE(lireTexte(ini, reglages::ProxyPassword), u"pw"_s);

    vu = false;
    QTimer::singleShot(0, &d, [&] {
        TfrmReglagesReseau* r = reglagesOuverts();
        if (!r)
            return;
        vu = true;
        champ(r, "edtAdresse")->setText(u"http://autre.example.org"_s);
        QTest::keyClick(r, Qt::Key_Escape);
    });
    cliquer(bouton);
    QVERIFY(vu);
    QCOMPARE(lireTexte(ini, reglages::url), u"http://nouveau.example.org"_s);
    QVERIFY(d.isVisible());
}

// "Tester" fetches with the values typed, saves nothing and changes no name.
void TestFrmEquipes::essaiDesReglages() {
    Essai e;
    TfrmMain& m = e.main();
    TzuIniFiles& ini = m.IniReglages();
    ecrireTexte(ini, reglages::url, u"http://ancien.example.org"_s);
    const QStringList noms = nomsNumerotes(u"Club "_s);
    donnerNoms(m, noms);
    ServeurEssai serveur;
    serveur.repondre(Reponse::ok("Guingamp\nQuevilly\n"));
    serveur.repondre(Reponse::ok({}));

    TfrmEquipes d(m);
    TfrmReglagesReseau r(&d, ini);
    auto* resultat = controle<QLabel>(&r, "lblResultat");
    champ(&r, "edtAdresse")->setText(QString::fromLatin1(serveur.base()));
    cliquer(controle<QPushButton>(&r, "btnTester"));
    QVERIFY2(resultat->text().contains(u"Guingamp"_s), qPrintable(resultat->text()));
    QCOMPARE(resultat->textFormat(), Qt::PlainText);
    cliquer(controle<QPushButton>(&r, "btnTester"));
    QVERIFY2(resultat->text().contains(u"vide"_s), qPrintable(resultat->text()));
    QCOMPARE(serveur.requetes().size(), 2);
    QVERIFY(serveur.requetes().constFirst().startsWith("GET /lotofoot.txt HTTP/1.0\r\n"));
    QCOMPARE(lireTexte(ini, reglages::url), u"http://ancien.example.org"_s);
    QCOMPARE(nomsDuDialogue(d), noms);
    QCOMPARE(nomsDeLaPage(m), noms);
}

// A value the settings file could not give back exactly keeps the dialog
// open with the field and the reason; an international host name is offered
// in its ASCII form, stored exactly once confirmed; anything else is stored
// exactly.
void TestFrmEquipes::reglagesQuiNeSeGardentPas_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("message"); // empty: stored exactly at once
    QTest::addRow("mot de passe entouré d'espaces")
        << u"edtProxyMotDePasse"_s << u" pw "_s
        << u"« Mot de passe du proxy » ne peut pas être enregistré tel quel : il commence ou finit par un espace"_s;
    QTest::addRow("mot de passe à tabulation")
        << u"edtProxyMotDePasse"_s << u"p\tw"_s << u"« Mot de passe du proxy » ne peut pas être enregistré tel quel : il contient une tabulation"_s;
    QTest::addRow("hasło") << u"edtProxyMotDePasse"_s << u"hasło"_s
                           << u"le caractère « ł » n'existe pas en Windows-1252"_s;
    QTest::addRow("utilisateur à espace final")
        << u"edtProxyUtilisateur"_s << u"ana "_s << u"« Utilisateur du proxy » ne peut pas être enregistré tel quel"_s;
    QTest::addRow("adresse à nom d'hôte international")
        << u"edtAdresse"_s << u"http://пример.рф/equipes"_s << u"« Adresse du site » : le nom d'hôte international"_s;
    QTest::addRow("proxy à nom d'hôte international")
        << u"edtProxy"_s << u"кэш.рф:3128"_s << u"« Proxy » : le nom d'hôte international"_s;
    QTest::addRow("mot de passe en Windows-1252") << u"edtProxyMotDePasse"_s << u"mot de passe €"_s << QString();
}

void TestFrmEquipes::reglagesQuiNeSeGardentPas() {
    QFETCH(QString, nom);
    QFETCH(QString, valeur);
    QFETCH(QString, message);
    Essai e;
    TzuIniFiles& ini = e.main().IniReglages();
    ecrireTexte(ini, reglages::url, u"http://ancien.example.org"_s);
    ecrireTexte(ini, reglages::ProxyPassword, u"ancien"_s);
    const QByteArrayList avant = ini.Lines();
    TfrmReglagesReseau r(nullptr, ini);
    r.show();
    QLineEdit* edition = champ(&r, nom.toLatin1().constData());
    edition->setText(valeur);
    cliquer(controle<QPushButton>(&r, "btnEnregistrer"));
    const Reglage& reglage = nom == u"edtAdresse"_s ? reglages::url
                             : nom == u"edtProxy"_s ? reglages::Proxy
                             : nom == u"edtProxyUtilisateur"_s ? reglages::ProxyUsername
                                                                  : reglages::ProxyPassword;
    if (message.isEmpty()) {
        QVERIFY(!r.isVisible());
        QCOMPARE(lireTexte(ini, reglage), valeur);
        return;
    }
    const QString resultat = controle<QLabel>(&r, "lblResultat")->text();
    QVERIFY2(r.isVisible(), qPrintable(resultat));
    QVERIFY2(resultat.contains(message), qPrintable(resultat));
    QCOMPARE(ini.Lines(), avant);
    if (!resultat.contains(u"forme ASCII"_s))
        return;
    // The host name offered in its ASCII form names the same host, and is
    // stored exactly as shown.
    const QString ascii = edition->text();
    QVERIFY(std::all_of(ascii.cbegin(), ascii.cend(), [](QChar c) { return c.unicode() < 0x80; }));
    const auto hote = [](const QString& adresse) {
        return QUrl(u"http://"_s + adresse.section(u"://"_s, -1)).host(QUrl::FullyEncoded);
    };
    QCOMPARE(hote(ascii), hote(valeur));
    QVERIFY(hote(ascii).startsWith(u"xn--"_s));
    cliquer(controle<QPushButton>(&r, "btnEnregistrer"));
    QVERIFY2(!r.isVisible(), qPrintable(controle<QLabel>(&r, "lblResultat")->text()));
    QCOMPARE(lireTexte(ini, reglage), ascii);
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
