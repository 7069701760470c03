#include "Session.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

#include "CaptureJournee.h"
#include "CaptureOptions.h"
#include "CopieUnique.h"
#include "Dialogues.h"
#include "Dossiers.h"
#include "FichierDemarrage.h"
#include "PageGains.h"
#include "PageConditions.h"
#include "PageReduire.h"
#include "PlacementFenetres.h"
#include "Reglages.h"
#include "SessionGardee.h"
#include "TfrmInfos.h"
#include "TfrmMain.h"
#include "TfrmEquipes.h"
#include "TfrmPrint.h"
#include "TfrmProgress.h"
#include "TraductionQt.h"

namespace zintara {

SessionZintara::SessionZintara(const QString& cheminReglages, bool reprendre)
    : m_main(std::make_unique<TfrmMain>(cheminReglages)),
      m_infos(std::make_unique<TfrmInfos>(m_main->IniReglages())),
      m_infos2(std::make_unique<TfrmInfos2>(m_main->IniReglages()))
{
    placerFenetres(*m_main, *m_infos, *m_infos2);
    m_main->attacherInfos(m_infos.get(), m_infos2.get());
    if (reprendre && lireBooleen(m_main->IniReglages(), reglages::GarderSession)) {
        m_dossierSession = dossierSessionGardee();
        restaurerSession(*m_main, m_dossierSession);
    }
}

SessionZintara::~SessionZintara()
{
    if (!m_dossierSession.isEmpty()) {
        try {
            garderSession(*m_main, m_dossierSession);
        } catch (const std::exception& e) {
            Dialogues::erreur(nullptr, QString::fromUtf8(e.what())
                                           + QStringLiteral("\nLe travail en cours n'a pas été gardé pour la prochaine fois."));
        }
    }
    m_main->attacherInfos(nullptr, nullptr);
    m_infos2.reset();
    m_infos.reset();
    m_main.reset();
}

namespace {

// What the screenshots show: a forecast being worked on, with its teams.
void remplirDemonstration(TfrmMain& main)
{
    // Per match: class of "1", "N", "2".
    const std::uint8_t classes[13][3] = {
        {1, 0, 0}, {1, 2, 0}, {0, 0, 1}, {1, 3, 2}, {0, 1, 0}, {2, 1, 0}, {1, 0, 0},
        {0, 2, 1}, {1, 0, 3}, {1, 0, 0}, {0, 1, 2}, {1, 0, 0}, {3, 0, 1},
    };
    const char* equipes[26] = {
        "Lyon", "Nantes", "Lens", "Rennes", "Brest", "Marseille", "Nice", "Lille",
        "Reims", "Toulouse", "Montpellier", "Lorient", "Strasbourg", "Metz", "Angers", "Auxerre",
        "Le Havre", "Monaco", "Bordeaux", "Caen", "Grenoble", "Sochaux", "Bastia", "Guingamp",
        "Nîmes", "Troyes",
    };
    for (int m = 0; m < 13; ++m)
        for (int o = 0; o < 3; ++o)
            main.changerClasse(3 * m + o, classes[m][o]);
    for (int k = 0; k < 26; ++k)
        main.changerEquipe(k, QString::fromUtf8(equipes[k]));
    main.Recompter();
}

// A conditions run on the demonstration forecast; returns the progress
// window as it looked during the reduction step.
QPixmap reduireDemonstration(TfrmMain& main)
{
    if (main.DossierTemp().isEmpty())
        return {}; // the run would stop on an error box, which nobody closes here
    if (auto* r2 = main.findChild<QRadioButton*>(QStringLiteral("RadioButton2")))
        r2->setChecked(true);
    main.SpinConditions()[2]->setValue(1);  // at least one "N"
    main.SpinConditions()[1]->setValue(7);  // at most seven "1"
    main.SpinConditions()[11]->setValue(1); // at most one Surprise
    main.SpinConditions()[13]->setValue(9); // at most nine breaks
    main.SpinConditions()[21]->setValue(4); // no five Logique in a row
    main.SpinConditions()[24]->setValue(11);
    QPixmap vue;
    TfrmProgress::setCrochet([&vue](TfrmProgress& f, int) {
        // The reduction step, about half way.
        const auto* ligne3 = f.findChild<QLabel*>(QStringLiteral("lblEtape3"));
        const auto* barre = f.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        if (ligne3 && barre && !ligne3->text().isEmpty()
            && (vue.isNull() || barre->value() <= barre->maximum() / 2))
            vue = f.grab();
    });
    if (auto* page = main.findChild<PageReduire*>())
        page->pgReduireBtnGoButtonClick();
    TfrmProgress::setCrochet({});
    return vue;
}

// The winnings of the demonstration tickets: the results are the first
// ticket's signs, two matches off.
void calculerDemonstration(TfrmMain& main)
{
    const TIntegerList& jeu = main.BulletinsJeu();
    auto* page = main.findChild<PageGains*>();
    if (!page || jeu.Count() == 0)
        return;
    for (int m = 0; m < NbMatchs; ++m) {
        int code = signeDe(jeu[0], m);
        if (m == 3 || m == 8)
            code = (code + 1) % 3;
        main.BoutonsResultats()[std::size_t(4 * m + code)]->setChecked(true);
    }
    page->pgGainsBtnGoButtonClick();
}

// A dialog of this copy (a question, the print dialog, a run's progress
// window, which computes with the list shown) works on what the window
// shows: a handed-over file waits until it is closed.
void ouvrirQuandLibre(TfrmMain& main, const QString& fichier)
{
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(200, &main, [&main, fichier] { ouvrirQuandLibre(main, fichier); });
        return;
    }
    ouvrirAuDemarrage(main, fichier);
}

} // namespace

