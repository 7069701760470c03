#include "FichierSysteme.h"

#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "RaisonSysteme.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <cerrno>

namespace zintara {

namespace sys = plateforme;

namespace {

// Closes its descriptor on every way out.
class Descripteur {
public:
    explicit Descripteur(int fd) : m_fd(fd) {}
    ~Descripteur()
    {
        if (m_fd >= 0)
            sys::fermer(m_fd);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int fd() const { return m_fd; }
    // Closes now; false (errno set) when the system reports a late write error.
    bool fermer()
    {
        const int fd = m_fd;
        m_fd = -1;
        return sys::fermer(fd);
    }

private:
    int m_fd;
};

QString raison(int erreur)
{
    return raisonSysteme(erreur);
}

const QString nonOrdinaire = QStringLiteral("ce n'est pas un fichier ordinaire (tube, périphérique ou prise)");

QString tropGros(qint64 taille, qint64 maximum)
{
    return QStringLiteral("fichier trop gros : %1 octets, alors qu'un fichier de ce type en compte au plus %2")
        .arg(taille)
        .arg(maximum);
}

bool ecrireOctets(int fd, const QByteArray& octets)
{
    return sys::ecrireTout(fd, octets.constData(), std::size_t(octets.size()));
}

std::string versSysteme(const QByteArray& nom) { return nom.toStdString(); }

QByteArray depuisSysteme(const std::string& nom) { return QByteArray::fromStdString(nom); }

QByteArray dossierDe(const QByteArray& chemin) { return depuisSysteme(sys::dossierDe(versSysteme(chemin))); }

// The file a save must replace: the end of a chain of symbolic links, so
// that the link keeps pointing at the saved file.
QByteArray cibleDe(const QByteArray& nom) { return depuisSysteme(sys::cibleDesLiens(versSysteme(nom))); }

void echec(const char* action, const QString& chemin, int erreur)
{
    throw erreurFichier(QString::fromUtf8(action), chemin, raison(erreur));
}

void ecrireDirectement(const QString& chemin, const QByteArray& nom, const QByteArray& contenu,
                       const OuvertureSysteme& ouvrir)
{
    Descripteur f(ouvrir(nom, sys::Ouverture::Ecriture, sys::Droits::Ordinaires));
    if (f.fd() < 0)
        echec("Impossible d'ouvrir", chemin, errno);
    if (!ecrireOctets(f.fd(), contenu) || !f.fermer())
        echec("Écriture impossible dans", chemin, errno);
}

// Reads the whole file from its start; false with errno set on a failure.
bool lireTout(int fd, QByteArray& octets)
{
    octets.clear();
    char tampon[65536];
    for (qint64 position = 0;;) {
        const long long n = sys::lireA(fd, tampon, sizeof tampon, position);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        octets.append(tampon, n);
        position += n;
    }
}

// Writes `octets` from the start of the file; `ecrits` tells how far the
// file was changed, even when the write fails midway.
bool ecrireDepuisDebut(int fd, const QByteArray& octets, qsizetype& ecrits)
{
    ecrits = 0;
    while (ecrits < octets.size()) {
        const long long n = sys::ecrireA(fd, octets.constData() + ecrits, std::size_t(octets.size() - ecrits), ecrits);
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        ecrits += n;
    }
    return true;
}

// Makes sure the disk has room for `taille` bytes in the file before any of
// its bytes is overwritten; false with errno set when it has not.
bool reserver(int fd, qint64 tailleAvant, qint64 taille)
{
    errno = sys::reserverPlace(fd, tailleAvant, taille);
    return errno == 0;
}

// Puts the old content back over what a failed write changed (the first
// `touches` bytes) and gives the file its old length.
bool remettre(int fd, const QByteArray& ancien, qsizetype touches)
{
    qsizetype ecrits = 0;
    return ecrireDepuisDebut(fd, ancien.left(std::min(touches, ancien.size())), ecrits)
        && sys::tronquer(fd, ancien.size()) && sys::synchroniser(fd);
}

// The old bytes are overwritten only once the room for the new ones is
// reserved, and they are kept in memory: a write that still fails midway (an
// input-output error, a file size limit) puts them back. A file that may be
// written but not read cannot be kept, and says so when that write fails.
void ecrireEnPlace(const QString& chemin, const QByteArray& cible, const QByteArray& contenu,
                   const OuvertureSysteme& ouvrir)
{
    bool garde = true;
    int fd = ouvrir(cible, sys::Ouverture::LectureEcriture, sys::Droits::Ordinaires);
    if (fd < 0 && errno == EACCES) {
        garde = false;
        fd = ouvrir(cible, sys::Ouverture::Ecriture, sys::Droits::Ordinaires);
    }
    Descripteur f(fd);
    if (f.fd() < 0)
        echec("Impossible de créer", chemin, errno);
    QByteArray ancien;
    sys::Etat st;
    if (garde ? !lireTout(f.fd(), ancien) : (errno = sys::etatOuvert(f.fd(), st)) != 0)
        echec("Écriture impossible dans", chemin, errno);
    const qint64 tailleAvant = garde ? ancien.size() : qint64(st.taille);
    if (!reserver(f.fd(), tailleAvant, contenu.size())) {
        const int erreur = errno;
        // A refused reservation may still have lengthened the file.
        sys::tronquer(f.fd(), tailleAvant);
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin,
                            raison(erreur) + QStringLiteral(" ; l'ancien contenu est gardé"));
    }
    qsizetype touches = 0;
    bool ok = ecrireDepuisDebut(f.fd(), contenu, touches);
    if (ok && contenu.size() < tailleAvant) {
        ok = sys::tronquer(f.fd(), contenu.size());
        touches = qsizetype(tailleAvant);
    }
    if (ok && sys::synchroniser(f.fd())) {
        if (!f.fermer())
            echec("Écriture impossible dans", chemin, errno);
        return;
    }
    const int erreur = errno;
    const bool remis = garde && remettre(f.fd(), ancien, touches);
    throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin,
                        raison(erreur)
                            + (remis ? QStringLiteral(" ; l'ancien contenu est remis")
                                     : QStringLiteral(" ; le fichier n'a pas pu être remis dans son état d'avant")));
}

// Returns false, nothing written and errno set, when the folder refuses the
// temporary file.
bool remplacer(const QString& chemin, const QByteArray& cible, const sys::Etat* ancien, const QByteArray& contenu,
               const OuvertureSysteme& ouvrir)
{
    qsizetype barre = cible.size() - 1;
    while (barre >= 0 && !sys::estSeparateur(cible[barre]))
        --barre;
    const QByteArray prefixe = cible.left(barre + 1) + '.' + cible.mid(barre + 1) + '.';
    QByteArray temporaire;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; ++essai) {
        temporaire = prefixe + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // A new file gets the usual permissions (0666 less the umask); the
        // copy of an old one stays private until it has the old one's.
        fd = ouvrir(temporaire, sys::Ouverture::Creation, ancien ? sys::Droits::Prives : sys::Droits::Ordinaires);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    Descripteur f(fd);
    bool ok = true;
    if (ancien)
        ok = sys::reprendreDroits(f.fd(), *ancien);
    ok = ok && ecrireOctets(f.fd(), contenu) && sys::synchroniser(f.fd());
    ok = f.fermer() && ok;
    if (ok && (errno = sys::remplacer(versSysteme(temporaire), versSysteme(cible))) != 0)
        ok = false;
    if (!ok) {
        const int erreur = errno;
        sys::supprimer(versSysteme(temporaire));
        echec("Écriture impossible dans", chemin, erreur);
    }
    return true;
}

} // namespace

