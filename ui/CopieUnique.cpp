#include "CopieUnique.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace zintara {

namespace {

constexpr int attenteMs = 3000;
const QByteArray accuse = "ok\n";

} // namespace

CopieUnique::CopieUnique(const QString& cle, const QString& dossier)
{
    QString d = dossier.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : dossier;
    if (d.isEmpty())
        d = QDir::tempPath();
    const QByteArray empreinte =
        QCryptographicHash::hash(cle.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString base = QDir(d).filePath(QStringLiteral("zintara-") + QString::fromLatin1(empreinte));
    m_nom = base + QStringLiteral(".socket");
    m_verrou = base + QStringLiteral(".lock");
}

CopieUnique::~CopieUnique() = default;

bool CopieUnique::demarrer(const QString& fichier)
{
    QLockFile verrou(m_verrou);
    // Held only while a start looks for the running copy or takes its place.
    const bool verrouille = verrou.tryLock(attenteMs);
    switch (transmettre(fichier)) {
    case Reponse::Prise:
        return false;
    case Reponse::Muette:
        return true;
    case Reponse::Aucune:
        break;
    }
    if (verrouille)
        ecouter();
    return true;
}

CopieUnique::Reponse CopieUnique::transmettre(const QString& fichier)
{
    QLocalSocket s;
    s.connectToServer(m_nom);
    if (!s.waitForConnected(attenteMs))
        return Reponse::Aucune;
    s.write(fichier.toUtf8() + '\n');
    if (!s.waitForBytesWritten(attenteMs))
        return Reponse::Muette;
    QByteArray recu;
    while (!recu.endsWith('\n') && s.waitForReadyRead(attenteMs))
        recu += s.readAll();
    return recu == accuse ? Reponse::Prise : Reponse::Muette;
}

bool CopieUnique::ecouter()
{
    m_serveur = new QLocalServer(this);
    m_serveur->setSocketOptions(QLocalServer::UserAccessOption);
    // Under the lock, a socket nobody answers on is one a crashed copy left.
    QLocalServer::removeServer(m_nom);
    if (!m_serveur->listen(m_nom)) {
        delete m_serveur;
        m_serveur = nullptr;
        return false;
    }
    connect(m_serveur, &QLocalServer::newConnection, this, &CopieUnique::servir);
    return true;
}

void CopieUnique::servir()
{
    while (QLocalSocket* s = m_serveur->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        auto lire = [this, s] {
            if (!s->canReadLine()) {
                if (s->bytesAvailable() > 65536)
                    s->abort(); // no file name is that long
                return;
            }
            const QString fichier = QString::fromUtf8(s->readLine()).chopped(1);
            s->write(accuse);
            s->flush();
            Q_EMIT demande(fichier);
        };
        connect(s, &QLocalSocket::readyRead, this, lire);
        lire(); // what arrived with the connection
    }
}

} // namespace zintara
