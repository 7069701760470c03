// The conditions page: the mode and the guarantee's maximum, reset, and the
// ".cdt" files.

#include <QRadioButton>
#include <QSpinBox>

#include "OutilsUi.h"
#include "Reglages.h"
#include "TfrmProgress.h"

using namespace zintara;
using namespace zintara::test;

namespace {

QList<int> valeurs(TfrmMain& m)
{
    QList<int> v;
    for (int k = 0; k < 24; ++k)
        v << m.SpinConditions()[k]->value();
    return v;
}

QList<int> depart()
{
    return {0, 13, 0, 13, 0, 13, 0, 13, 0, 13, 0, 13, 0, 12, 0, 6, 0, 26, 13, 13, 13, 13, 13, 13};
}

void choisirMode(TfrmMain& m, const char* radio)
{
    auto* r = controle<QRadioButton>(&m, radio);
    // A click at the indicator, which is where a radio button takes it.
    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
}

bool conditionsActives(TfrmMain& m)
{
    bool toutes = true, aucune = true;
    for (int k = 0; k < 24; ++k) {
        toutes &= m.SpinConditions()[k]->isEnabled();
        aucune &= !m.SpinConditions()[k]->isEnabled();
    }
    for (const char* b : {"pgConditionsBtnNouveau", "pgConditionsBtnOuvrir", "pgConditionsBtnEnregistrer"}) {
        toutes &= boutonCadre(&m, b)->isEnabled();
        aucune &= !boutonCadre(&m, b)->isEnabled();
    }
    Q_ASSERT(toutes || aucune);
    return toutes;
}

} // namespace

class TestPageConditions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { Dialogues::viderJournal(); }
    void depart();
    void modeEtGarantie();
    void reinitialiser();
    void allerRetourCdt();
    void valeursHorsLimites();
    void fichierTropCourt();
    void autreExtensionGardee();
    void saisieEnCours();

private:
    void ouvrirLaPage(Essai& e)
    {
        e.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.main()));
        cliquer(controle<TzuButton>(&e.main(), "Btn04"));
    }
};

void TestPageConditions::depart()
{
    Essai e;
    TfrmMain& m = e.main();
    QCOMPARE(valeurs(m), ::depart());
    QVERIFY(controle<QRadioButton>(&m, "RadioButton1")->isChecked());
    QVERIFY(!conditionsActives(m));
    QSpinBox* g = m.SpinConditions()[24];
    QCOMPARE(g->geometry(), QRect(124, 20, 45, 22));
    QCOMPARE(g->minimum(), 10);
    QCOMPARE(g->maximum(), 12);
    QCOMPARE(g->value(), 12);
    QCOMPARE(m.SpinConditions()[13]->maximum(), 12);
    QCOMPARE(m.SpinConditions()[18]->minimum(), 1);
    QCOMPARE(m.SpinConditions()[17]->geometry(), QRect(403, 266, 45, 22));
}

void TestPageConditions::modeEtGarantie()
{
    Essai e;
    TfrmMain& m = e.main();
    ouvrirLaPage(e);
    QSpinBox* g = m.SpinConditions()[24];

    choisirMode(m, "RadioButton2");
    QTRY_VERIFY(conditionsActives(m));
    QCOMPARE(g->maximum(), 13);
    g->setValue(13);
    m.SpinConditions()[3]->setValue(9);

    choisirMode(m, "RadioButton1");
    QTRY_VERIFY(!conditionsActives(m));
    QCOMPARE(g->value(), 12);
    QCOMPARE(g->maximum(), 12);

    choisirMode(m, "RadioButton2");
    QTRY_VERIFY(conditionsActives(m));
    QCOMPARE(g->value(), 12);
    QCOMPARE(g->maximum(), 13);
    QCOMPARE(m.SpinConditions()[3]->value(), 9); // the conditions were kept
}

void TestPageConditions::reinitialiser()
{
    Essai e;
    TfrmMain& m = e.main();
    ouvrirLaPage(e);
    choisirMode(m, "RadioButton2");
    QTRY_VERIFY(conditionsActives(m));
    for (int k = 0; k < 24; ++k)
        m.SpinConditions()[k]->setValue(5);
    m.SpinConditions()[24]->setValue(13);
    const QList<int> modifiees = valeurs(m);

    cliquer(boutonCadre(&m, "pgConditionsBtnNouveau")); // Cancel
    QCOMPARE(derniereTrace().titre, QStringLiteral("Attention !"));
    QCOMPARE(derniereTrace().texte, QStringLiteral("Vous êtes sur le point de réinitialiser les conditions.\r"
                                                   "Etes-vous sûr de vouloir continuer ?"));
    QCOMPARE(valeurs(m), modifiees);

    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgConditionsBtnNouveau"));
    QCOMPARE(valeurs(m), ::depart());
    QCOMPARE(m.SpinConditions()[24]->value(), 13);
    QVERIFY(controle<QRadioButton>(&m, "RadioButton2")->isChecked());
}

