#include "ClientHttp.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QScopeGuard>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

namespace zintara::http {

// What one request/answer on one connection found out.
struct ClientHttp::Echange {
    EnTeteReponse enTete;
    bool enTeteLu = false; // false after a close before any byte: an empty document
};

ClientHttp::ClientHttp(QObject* parent) : QObject(parent) {}

ClientHttp::~ClientHttp() = default;

namespace {

constexpr qsizetype EnTeteMax = 64 * 1024;

QString messageSocket(const QAbstractSocket& s, const Destination& d) {
    const QString ou = QStringLiteral("%1:%2").arg(d.hote).arg(d.port);
    switch (s.error()) {
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Le serveur « %1 » est introuvable.").arg(d.hote);
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Le serveur « %1 » refuse la connexion.").arg(ou);
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("La connexion sécurisée avec « %1 » a échoué : %2")
            .arg(ou, s.errorString());
    default:
        return QStringLiteral("La connexion avec « %1 » a échoué : %2").arg(ou, s.errorString());
    }
}

} // namespace

void ClientHttp::annuler() {
    if (!m_occupe)
        return;
    m_annule = true;
    if (m_arreter)
        m_arreter();
}

ResultatGet ClientHttp::get() {
    if (m_occupe)
        return {false, 0, QStringLiteral("Un téléchargement est déjà en cours.")};
    if (!m_destination || !m_destination->isWritable())
        return {false, 0, QStringLiteral("Aucun fichier n'est prêt à recevoir le document.")};
    m_occupe = true;
    m_annule = false;
    const auto libre = qScopeGuard([this] { m_occupe = false; });

    QString erreur;
    auto adresse = analyserAdresse(m_adresse, &erreur);
    if (!adresse)
        return {false, 0, erreur};
    const qint64 finMs = QDeadlineTimer(m_delaiMs).deadline();

    for (int redirections = 0;; ++redirections) {
        Echange e;
        ResultatGet r = echanger(*adresse, finMs, e);
        if (m_annule)
            return {false, r.statut, QStringLiteral("Le téléchargement a été annulé."), true};
        if (!r.ok || !e.enTeteLu)
            return r;
        const EnTeteReponse& t = e.enTete;
        // An announced empty body ends the request, even with a location.
        const bool vide = t.longueur && *t.longueur == 0;
        if (t.location && !vide) {
            if (redirections >= m_redirectionsMax)
                return {false, t.statut,
                        QStringLiteral("Le serveur renvoie d'adresse en adresse (plus de %1 fois).")
                            .arg(m_redirectionsMax)};
            adresse = adresseRedirigee(*adresse, *t.location, &erreur);
            if (!adresse)
                return {false, t.statut, erreur};
            continue;
        }
        if (t.statut >= 400)
            return {false, t.statut,
                    QStringLiteral("Le serveur a répondu %1 pour « %2 ».")
                        .arg(t.statut)
                        .arg(adresseAffichable(*adresse))};
        return r;
    }
}

ResultatGet ClientHttp::echanger(const Adresse& a, qint64 finMs, Echange& e) {
    QString erreur;
    const auto dest = destination(a, m_proxy, &erreur);
    if (!dest)
        return {false, 0, erreur};

    std::unique_ptr<QTcpSocket> s;
    if (dest->chiffre) {
        if (!QSslSocket::supportsSsl())
            return {false, 0,
                    QStringLiteral("Les connexions sécurisées (https) ne sont pas disponibles sur "
                                   "ce système : impossible de joindre « %1 ».")
                        .arg(dest->hote)};
        s = std::make_unique<QSslSocket>();
    } else {
        s = std::make_unique<QTcpSocket>();
    }

    const QByteArray requete = construireRequete(a, m_proxy);
    QEventLoop boucle;
    bool fini = false;
    QByteArray recu;
    bool dansCorps = false;
    qint64 resteCorps = -1; // -1: until the server closes (or the last chunk)
    qint64 ecrits = 0;
    std::optional<DecodeurMorceaux> morceaux; // a chunked body

    auto terminer = [&](const QString& message) {
        if (fini)
            return;
        fini = true;
        erreur = message;
        boucle.quit();
    };
    auto tropGros = [&] {
        terminer(QStringLiteral("Le document envoyé par « %1 » dépasse %2 octets : il est refusé.")
                     .arg(adresseAffichable(a))
                     .arg(m_tailleMax));
    };
    auto ecrireCorps = [&](QByteArray morceau) {
        if (resteCorps >= 0 && morceau.size() > resteCorps)
            morceau.truncate(resteCorps);
        if (m_tailleMax > 0 && ecrits + morceau.size() > m_tailleMax) {
            tropGros();
            return;
        }
        ecrits += morceau.size();
        if (!morceau.isEmpty() && m_destination->write(morceau) != morceau.size()) {
            terminer(QStringLiteral("Le document reçu ne peut pas être écrit : %1")
                         .arg(m_destination->errorString()));
            return;
        }
        if (resteCorps >= 0) {
            resteCorps -= morceau.size();
            if (resteCorps == 0)
                terminer({});
        }
    };
    auto recevoirCorps = [&](const QByteArray& octets) {
        if (!morceaux) {
            ecrireCorps(octets);
            return;
        }
        ecrireCorps(morceaux->ajouter(octets));
        if (fini)
            return;
        if (!morceaux->erreur().isEmpty())
            terminer(morceaux->erreur());
        else if (morceaux->fini())
            terminer({});
    };
    auto lire = [&] {
        if (fini)
            return;
        const QByteArray morceau = s->readAll();
        if (dansCorps) {
            recevoirCorps(morceau);
            return;
        }
        recu += morceau;
        const qsizetype n = finEnTete(recu);
        if ((n < 0 ? recu.size() : n) > EnTeteMax) {
            terminer(QStringLiteral("L'en-tête de la réponse de « %1 » dépasse %2 octets : "
                                    "elle est refusée.")
                         .arg(dest->hote)
                         .arg(EnTeteMax));
            return;
        }
        if (n < 0)
            return;
        e.enTete = analyserEnTete(recu.left(n));
        e.enTeteLu = true;
        const EnTeteReponse& t = e.enTete;
        if (!t.statutLu)
            terminer(QStringLiteral("Le serveur « %1 » n'a pas répondu en HTTP.").arg(dest->hote));
        else if (!t.refus.isEmpty())
            terminer(t.refus);
        else if (t.enMorceaux) {
            // The chunks end the body; a length beside them is no guide.
            if (t.location || t.statut >= 400) {
                terminer({});
                return;
            }
            dansCorps = true;
            morceaux.emplace();
            recevoirCorps(recu.mid(n));
        } else if (m_tailleMax > 0 && t.longueur && *t.longueur > m_tailleMax && !t.location &&
                   t.statut < 400)
            tropGros();
        else if ((t.longueur && *t.longueur == 0) || t.location || t.statut >= 400)
            terminer({}); // nothing of this body is kept
        else {
            dansCorps = true;
            resteCorps = t.longueur.value_or(-1);
            ecrireCorps(recu.mid(n));
        }
    };
    bool envoyee = false;
    auto fermeture = [&] {
        // Closed before the request could go (a secure connection refused
        // during its handshake): nothing was asked, so nothing was answered.
        if (!envoyee) {
            terminer(QStringLiteral(
                         "La connexion avec « %1:%2 » a été fermée avant l'envoi de la demande.")
                         .arg(dest->hote)
                         .arg(dest->port));
            return;
        }
        lire();
        if (fini)
            return;
        if (!e.enTeteLu && !recu.isEmpty()) {
            // Cut inside the head: whatever status it showed still counts.
            e.enTete = analyserEnTete(recu);
            e.enTeteLu = true;
            if (!e.enTete.statutLu) {
                terminer(
                    QStringLiteral("Le serveur « %1 » n'a pas répondu en HTTP.").arg(dest->hote));
                return;
            }
            if (!e.enTete.refus.isEmpty()) {
                terminer(e.enTete.refus);
                return;
            }
        }
        if (morceaux && !morceaux->fini()) {
            terminer(QStringLiteral("Le document envoyé en morceaux par « %1 » est incomplet : "
                                    "la connexion a été fermée avant son dernier morceau.")
                         .arg(adresseAffichable(a)));
            return;
        }
        if (dansCorps && resteCorps > 0) {
            terminer(QStringLiteral("Le document envoyé par « %1 » est incomplet : %2 octets reçus "
                                    "sur les %3 annoncés.")
                         .arg(adresseAffichable(a))
                         .arg(ecrits)
                         .arg(ecrits + resteCorps));
            return;
        }
        terminer({});
    };

    auto* socket = s.get();
    // Qt's own buffer would otherwise take whatever the server sends between
    // two turns of the loop.
    socket->setReadBufferSize(64 * 1024);
    m_arreter = [&] { terminer(QStringLiteral("Le téléchargement a été annulé.")); };
    const auto oublier = qScopeGuard([this] { m_arreter = nullptr; });
    auto envoyer = [&] {
        envoyee = true;
        socket->write(requete);
    };
    if (dest->chiffre)
        connect(static_cast<QSslSocket*>(socket), &QSslSocket::encrypted, &boucle,
                [&] { envoyer(); });
    else
        connect(socket, &QAbstractSocket::connected, &boucle, [&] { envoyer(); });
    connect(socket, &QIODevice::readyRead, &boucle, lire);
    connect(socket, &QAbstractSocket::disconnected, &boucle, fermeture);
    connect(socket, &QAbstractSocket::errorOccurred, &boucle,
            [&](QAbstractSocket::SocketError code) {
                if (code == QAbstractSocket::RemoteHostClosedError)
                    fermeture(); // the normal end of an HTTP/1.0 body
                else
                    terminer(messageSocket(*socket, *dest));
            });
    QTimer minuteur;
    minuteur.setSingleShot(true);
    connect(&minuteur, &QTimer::timeout, &boucle, [&] {
        terminer(QStringLiteral("Le serveur « %1 » n'a pas répondu à temps.").arg(dest->hote));
    });
    minuteur.start(int(qMax<qint64>(0, finMs - QDeadlineTimer::current().deadline())));

    if (dest->chiffre)
        static_cast<QSslSocket*>(socket)->connectToHostEncrypted(dest->hote, dest->port);
    else
        socket->connectToHost(dest->hote, dest->port);
    if (!fini)
        boucle.exec();

    socket->disconnect();
    socket->abort();
    if (!erreur.isEmpty())
        return {false, e.enTete.statut, erreur};
    return {true, e.enTete.statut, {}};
}

} // namespace zintara::http
