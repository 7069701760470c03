#pragma once
// The teams dialog: the 26 team names of the grid, typed, cleared or
// downloaded as the text document "lotofoot.txt" from the address in the
// settings (Auteur/url), optionally through the proxy of the settings.
//
// The dialog starts with the names of the forecast page and changes nothing
// outside itself: the caller reads equipe(i) after a result of ResultatOK.
// A download waits inside its click handler with the events still processed;
// a confirm, a cancel or Escape pressed meanwhile takes effect once it ends,
// and a second press of the download button is ignored.

#include <QByteArray>
#include <QDialog>
#include <QStringList>

#include <array>
#include <optional>

class QLineEdit;
class QTimer;

namespace zintara {

namespace http {
class ClientHttp;
}
class TfrmMain;
class TzuButton;

// The names of a team-list document: line n (1..26) is the team with Tag n.
// A line ends at LF; every CR is dropped; bytes are Windows-1252; names are
// taken whole. Lines after the 26th are ignored, missing ones are empty.
std::array<QString, 26> lireEquipes(const QByteArray& document);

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
    static const QStringList& avertissements();
    static void viderAvertissements();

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
    QTimer* m_timer = nullptr;
    http::ClientHttp* m_client = nullptr;
    bool m_telechargement = false;
    std::optional<int> m_resultatEnAttente;
};

} // namespace zintara