QByteArray lireFichierBorne(const QString& chemin, qint64 maximum, bool refuserAuDela)
{
    // A FIFO does not make this wait for a writer.
    Descripteur f(sys::ouvrir(versSysteme(octetsDuNom(chemin)), sys::Ouverture::Lecture));
    if (f.fd() < 0)
        echec("Impossible d'ouvrir", chemin, errno);
    sys::Etat st;
    if (const int erreur = sys::etatOuvert(f.fd(), st))
        echec("Impossible d'ouvrir", chemin, erreur);
    if (st.genre == sys::Genre::Dossier)
        echec("Impossible d'ouvrir", chemin, EISDIR);
    if (st.genre != sys::Genre::Ordinaire)
        throw erreurFichier(QStringLiteral("Impossible d'ouvrir"), chemin, nonOrdinaire);
    if (refuserAuDela && st.taille > maximum)
        throw erreurFichier(QStringLiteral("Contenu invalide dans"), chemin, tropGros(st.taille, maximum));
    // One byte more than allowed shows a file that grew since fstat.
    const qint64 aLire = refuserAuDela ? maximum + 1 : maximum;
    QByteArray octets(qsizetype(std::min<qint64>(aLire, st.taille + 1)), Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < aLire) {
        if (lus == octets.size())
            octets.resize(qsizetype(std::min<qint64>(aLire, 2 * qint64(octets.size()) + 4096)));
        const long long n = sys::lire(f.fd(), octets.data() + lus, std::size_t(octets.size() - lus));
        if (n < 0)
            echec("Lecture impossible de", chemin, errno);
        if (n == 0)
            break;
        lus += n;
    }
    octets.truncate(lus);
    if (refuserAuDela && lus > maximum)
        throw erreurFichier(QStringLiteral("Contenu invalide dans"), chemin, tropGros(lus, maximum));
    return octets;
}

