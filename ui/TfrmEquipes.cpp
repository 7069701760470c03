#include "TfrmEquipes.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QPushButton>
#include <QTimer>

#include "BoutonsCadres.h"
#include "ClientHttp.h"
#include "Controles.h"
#include "Dialogues.h"
#include "Reglages.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TfrmReglagesReseau.h"
#include "TzuButton.h"

namespace zintara {

namespace {

constexpr int LimiteSaisie = 20;

std::optional<bool>& connexionForcee() {
    static std::optional<bool> etat;
    return etat;
}

QStringList& journalAvertissements() {
    static QStringList journal;
    return journal;
}
QStringList& journalDetails() {
    static QStringList journal;
    return journal;
}

const QString texteAvertissement =
    QStringLiteral("Une erreur est survenue pendant le téléchargement des données,\r"
                   "veuillez recommencer plus tard !");

} // namespace

TfrmEquipes::TfrmEquipes(TfrmMain& main) : QDialog(&main), m_main(main) {
    setObjectName(QStringLiteral("frmEquipes"));
    setWindowTitle(QStringLiteral("Equipes"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    habillerDialogue(*this, QSize(350, 480), QStringLiteral("imgBgndEquipes"), QStringLiteral("fond_equipes"));

    m_btnTelecharger = new TzuButton(this);
    m_btnTelecharger->setObjectName(QStringLiteral("BtnTelecharger"));
    m_btnTelecharger->setGeometry(107, 28, 68, 58);
    m_btnTelecharger->setUpImage(imageProgramme(QStringLiteral("bouton_telecharger_up")));
    m_btnTelecharger->setDownImage(imageProgramme(QStringLiteral("bouton_telecharger_down")));
    m_btnTelecharger->setMouseOverImage(imageProgramme(QStringLiteral("bouton_telecharger_over")));
    m_btnTelecharger->setDisabledImage(
        imageProgramme(QStringLiteral("bouton_telecharger_disabled")));
    m_btnTelecharger->setToolTip(QStringLiteral("Télécharger la dernière grille de Lotofoot"));
    m_btnTelecharger->setEnabled(false);
    connect(m_btnTelecharger, &TzuButton::clicked, this, &TfrmEquipes::BtnTelechargerClick);

    connect(creerCadre<TfraBtnNouveau>(this, "EquipesBtnNouveau", 177, 28,
                                       QStringLiteral("Effacer toutes les équipes")),
            &TzuButton::clicked, this, &TfrmEquipes::EquipesBtnNouveauButtonClick);
    connect(creerCadre<TfraBtnAnnuler>(this, "EquipesBtnAnnuler", 107, 414,
                                       QStringLiteral("Annuler les modifications")),
            &TzuButton::clicked, this, &TfrmEquipes::reject);
    connect(creerCadre<TfraBtnOK>(this, "EquipesBtnOK", 177, 414,
                                  QStringLiteral("Confirmer les modifications")),
            &TzuButton::clicked, this, &TfrmEquipes::accept);

    auto* reglagesReseau = new QPushButton(QStringLiteral("Réglages…"), this);
    reglagesReseau->setObjectName(QStringLiteral("btnReglagesReseau"));
    reglagesReseau->setGeometry(252, 45, 80, 24);
    reglagesReseau->setToolTip(QStringLiteral("Adresse de téléchargement et proxy"));
    reglagesReseau->setAutoDefault(false);
    connect(reglagesReseau, &QPushButton::clicked, this, &TfrmEquipes::ouvrirReglagesReseau);

    m_lblTelechargement = new QLabel(QStringLiteral("Téléchargement en cours…"), this);
    m_lblTelechargement->setObjectName(QStringLiteral("lblTelechargement"));
    m_lblTelechargement->setTextFormat(Qt::PlainText);
    m_lblTelechargement->setAlignment(Qt::AlignCenter);
    m_lblTelechargement->setWordWrap(true);
    // Beside the download button, clear of the painted captions.
    m_lblTelechargement->setGeometry(8, 30, 97, 54);
    m_lblTelechargement->hide();

    for (int n = 1; n <= 26; ++n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edtEquipe%1").arg(n));
        e->setProperty("Tag", n);
        const int match = (n - 1) / 2;
        e->setGeometry(n % 2 ? 72 : 200, 96 + 24 * match, 121, 21);
        e->setMaxLength(LimiteSaisie);
        // A name longer than the typing limit (put there by the program) may
        // be shortened by the user but not lengthened.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& texte) {
            e->setMaxLength(std::max<int>(LimiteSaisie, int(texte.size())));
        });
    }
    // The edit table, filed by Tag.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        const int tag = tagDe(e);
        if (tag >= 1 && tag <= 26)
            m_edits[tag - 1] = e;
    }
    for (int i = 0; i + 1 < 26; ++i)
        setTabOrder(m_edits[i], m_edits[i + 1]);
    for (int i = 0; i < 26; ++i)
        setEquipe(i, m_main.LabelsEquipes()[i]->text());

    m_client = new http::ClientHttp(this);

    m_btnTelecharger->setEnabled(connexionPresente());
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &TfrmEquipes::Timer1Timer);
    m_timer->start();

    const QRect cadre = m_main.frameGeometry();
    move(cadre.center() - QPoint(width() / 2, height() / 2));
    m_edits[0]->setFocus();
}

TfrmEquipes::~TfrmEquipes() = default;

QString TfrmEquipes::equipe(int i) const {
    return m_edits.at(size_t(i))->text();
}