void TestPageConditions::allerRetourCdt()
{
    Essai e;
    TfrmMain& m = e.main();
    ouvrirLaPage(e);
    choisirMode(m, "RadioButton2");
    QTRY_VERIFY(conditionsActives(m));
    const QList<int> choisies{2, 9, 1, 8, 0, 13, 3, 10, 1, 6, 0, 2, 1, 11, 2, 5, 4, 20, 5, 4, 3, 6, 7, 8};
    for (int k = 0; k < 24; ++k)
        m.SpinConditions()[k]->setValue(choisies[k]);

    Dialogues::choisirFichier(e.chemin(QStringLiteral("filtre")));
    cliquer(boutonCadre(&m, "pgConditionsBtnEnregistrer"));
    const QByteArray octets = lire(e.chemin(QStringLiteral("filtre.cdt")));
    QCOMPARE(octets.size(), 24);
    for (int k = 0; k < 24; ++k)
        QCOMPARE(int(quint8(octets[k])), choisies[k]);
    QCOMPARE(derniereTrace().texte, QStringLiteral("Fichiers de conditions (*.cdt)"));

    Dialogues::repondre(true);
    cliquer(boutonCadre(&m, "pgConditionsBtnNouveau"));
    Dialogues::choisirFichier(e.chemin(QStringLiteral("filtre.cdt")));
    cliquer(boutonCadre(&m, "pgConditionsBtnOuvrir"));
    QCOMPARE(valeurs(m), choisies);
    QCOMPARE(lireTexte(m.IniReglages(), reglages::DernierDossier), e.dossier.path() + QLatin1Char('/'));
}

void TestPageConditions::valeursHorsLimites()
{
    Essai e;
    TfrmMain& m = e.main();
    QByteArray octets(24, char(200));
    octets[18] = 0;
    octets[0] = char(200);
    octets[13] = 13;
    octets[15] = 7;
    octets[17] = 27;
    const QString fichier = e.chemin(QStringLiteral("bornes.cdt"));
    QVERIFY(ecrire(fichier, octets + QByteArray("suite ignorée")));
    Dialogues::choisirFichier(fichier);
    QMetaObject::invokeMethod(boutonCadre(&m, "pgConditionsBtnOuvrir"), "clicked");
    const QList<int> v = valeurs(m);
    QCOMPARE(v[0], 13);
    QCOMPARE(v[13], 12);
    QCOMPARE(v[15], 6);
    QCOMPARE(v[17], 26);
    QCOMPARE(v[18], 1);
    QCOMPARE(v[23], 13);
}

void TestPageConditions::fichierTropCourt()
{
    Essai e;
    TfrmMain& m = e.main();
    const QString fichier = e.chemin(QStringLiteral("court.cdt"));
    QVERIFY(ecrire(fichier, QByteArray(10, char(4))));
    Dialogues::choisirFichier(fichier);
    QMetaObject::invokeMethod(boutonCadre(&m, "pgConditionsBtnOuvrir"), "clicked");
    QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
    QVERIFY2(derniereTrace().texte.contains(QStringLiteral("court.cdt")), qPrintable(derniereTrace().texte));
    QCOMPARE(valeurs(m), ::depart()); // nothing applied, not even the first bytes
}

void TestPageConditions::autreExtensionGardee()
{
    Essai e;
    Dialogues::choisirFichier(e.chemin(QStringLiteral("filtre.bak")));
    QMetaObject::invokeMethod(boutonCadre(&e.main(), "pgConditionsBtnEnregistrer"), "clicked");
    QCOMPARE(lire(e.chemin(QStringLiteral("filtre.bak"))).size(), 24);
    QVERIFY(!QFileInfo::exists(e.chemin(QStringLiteral("filtre.bak.cdt"))));
}


// A field still being typed in counts for what it shows: its text moved into
// the field's range, or its minimum when it holds no number. The command
// buttons take no focus, so the field is still being edited when they act.
void TestPageConditions::saisieEnCours()
{
    Essai e;
    TfrmMain& m = e.main();
    ouvrirLaPage(e);
    choisirMode(m, "RadioButton2");
    auto taper = [](QSpinBox* s, const QString& texte) {
        s->setFocus();
        s->selectAll();
        QTest::keyClick(s, Qt::Key_Delete);
        QTest::keyClicks(s, texte);
    };
    taper(m.SpinConditions()[24], u"1"_s);
    taper(m.SpinConditions()[3], QString());
    taper(m.SpinConditions()[5], u"4"_s);
    const DemandeCalcul d = TfrmProgress::demandeDe(m, 1);
    QCOMPARE(d.garantie, 10);
    QCOMPARE(int(d.conditions[3]), 0);
    QCOMPARE(int(d.conditions[5]), 4);

    const QString chemin = e.chemin(u"saisie.cdt"_s);
    Dialogues::choisirFichier(chemin);
    cliquer(boutonCadre(&m, "pgConditionsBtnEnregistrer"));
    const QByteArray cdt = lire(chemin);
    QCOMPARE(cdt.size(), 24);
    QCOMPARE(int(cdt.at(3)), 0);
    QCOMPARE(int(cdt.at(5)), 4);

    // Leaving the field shows what was used.
    m.SpinConditions()[2]->setFocus();
    QTRY_COMPARE(m.SpinConditions()[3]->value(), 0);
    QCOMPARE(m.SpinConditions()[3]->text(), u"0"_s);
}

QTEST_MAIN(TestPageConditions)
#include "test_ui_page_conditions.moc"