QString enregistrerCaptures(SessionZintara& session, const QString& dossier)
{
    if (!QDir().mkpath(dossier))
        return QStringLiteral("Impossible de créer le dossier « %1 ».").arg(dossier);
    const QDir d(dossier);
    TfrmMain& main = session.principale();
    remplirDemonstration(main);
    const QPixmap progression = reduireDemonstration(main);
    calculerDemonstration(main);
    const int pageAvant = main.pageCourante();
    const char* noms[5] = {"pronostics", "conditions", "reduire", "gains", "apropos"};
    auto sauver = [&](QWidget* w, const QString& nom) -> QString {
        const QString chemin = d.filePath(nom + QStringLiteral(".png"));
        if (!w->grab().save(chemin, "PNG"))
            return QStringLiteral("Impossible d'écrire la capture « %1 ».").arg(chemin);
        return {};
    };
    if (auto* conditions = main.findChild<PageConditions*>())
        conditions->attendreDecompte();
    if (auto* verifier = main.findChild<QPushButton*>(QStringLiteral("pgReduireBtnVerifier")))
        verifier->click(); // the reduction page shows its tickets checked
    for (int i = 0; i < 5; ++i) {
        main.afficherPage(i);
        const QString e =
            sauver(&main, QStringLiteral("%1-%2").arg(i + 1).arg(QLatin1String(noms[i])));
        if (!e.isEmpty())
            return e;
    }
    main.afficherPage(pageAvant);
    QString e = sauver(&session.infos(), QStringLiteral("6-informations"));
    if (e.isEmpty())
        e = sauver(&session.infos2(), QStringLiteral("7-rappel"));
    if (e.isEmpty() && !progression.isNull()) {
        const QString chemin = d.filePath(QStringLiteral("8-progression.png"));
        if (!progression.save(chemin, "PNG"))
            e = QStringLiteral("Impossible d'écrire la capture « %1 ».").arg(chemin);
    }
    if (e.isEmpty()) {
        TfrmPrint impression(&main, main.IniReglages(), main.BulletinsJeu().Count());
        e = sauver(&impression, QStringLiteral("9-impression"));
    }
    if (e.isEmpty()) {
        TfrmEquipes equipes(main);
        e = sauver(&equipes, QStringLiteral("10-equipes"));
    }
    if (e.isEmpty())
        e = capturesJournee(main, d.path());
    if (e.isEmpty()) {
        const QPixmap options = captureOptionsReduction(main);
        const QString chemin = d.filePath(QStringLiteral("11-options.png"));
        if (!options.isNull() && !options.save(chemin, "PNG"))
            e = QStringLiteral("Impossible d'écrire la capture « %1 ».").arg(chemin);
    }
    return e;
}

void mettreAuPremierPlan(TfrmMain& main)
{
    if (main.isMinimized())
        main.showNormal();
    main.show();
    main.raise();
    main.activateWindow();
}

void servirLesDemandes(CopieUnique& copie, TfrmMain& main)
{
    QObject::connect(&copie, &CopieUnique::demande, &main, [&main](const QString& fichier) {
        mettreAuPremierPlan(main);
        if (!fichier.isEmpty())
            ouvrirQuandLibre(main, fichier);
    });
}

void nommerApplication()
{
    // Only the name: a display name would be appended by Qt to every window
    // caption ("Attention ! — Zintara !"), and the captions are the program's.
    QApplication::setApplicationName(QStringLiteral("Zintara"));
}

int lancerZintara(int argc, char** argv)
{
    // The command line is read before any window system is needed, so a
    // mistyped option is reported even without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const OptionsProgramme options = lireOptions(arguments);
    if (!options.erreur.isEmpty()) {
        QTextStream(stderr) << options.erreur << '\n';
        return 2;
    }
    if (options.aide || options.version) {
        QTextStream(stdout) << (options.aide ? texteAide() : texteVersion());
        return 0;
    }
    QApplication app(argc, argv);
    installerTraductionQt(app);
    nommerApplication();
    if (!options.captures.isEmpty()) {
        SessionZintara session(options.reglages, false);
        const QString e = enregistrerCaptures(session, options.captures);
        if (!e.isEmpty()) {
            QTextStream(stderr) << e << '\n';
            return 1;
        }
        return 0;
    }
    // One copy per settings file: a second start hands its file over.
    const QString reglages =
        options.reglages.isEmpty() ? cheminReglagesParDefaut(dossierProgramme()) : options.reglages;
    CopieUnique copie(QFileInfo(reglages).absoluteFilePath());
    if (!copie.demarrer(options.fichier.isEmpty() ? QString() : QFileInfo(options.fichier).absoluteFilePath()))
        return 0;
    SessionZintara session(options.reglages, true);
    TfrmMain& main = session.principale();
    servirLesDemandes(copie, main);
    main.show();
    if (!options.fichier.isEmpty())
        ouvrirAuDemarrage(main, options.fichier);
    return app.exec();
}

} // namespace zintara