void TfrmEquipes::setEquipe(int i, const QString& nom) {
    QLineEdit* e = m_edits.at(size_t(i));
    // The typing limit would cut the text: it is raised to the name first.
    e->setMaxLength(std::max<int>(LimiteSaisie, int(nom.size())));
    e->setText(nom);
    // A name wider than its edit shows its beginning.
    e->setCursorPosition(0);
}

bool TfrmEquipes::connexionPresente() {
    if (connexionForcee())
        return *connexionForcee();
    // The system's own backend first (it may need a service that is not
    // running), then any that can tell whether the network is reachable.
    static const bool backend =
        QNetworkInformation::loadDefaultBackend() ||
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* info = QNetworkInformation::instance();
    if (!backend || !info || !info->supports(QNetworkInformation::Feature::Reachability))
        return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

void TfrmEquipes::forcerConnexion(std::optional<bool> etat) {
    connexionForcee() = etat;
}
const QStringList& TfrmEquipes::avertissements() {
    return journalAvertissements();
}
const QStringList& TfrmEquipes::detailsAvertissements() {
    return journalDetails();
}
void TfrmEquipes::viderAvertissements() {
    journalAvertissements().clear();
    journalDetails().clear();
}

void TfrmEquipes::ouvrirReglagesReseau() {
    TfrmReglagesReseau reglages(this, m_main.IniReglages());
    reglages.exec();
}

void TfrmEquipes::Timer1Timer() {
    m_btnTelecharger->setEnabled(connexionPresente());
}

void TfrmEquipes::EquipesBtnNouveauButtonClick() {
    if (!Dialogues::question(
            nullptr, QStringLiteral("Attention !"),
            QStringLiteral("Vous êtes sur le point d'effacer toutes les équipes...\r"
                           "Etes-vous sûr de vouloir continuer ?")))
        return;
    for (int i = 0; i < 26; ++i)
        setEquipe(i, QString());
}

void TfrmEquipes::done(int resultat) {
    // The download's handler still runs below this call: closing now would
    // pull the dialog away from under it.
    if (m_telechargement) {
        m_resultatEnAttente = resultat;
        // Cancelling does not wait for the server; confirming keeps the names
        // the download is about to bring.
        if (resultat == ResultatAnnuler)
            m_client->annuler();
        return;
    }
    QDialog::done(resultat);
}

void TfrmEquipes::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    // Return does not confirm: no other key is the dialog's.
    QWidget::keyPressEvent(e);
}

std::unique_ptr<QMessageBox> TfrmEquipes::boiteAvertissement(const QString& detail) {
    QString affiche = texteAvertissement + QStringLiteral("\n\n") + detail;
    affiche.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto boite = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Attention !"),
                                               affiche, QMessageBox::Ok);
    // The reason may quote the server's words: never markup.
    boite->setTextFormat(Qt::PlainText);
    return boite;
}

void TfrmEquipes::avertir(const QString& detail) {
    if (Dialogues::modeTest()) {
        journalAvertissements().append(texteAvertissement);
        journalDetails().append(detail);
        return;
    }
    boiteAvertissement(detail)->exec();
}

void TfrmEquipes::BtnTelechargerClick() {
    // One download at a time; the running one goes on undisturbed.
    if (m_telechargement)
        return;
    TzuIniFiles& ini = m_main.IniReglages();
    m_client->setProxy({lireTexte(ini, reglages::Proxy), lireTexte(ini, reglages::ProxyPort),
                        lireTexte(ini, reglages::ProxyUsername),
                        lireTexte(ini, reglages::ProxyPassword)});

    const QString dossier = m_main.DossierTemp();
    if (dossier.isEmpty()) {
        Dialogues::erreur(this, QStringLiteral("Le dossier temporaire du programme n'a pas pu être "
                                               "créé : le téléchargement est impossible."));
        return;
    }
    const QString chemin = dossier + QStringLiteral("lotofoot.tmp");
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Dialogues::erreur(this, QStringLiteral("Le fichier « %1 » ne peut pas être créé : %2")
                                    .arg(chemin, fichier.errorString()));
        return;
    }
    m_client->setDestination(&fichier);
    m_client->setAdresse(adresseDocumentEquipes(lireTexte(ini, reglages::url)));
    m_client->setTailleMaximale(TailleMaxDocumentEquipes);

    m_telechargement = true;
    m_lblTelechargement->show();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    http::ResultatGet r = m_client->get();
    QApplication::restoreOverrideCursor();
    m_lblTelechargement->hide();
    m_telechargement = false;
    if (r.ok && !fichier.flush())
        r = {false, r.statut, fichier.errorString()};
    fichier.close();
    m_client->setDestination(nullptr);

    if (r.annule) {
        // The user asked for it: nothing to warn about.
    } else if (!r.ok) {
        avertir(r.erreur);
    } else {
        // The whole document is read before any edit changes: a read error
        // leaves every name as it was. One byte past the limit is enough to
        // know that the file is too long.
        QFile lecture(chemin);
        QByteArray document;
        bool lu = lecture.open(QIODevice::ReadOnly);
        if (lu) {
            document = lecture.read(TailleMaxDocumentEquipes + 1);
            lu = lecture.error() == QFileDevice::NoError;
        }
        if (!lu) {
            Dialogues::erreur(this, QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2")
                                        .arg(chemin, lecture.errorString()));
        } else if (const QString defaut = defautDocumentEquipes(document); !defaut.isEmpty()) {
            avertir(defaut);
        } else {
            const auto noms = lireEquipes(document);
            for (int i = 0; i < 26; ++i)
                setEquipe(i, noms[size_t(i)]);
        }
    }
    QFile::remove(chemin);

    if (m_resultatEnAttente) {
        const int resultat = *m_resultatEnAttente;
        m_resultatEnAttente.reset();
        done(resultat);
    }
}

} // namespace zintara
