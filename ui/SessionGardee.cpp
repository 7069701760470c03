#include "SessionGardee.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>

#include "plateforme/Emplacements.h"

#include "ChoixFichier.h"
#include "Controles.h"
#include "Dialogues.h"
#include "FichierUtilisateur.h"
#include "FormatsPages.h"
#include "NomSysteme.h"
#include "PageGains.h"
#include "TfrmMain.h"
#include "TzuIniFiles.h"

namespace zintara {

namespace {

const QString fichierPronostics = QStringLiteral("pronostics.pro");
const QString fichierEquipes = QStringLiteral("equipes.txt");
const QString fichierConditions = QStringLiteral("conditions.cdt");
const QString fichierGrilles = QStringLiteral("grilles.jeu");
const QString fichierEtat = QStringLiteral("session.ini");
const QString fichierResultats = QStringLiteral("resultats.res");
const QString section = QStringLiteral("Session");

QRadioButton* radio(TfrmMain& main, int mode)
{
    return main.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(mode));
}

// Runs one part of the restore; a missing file skips it, a damaged one is
// reported and skipped.
template <class Action>
void restaurer(const QString& chemin, Action action)
{
    if (!QFileInfo::exists(chemin))
        return;
    try {
        action(chemin);
    } catch (const std::exception& e) {
        Dialogues::erreur(nullptr, messageErreur(e, chemin, true)
                                       + QStringLiteral("\nCette partie de la session précédente n'est pas reprise."));
    }
}

EquipesPage equipesAffichees(TfrmMain& main)
{
    EquipesPage equipes;
    for (int k = 0; k < 2 * NbMatchs; ++k)
        equipes[std::size_t(k)] = main.LabelsEquipes()[std::size_t(k)]->text();
    return equipes;
}

} // namespace

QString dossierSessionGardee()
{
    QString d = qEnvironmentVariable("ZINTARA_DONNEES");
    if (d.isEmpty()) {
        const std::string systeme = plateforme::dossierUtilisateur(plateforme::DossierUtilisateur::Session);
        d = systeme.empty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : QDir::fromNativeSeparators(nomDepuisOctets(QByteArray::fromStdString(systeme)));
        d += QStringLiteral("/session");
    }
    return QDir::cleanPath(d) + QLatin1Char('/');
}

void restaurerSession(TfrmMain& main, const QString& dossier)
{
    if (!QFileInfo(dossier).isDir())
        return;
    restaurer(dossier + fichierPronostics, [&](const QString& chemin) {
        const PronosticsLus lu = decoderPro(lireFichier(chemin));
        for (int i = 0; i < NbMatchs * NbSignes; ++i)
            main.changerClasse(i, lu.classes[std::size_t(i)]);
        if (lu.equipes)
            for (int k = 0; k < 2 * NbMatchs; ++k)
                main.changerEquipe(k, (*lu.equipes)[std::size_t(k)]);
    });
    restaurer(dossier + fichierEquipes, [&](const QString& chemin) {
        const QStringList noms = QString::fromUtf8(lireFichier(chemin)).split(QLatin1Char('\n'));
        for (int k = 0; k < 2 * NbMatchs && k < noms.size(); ++k)
            main.changerEquipe(k, noms[k]);
    });
    restaurer(dossier + fichierEtat, [&](const QString& chemin) {
        TzuIniFiles etat;
        etat.LoadFromFile(chemin);
        const int mode = etat.ReadInteger(section, QStringLiteral("Mode"), 1) == 2 ? 2 : 1;
        if (QRadioButton* r = radio(main, mode))
            r->setChecked(true); // applies the mode, guarantee maximum included
        QSpinBox* garantie = main.SpinConditions()[24];
        garantie->setValue(etat.ReadInteger(section, QStringLiteral("Garantie"), valeurSpin(garantie)));
    });
    restaurer(dossier + fichierConditions, [&](const QString& chemin) {
        const TConditions c = decoderCdt(lireFichier(chemin));
        for (int k = 0; k < NbConditions; ++k)
            main.SpinConditions()[std::size_t(k)]->setValue(c[std::size_t(k)]);
    });
    restaurer(dossier + fichierGrilles, [&](const QString& chemin) { main.BulletinsJeu() = ouvrirGrilles(chemin); });
    if (auto* gains = main.findChild<PageGains*>())
        restaurer(dossier + fichierResultats, [&](const QString& chemin) {
            const Resultats r = ouvrirResultats(chemin);
            std::array<double, 4> rapports{};
            for (std::size_t k = 0; k < 4; ++k)
                rapports[k] = r.centimes[k] < 0 ? 0.0 : r.centimes[k] / 100.0;
            for (int m = 0; m < NbMatchs; ++m)
                gains->cocher(m, r.codes[std::size_t(m)]);
            gains->changerRapports(rapports);
        });
    main.Recompter();
    main.AfficherJeu();
}

void garderSession(TfrmMain& main, const QString& dossier)
{
    if (!QDir().mkpath(dossier))
        throw erreurFichier(QStringLiteral("Impossible de créer le dossier"), dossier,
                            QStringLiteral("dossier de la session"));
    const EquipesPage equipes = equipesAffichees(main);
    enregistrerFichier(dossier + fichierPronostics, encoderPro(main.pronostics(), equipes));
    QStringList noms;
    for (const QString& n : equipes)
        noms << QString(n).replace(QLatin1Char('\n'), QLatin1Char(' '));
    enregistrerFichier(dossier + fichierEquipes, noms.join(QLatin1Char('\n')).toUtf8());

    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[std::size_t(k)] = std::uint8_t(valeurSpin(main.SpinConditions()[std::size_t(k)]));
    enregistrerFichier(dossier + fichierConditions, encoderCdt(c));
    enregistrerGrilles(dossier + fichierGrilles, main.BulletinsJeu());

    TzuIniFiles etat;
    const QRadioButton* r2 = radio(main, 2);
    etat.WriteInteger(section, QStringLiteral("Mode"), r2 && r2->isChecked() ? 2 : 1);
    etat.WriteInteger(section, QStringLiteral("Garantie"), valeurSpin(main.SpinConditions()[24]));
    etat.SaveToFile(dossier + fichierEtat);

    if (const auto* gains = main.findChild<PageGains*>()) {
        Resultats r;
        r.codes = gains->codes();
        const auto rapports = gains->rapports();
        try {
            for (std::size_t k = 0; k < 4; ++k)
                r.centimes[k] = centimesDepuisEuros(rapports[k]);
        } catch (const std::exception& e) {
            throw erreurFichier(QStringLiteral("Enregistrement impossible de"), dossier + fichierResultats,
                                QString::fromUtf8(e.what()));
        }
        enregistrerResultats(dossier + fichierResultats, r);
    }
}

} // namespace zintara
