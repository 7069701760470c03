// The work in progress kept from one run to the next, in a data folder that
// the tests point at a temporary folder (ZINTARA_DONNEES).

#include <QDir>
#include <QRadioButton>
#include <QSpinBox>

#include "FichierUtilisateur.h"
#include "ListesEssai.h"
#include "PageGains.h"
#include "OutilsUi.h"
#include "SessionGardee.h"

using namespace zintara;
using namespace zintara::test;

namespace {

const QString nomLong = u"Olympique Saint-Étienne ☆ Forez"_s; // longer than a ".pro" holds, one sign outside it

struct Dossiers {
    QTemporaryDir racine;
    QString ini() const { return racine.filePath(u"Zintara.ini"_s); }
    QString donnees() const { return racine.filePath(u"donnees"_s) + u"/"_s; }
    Dossiers() { qputenv("ZINTARA_DONNEES", racine.filePath(u"donnees"_s).toUtf8()); }
    ~Dossiers() { qunsetenv("ZINTARA_DONNEES"); }
};

// A run with something in every part of the session.
void travailler(TfrmMain& m)
{
    const TPronostics p = pronostics108();
    for (int i = 0; i < 39; ++i)
        m.changerClasse(i, p[std::size_t(i)]);
    m.changerEquipe(0, nomLong);
    m.changerEquipe(25, u"Troyes"_s);
    m.Recompter();
    controle<QRadioButton>(&m, "RadioButton2")->setChecked(true);
    m.SpinConditions()[3]->setValue(4);
    m.SpinConditions()[18]->setValue(5);
    m.SpinConditions()[24]->setValue(13);
    m.BulletinsJeu() = liste(7);
    m.AfficherJeu();
    auto* gains = m.findChild<PageGains*>();
    for (int j = 0; j < 13; ++j)
        gains->cocher(j, j % 5); // "?" on matches 5 and 10
    gains->changerRapports({12.5, 100, 0.53, 123456.78});
}

QList<int> valeurs(TfrmMain& m)
{
    QList<int> v;
    for (QSpinBox* s : m.SpinConditions())
        v << s->value();
    return v;
}


} // namespace

class TestSessionGardee : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        Dialogues::activerModeTest(true);
        Dialogues::viderJournal();
    }
    void repriseALaProchaineOuverture();
    void reglageQuiLaCoupe();
    void sansDemandeRienNEstTouche();
    void fichierAbimeSignaleEtIgnore();
    void echecDEcritureSignale();
};

void TestSessionGardee::repriseALaProchaineOuverture()
{
    Dossiers d;
    QCOMPARE(dossierSessionGardee(), d.donnees());
    QList<int> attendues;
    {
        SessionZintara s(d.ini(), true);
        travailler(s.principale());
        attendues = valeurs(s.principale());
    }
    QCOMPARE(QDir(d.donnees()).entryList(QDir::Files, QDir::Name),
             (QStringList{u"conditions.cdt"_s, u"equipes.txt"_s, u"grilles.jeu"_s, u"pronostics.pro"_s,
                          u"resultats.res"_s, u"session.ini"_s}));
    // The player's folder holds only what was there: the settings file.
    QCOMPARE(QDir(d.racine.path()).entryList(QDir::Files), QStringList{u"Zintara.ini"_s});

    SessionZintara s(d.ini(), true);
    TfrmMain& m = s.principale();
    QCOMPARE(m.pronostics(), pronostics108());
    QCOMPARE(m.LabelsEquipes()[0]->text(), nomLong);
    QCOMPARE(m.LabelsEquipes()[25]->text(), u"Troyes"_s);
    QCOMPARE(s.infos2().LabelsRappel()[0]->text(), nomLong);
    QVERIFY(controle<QRadioButton>(&m, "RadioButton2")->isChecked());
    QVERIFY(m.SpinConditions()[0]->isEnabled());
    QCOMPARE(valeurs(m), attendues);
    QCOMPARE(m.SpinConditions()[24]->value(), 13);
    QCOMPARE(m.BulletinsJeu().items(), liste(7).items());
    QCOMPARE(controle<QLabel>(&m, "lblNbBulletinsJeu")->text(), u"7"_s);
    const auto* gains = m.findChild<PageGains*>();
    for (int j = 0; j < 13; ++j)
        QCOMPARE(gains->codes()[std::size_t(j)], j % 5);
    QCOMPARE(gains->rapports(), (std::array<double, 4>{12.5, 100, 0.53, 123456.78}));
    QVERIFY(Dialogues::journal().isEmpty());
}

void TestSessionGardee::reglageQuiLaCoupe()
{
    Dossiers d;
    {
        SessionZintara s(d.ini(), true);
        travailler(s.principale());
    }
    QVERIFY(ecrire(d.ini(), "[Reglages]\r\nGarderSession=0\r\n"));
    {
        SessionZintara s(d.ini(), true);
        // Nothing is put back...
        QCOMPARE(s.principale().BulletinsJeu().Count(), 0);
        QVERIFY(controle<QRadioButton>(&s.principale(), "RadioButton1")->isChecked());
        s.principale().BulletinsJeu() = liste(2);
    }
    // ...and nothing is written over the kept session.
    QCOMPARE(ouvrirGrilles(d.donnees() + u"grilles.jeu"_s).Count(), 7);
}

void TestSessionGardee::sansDemandeRienNEstTouche()
{
    Dossiers d;
    {
        SessionZintara s(d.ini()); // how tests and screenshots run
        travailler(s.principale());
    }
    QVERIFY(!QFileInfo::exists(d.donnees()));
}

void TestSessionGardee::fichierAbimeSignaleEtIgnore()
{
    Dossiers d;
    {
        SessionZintara s(d.ini(), true);
        travailler(s.principale());
    }
    QVERIFY(ecrire(d.donnees() + u"conditions.cdt"_s, "court"));
    SessionZintara s(d.ini(), true);
    TfrmMain& m = s.principale();
    QCOMPARE(Dialogues::journal().size(), 1);
    QCOMPARE(Dialogues::journal()[0].genre, u"erreur"_s);
    QVERIFY2(Dialogues::journal()[0].texte.contains(u"conditions.cdt"_s), qPrintable(Dialogues::journal()[0].texte));
    QCOMPARE(m.SpinConditions()[3]->value(), 13); // its start value
    QCOMPARE(m.pronostics(), pronostics108());    // the rest is back
    QCOMPARE(m.BulletinsJeu().Count(), 7);
}

void TestSessionGardee::echecDEcritureSignale()
{
    Dossiers d;
    QVERIFY(ecrire(d.racine.filePath(u"donnees"_s), "un fichier, pas un dossier"));
    {
        SessionZintara s(d.ini(), true);
        travailler(s.principale());
    }
    QCOMPARE(Dialogues::journal().size(), 1);
    QVERIFY2(Dialogues::journal()[0].texte.contains(u"n'a pas été gardé"_s), qPrintable(Dialogues::journal()[0].texte));
    QVERIFY(QFileInfo::exists(d.ini())); // the settings are saved all the same
}

QTEST_MAIN(TestSessionGardee)
#include "test_ui_session_gardee.moc"