OuvertureSysteme ouvertureParDefaut()
{
    return [](const QByteArray& chemin, sys::Ouverture ouverture, sys::Droits droits) {
        return sys::ouvrir(versSysteme(chemin), ouverture, droits);
    };
}

void sauverFichier(const QString& chemin, const std::function<void(QIODevice*)>& ecrire,
                   const OuvertureSysteme& ouvrir)
{
    // Built whole first: a writer that fails has touched nothing, and the
    // in-place and direct writes need the bytes in hand.
    QByteArray contenu;
    {
        QBuffer tampon(&contenu);
        tampon.open(QIODevice::WriteOnly);
        ecrire(&tampon);
    }
    const QByteArray nom = octetsDuNom(chemin);
    sys::Etat st;
    const int erreurEtat = sys::etatDe(versSysteme(nom), st);
    const bool existe = erreurEtat == 0;
    // A loop of links, say, must not pass for a new file that would replace it.
    if (!existe && erreurEtat != ENOENT)
        echec("Impossible de créer", chemin, erreurEtat);
    if (existe && st.genre == sys::Genre::Dossier)
        echec("Impossible de créer", chemin, EISDIR);
    if (existe && st.genre != sys::Genre::Ordinaire)
        return ecrireDirectement(chemin, nom, contenu, ouvrir);
    const QByteArray cible = existe ? cibleDe(nom) : nom;
    sys::Etat dossier;
    if (sys::etatDe(versSysteme(dossierDe(cible)), dossier) != 0 || dossier.genre != sys::Genre::Dossier)
        throw erreurFichier(QStringLiteral("Impossible de créer"), chemin, QStringLiteral("dossier introuvable"));
    if (existe && !sys::peutEcrire(versSysteme(cible)))
        echec("Impossible de créer", chemin, errno);
    if (remplacer(chemin, cible, existe ? &st : nullptr, contenu, ouvrir))
        return;
    const int erreur = errno;
    if (existe && (erreur == EACCES || erreur == EPERM))
        return ecrireEnPlace(chemin, cible, contenu, ouvrir);
    echec("Impossible de créer", chemin, erreur);
}

void rendrePrive(const QString& chemin)
{
    const char* action = "Impossible de rendre privé";
    const std::string nom = versSysteme(octetsDuNom(chemin));
    sys::Etat etat;
    if (const int erreur = sys::etatDe(nom, etat)) {
        if (erreur != ENOENT)
            echec(action, chemin, erreur);
        const int fd = sys::ouvrir(nom, sys::Ouverture::Creation, sys::Droits::Prives);
        if (fd >= 0) {
            sys::fermer(fd);
            return;
        }
        // A link to nowhere, or a file created meanwhile: the save itself
        // says what is wrong with the first; the second is an old file.
        if (errno != EEXIST)
            echec(action, chemin, errno);
        if (sys::etatDe(nom, etat) != 0)
            return;
    }
    if (const int erreur = sys::rendrePrive(nom, etat))
        echec(action, chemin, erreur);
}

bool memeFichier(const QString& a, const QString& b)
{
    sys::Identite ia;
    sys::Identite ib;
    return sys::identiteDe(versSysteme(octetsDuNom(a)), ia) == 0 && sys::identiteDe(versSysteme(octetsDuNom(b)), ib) == 0 &&
           ia == ib;
}

} // namespace zintara
