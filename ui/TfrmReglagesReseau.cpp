#include "TfrmReglagesReseau.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ClientHttp.h"
#include "DocumentEquipes.h"
#include "Reglages.h"

namespace zintara {

namespace {

// The address or proxy with its international host name in the ASCII form
// ("xn--..."), which names the same host; empty when there is none to give.
QString avecHoteAscii(const QString& adresse) {
    const qsizetype schema = adresse.indexOf(QStringLiteral("://"));
    const qsizetype debut = schema < 0 ? 0 : schema + 3;
    qsizetype fin = debut;
    while (fin < adresse.size() && !QStringLiteral("/?#").contains(adresse[fin]))
        ++fin;
    // user:password@host:port
    const QString autorite = adresse.mid(debut, fin - debut);
    const qsizetype hote = autorite.lastIndexOf(QLatin1Char('@')) + 1;
    qsizetype finHote = autorite.lastIndexOf(QLatin1Char(':'));
    if (finHote < hote)
        finHote = autorite.size();
    const QString nom = autorite.mid(hote, finHote - hote);
    const QByteArray ascii = QUrl::toAce(nom);
    if (ascii.isEmpty() || QString::fromLatin1(ascii) == nom)
        return {};
    return adresse.left(debut + hote) + QString::fromLatin1(ascii) + adresse.mid(debut + finHote);
}

} // namespace

TfrmReglagesReseau::TfrmReglagesReseau(QWidget* parent, TzuIniFiles& ini)
    : QDialog(parent), m_ini(ini) {
    setObjectName(QStringLiteral("frmReglagesReseau"));
    setWindowTitle(QStringLiteral("Téléchargement des équipes"));
    setModal(true);

    auto* formulaire = new QFormLayout;
    m_adresse = ajouterChamp("edtAdresse", QStringLiteral("Adresse du site :"),
                             lireTexte(ini, reglages::url));
    formulaire->addRow(QStringLiteral("Adresse du site :"), m_adresse);
    m_proxy = ajouterChamp("edtProxy", QStringLiteral("Proxy (hôte[:port]) :"),
                           lireTexte(ini, reglages::Proxy));
    m_proxy->setPlaceholderText(QStringLiteral("aucun"));
    formulaire->addRow(QStringLiteral("Proxy (hôte[:port]) :"), m_proxy);
    m_utilisateur = ajouterChamp("edtProxyUtilisateur", QStringLiteral("Utilisateur du proxy :"),
                                 lireTexte(ini, reglages::ProxyUsername));
    formulaire->addRow(QStringLiteral("Utilisateur du proxy :"), m_utilisateur);
    m_motDePasse = ajouterChamp("edtProxyMotDePasse", QStringLiteral("Mot de passe du proxy :"),
                                lireTexte(ini, reglages::ProxyPassword));
    m_motDePasse->setEchoMode(QLineEdit::Password);
    formulaire->addRow(QStringLiteral("Mot de passe du proxy :"), m_motDePasse);

    m_resultat = new QLabel(this);
    m_resultat->setObjectName(QStringLiteral("lblResultat"));
    m_resultat->setTextFormat(Qt::PlainText); // may quote the server
    m_resultat->setWordWrap(true);
    m_resultat->setMinimumWidth(360);

    auto* boutons = new QDialogButtonBox(this);
    m_tester = boutons->addButton(QStringLiteral("Tester"), QDialogButtonBox::ActionRole);
    m_tester->setObjectName(QStringLiteral("btnTester"));
    m_tester->setToolTip(
        QStringLiteral("Télécharger la grille avec ces réglages, sans changer les équipes"));
    QPushButton* ok =
        boutons->addButton(QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnEnregistrer"));
    QPushButton* annuler =
        boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    annuler->setObjectName(QStringLiteral("btnAnnuler"));
    connect(m_tester, &QPushButton::clicked, this, &TfrmReglagesReseau::tester);
    connect(boutons, &QDialogButtonBox::accepted, this, &TfrmReglagesReseau::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &TfrmReglagesReseau::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addWidget(m_resultat);
    colonne->addWidget(boutons);

    m_client = new http::ClientHttp(this);
}

TfrmReglagesReseau::~TfrmReglagesReseau() = default;

QLineEdit* TfrmReglagesReseau::ajouterChamp(const char* nom, const QString& libelle,
                                            const QString& valeur) {
    auto* e = new QLineEdit(valeur, this);
    e->setObjectName(QString::fromLatin1(nom));
    e->setAccessibleName(libelle);
    e->setMinimumWidth(240);
    return e;
}

void TfrmReglagesReseau::dire(const QString& texte) {
    m_resultat->setText(texte);
}

QString TfrmReglagesReseau::defautChamps() const {
    QString erreur;
    const auto a = http::analyserAdresse(adresseDocumentEquipes(m_adresse->text()), &erreur);
    if (!a)
        return erreur;
    const http::ReglagesProxy proxy{m_proxy->text(), lireTexte(m_ini, reglages::ProxyPort),
                                    m_utilisateur->text(), m_motDePasse->text()};
    if (!http::destination(*a, proxy, &erreur))
        return erreur;
    for (const QLineEdit* e : {m_utilisateur, m_motDePasse})
        if (e->text().contains(QLatin1Char('\n')) || e->text().contains(QLatin1Char('\r')))
            return QStringLiteral("Le nom ou le mot de passe du proxy contient un saut de ligne.");
    return {};
}

void TfrmReglagesReseau::tester() {
    if (m_testEnCours)
        return;
    if (const QString defaut = defautChamps(); !defaut.isEmpty()) {
        dire(defaut);
        return;
    }
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    m_client->setAdresse(adresseDocumentEquipes(m_adresse->text()));
    m_client->setProxy({m_proxy->text(), lireTexte(m_ini, reglages::ProxyPort),
                        m_utilisateur->text(), m_motDePasse->text()});
    m_client->setDestination(&document);
    m_client->setTailleMaximale(TailleMaxDocumentEquipes);

    m_testEnCours = true;
    m_tester->setEnabled(false);
    dire(QStringLiteral("Téléchargement en cours…"));
    const http::ResultatGet r = m_client->get();
    m_client->setDestination(nullptr);
    m_tester->setEnabled(true);
    m_testEnCours = false;

    if (r.annule)
        dire(QStringLiteral("Essai annulé."));
    else if (!r.ok)
        dire(QStringLiteral("Échec : %1").arg(r.erreur));
    else if (const QString defaut = defautDocumentEquipes(document.data()); !defaut.isEmpty())
        dire(QStringLiteral("Échec : %1").arg(defaut));
    else {
        const auto noms = lireEquipes(document.data());
        const auto nommees =
            std::count_if(noms.begin(), noms.end(), [](const QString& n) { return !n.isEmpty(); });
        dire(QStringLiteral("Réussi : %1 équipes reçues (la première : « %2 »).")
                 .arg(nommees)
                 .arg(noms[0]));
    }
    if (m_fermerApresTest) {
        m_fermerApresTest = false;
        QDialog::reject();
    }
}

bool TfrmReglagesReseau::enregistrer() {
    if (const QString defaut = defautChamps(); !defaut.isEmpty()) {
        dire(defaut);
        return false;
    }
    // The address and the proxy are host names, whose blanks at the ends
    // mean nothing; the user and the password are stored exactly or not at all.
    struct Champ {
        QLineEdit* edition;
        const char* libelle;
        const Reglage& reglage;
        bool rogner;
    };
    const Champ champs[] = {
        {m_adresse, "Adresse du site", reglages::url, true},
        {m_proxy, "Proxy", reglages::Proxy, true},
        {m_utilisateur, "Utilisateur du proxy", reglages::ProxyUsername, false},
        {m_motDePasse, "Mot de passe du proxy", reglages::ProxyPassword, false},
    };
    auto valeur = [](const Champ& c) { return c.rogner ? c.edition->text().trimmed() : c.edition->text(); };
    for (const Champ& c : champs) {
        const QString raison = TzuIniFiles::raisonRefus(valeur(c));
        if (raison.isEmpty())
            continue;
        c.edition->setFocus();
        const QString ascii = c.rogner ? avecHoteAscii(valeur(c)) : QString();
        if (!ascii.isEmpty() && TzuIniFiles::raisonRefus(ascii).isEmpty()) {
            c.edition->setText(ascii);
            dire(QStringLiteral("« %1 » : le nom d'hôte international est maintenant écrit sous sa forme ASCII, "
                                "la seule que le fichier de réglages peut garder. Vérifiez-le, puis enregistrez "
                                "à nouveau.")
                     .arg(QString::fromUtf8(c.libelle)));
            return false;
        }
        dire(QStringLiteral("« %1 » ne peut pas être enregistré tel quel : %2.")
                 .arg(QString::fromUtf8(c.libelle), raison));
        return false;
    }
    // All or nothing, should the store still refuse one of them.
    const QByteArrayList avant = m_ini.Lines();
    for (const Champ& c : champs)
        if (!ecrireTexte(m_ini, c.reglage, valeur(c))) {
            m_ini.setLines(avant);
            dire(QStringLiteral("« %1 » n'a pas pu être enregistré.").arg(QString::fromUtf8(c.libelle)));
            return false;
        }
    return true;
}

void TfrmReglagesReseau::accept() {
    // Saving while a test runs would close the dialog from under it.
    if (m_testEnCours)
        return;
    if (enregistrer())
        QDialog::accept();
}

void TfrmReglagesReseau::reject() {
    if (m_testEnCours) {
        m_fermerApresTest = true;
        m_client->annuler();
        return;
    }
    QDialog::reject();
}

} // namespace zintara
