#pragma once
// The main window: borderless, drawn from its artwork, five page buttons and
// the page area Notebook1. It owns the start-up and shut-down of the program:
// the program and temporary folders, the settings (saved last of all, when
// the window is destroyed), the built-in system catalogue, the final ticket
// list, and the tables through which every page reaches its repeated
// controls.

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "Pronostics.h"
#include "TIntegerList.h"
#include "TzuIniFiles.h"

class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace zintara {

class DossierPrive;
class PageAPropos;
class PageConditions;
class PagePronostics;
class PageReduire;
class TImage;
class TRKZButton;
class TfrmInfos;
class TfrmInfos2;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // `cheminReglages`: the settings file; empty for the program's usual one.
    explicit TfrmMain(const QString& cheminReglages = {});
    ~TfrmMain() override;

    // The info windows are created after the main window; until they are
    // attached, nothing is written into them.
    void attacherInfos(TfrmInfos* infos, TfrmInfos2* infos2);
    TfrmInfos* frmInfos() const { return m_infos; }
    TfrmInfos2* frmInfos2() const { return m_infos2; }

    const QString& DossierProgramme() const { return m_dossierProgramme; }
    // Where the archive and the guide lie: the program folder in a build,
    // the installed data folder otherwise.
    const QString& DossierDonnees() const { return m_dossierDonnees; }
    // The run's private temporary folder, ending with "/"; empty when it
    // could not be created.
    QString DossierTemp() const;
    const QString& cheminReglages() const { return m_cheminReglages; }
    TzuIniFiles& IniReglages() { return m_iniReglages; }
    const TzuIniFiles& IniSystemes() const { return m_iniSystemes; }
    TIntegerList& BulletinsJeu() { return m_bulletinsJeu; }
    bool ImprimantePresente() const { return m_imprimantePresente; }
    const std::array<QPixmap, 4>& ImagesCases() const { return m_imagesCases; }

    // Control tables, filled at creation by walking the window's children.
    const std::array<TRKZButton*, NbMatchs * NbSignes>& BoutonsSignes() const { return m_boutonsSignes; }
    const std::array<QLabel*, 2 * NbMatchs>& LabelsEquipes() const { return m_labelsEquipes; }
    const std::array<QRadioButton*, 4 * NbMatchs>& BoutonsResultats() const { return m_boutonsResultats; }
    const std::array<QSpinBox*, 25>& SpinConditions() const { return m_spinConditions; }
    const std::array<TImage*, 6>& ImagesGrilles() const { return m_imagesGrilles; }

    // The forecast held by the outcome toggles (their Tags).
    TPronostics pronostics() const;
    // Gives toggle 3m + o its class and the matching picture.
    void changerClasse(int index, int classe);
    // Team name k (0..25) on the forecast page and in the reminder window.
    void changerEquipe(int k, const QString& nom);

    // Recomputes the forecast summary and shows it: info windows, reminder
    // grid, and the reduction page's start button.
    void Recompter();
    // Applies the mode chosen on the conditions page.
    void AppliquerModeConditions();
    // Shows the final ticket list again on the reduction page, after any
    // change of it.
    void AfficherJeu();

    // The line under the page area, for the page shown.
    void afficherPied();

    // Shows page 0..4 and the info windows that go with it.
    void afficherPage(int index);
    int pageCourante() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void creerFenetre();
    void chargerReglages(bool cheminHabituel);
    void chargerCatalogue();
    void construireTables();
    void Btn03Click(const QString& nomBouton);

    QString m_dossierProgramme;
    QString m_dossierDonnees;
    std::unique_ptr<DossierPrive> m_dossierTemp;
    QString m_cheminReglages;
    TzuIniFiles m_iniReglages;
    TzuIniFiles m_iniSystemes;
    std::array<QPixmap, 4> m_imagesCases;
    TIntegerList m_bulletinsJeu;
    bool m_imprimantePresente = false;
    bool m_sauverReglages = true;
    // The settings file as this copy found it, and the settings it read from
    // it: at the end only this copy's own changes go into the file.
    std::optional<QByteArray> m_fichierLu;
    TzuIniFiles m_reglagesLus;
    TzuIniFiles reglagesAEnregistrer() const;

    std::array<TRKZButton*, NbMatchs * NbSignes> m_boutonsSignes{};
    std::array<QLabel*, 2 * NbMatchs> m_labelsEquipes{};
    std::array<QRadioButton*, 4 * NbMatchs> m_boutonsResultats{};
    std::array<QSpinBox*, 25> m_spinConditions{};
    std::array<TImage*, 6> m_imagesGrilles{};

    QStackedWidget* m_notebook = nullptr;
    QLabel* m_pied = nullptr;
    PageReduire* m_pageReduire = nullptr;
    TfrmInfos* m_infos = nullptr;
    TfrmInfos2* m_infos2 = nullptr;
    // Info windows hidden while the program is minimised, shown again after.
    bool m_infosAvantReduction = false;
    bool m_infos2AvantReduction = false;
};

} // namespace zintara
