#pragma once
// The teams dialog: the 26 team names of the grid, typed, cleared or
// downloaded as the text document "lotofoot.txt" from the address in the
// settings (Auteur/url), optionally through the proxy of the settings.
//
// The dialog starts with the names of the forecast page and changes nothing
// outside itself: the caller reads equipe(i) after a result of ResultatOK.
// A download waits inside its click handler with the events still processed,
// the label lblTelechargement showing that it runs. A cancel or Escape
// pressed meanwhile stops it at once and closes the dialog; a confirm takes
// effect once it ends; a second press of the download button is ignored.
// The document must be whole (its announced length) and a team list as
// defautDocumentEquipes sees it, or the names stay as they were.
// btnReglagesReseau opens the download settings (TfrmReglagesReseau).

#include <QByteArray>
#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include "DocumentEquipes.h"

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTimer;

namespace zintara {

namespace http {
class ClientHttp;
}
class TfrmMain;
class TzuButton;

class TfrmEquipes : public QDialog {
    Q_OBJECT
  public:
    enum { ResultatOK = 1, ResultatAnnuler = 2 };

    explicit TfrmEquipes(TfrmMain& main);
    ~TfrmEquipes() override;

    // Team i (0..25), the text of edtEquipe(i + 1).
    QString equipe(int i) const;
    // Shows a name whole, whatever its length; the user's typing stays
    // limited to 20 characters.
    void setEquipe(int i, const QString& nom);
    const std::array<QLineEdit*, 26>& Edits() const { return m_edits; }

    bool telechargementEnCours() const { return m_telechargement; }
    http::ClientHttp& client() { return *m_client; }

    void BtnTelechargerClick();
    void EquipesBtnNouveauButtonClick();
    void Timer1Timer();

    // Whether the system reports a network connection. Without a network
    // information backend the connection is taken as present: the download
    // then says itself whether the server can be reached.
    static bool connexionPresente();
    // Test seam: the connection state to report instead of the system's
    // (std::nullopt gives the system's back).
    static void forcerConnexion(std::optional<bool> etat);
    // In the dialogs' test mode, the download warnings are recorded here
    // instead of being shown.
    // Each warning's text, and beside it the reason the download failed.
    static const QStringList& avertissements();
    static const QStringList& detailsAvertissements();
    static void viderAvertissements();
    // The download warning as shown: the text, a blank line and the reason,
    // one OK button and no details button.
    static std::unique_ptr<QMessageBox> boiteAvertissement(const QString& detail);
    // Opens the download settings, modal over this dialog.
    void ouvrirReglagesReseau();

  public Q_SLOTS:
    void done(int resultat) override;
    void accept() override { done(ResultatOK); }
    void reject() override { done(ResultatAnnuler); }

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void avertir(const QString& detail);

    TfrmMain& m_main;
    std::array<QLineEdit*, 26> m_edits{};
    TzuButton* m_btnTelecharger = nullptr;
    QLabel* m_lblTelechargement = nullptr;
    QTimer* m_timer = nullptr;
    http::ClientHttp* m_client = nullptr;
    bool m_telechargement = false;
    std::optional<int> m_resultatEnAttente;
};

} // namespace zintara
