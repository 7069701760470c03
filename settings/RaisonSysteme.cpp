#include "RaisonSysteme.h"

#include <QIODevice>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace zintara {

namespace {

struct Raison {
    int erreur;
    const char* texte;
};

const Raison raisons[] = {
    {ENOENT, "fichier introuvable"},
    {EACCES, "accès refusé"},
    {EPERM, "accès refusé"},
    {EISDIR, "c'est un dossier"},
    {ENOTDIR, "un élément du chemin n'est pas un dossier"},
    {ENOSPC, "plus de place sur le disque"},
#ifdef EDQUOT
    {EDQUOT, "plus de place sur le disque"},
#endif
    {EFBIG, "fichier trop grand pour ce support"},
    {EROFS, "support en lecture seule"},
    {ENAMETOOLONG, "nom trop long"},
    {ELOOP, "trop de liens symboliques (ils forment peut-être une boucle)"},
    {EINTR, "interrompu"}, // Ctrl-C while a FIFO waited for its reader
    {EIO, "erreur d'entrée-sortie du support (disque abîmé ou retiré ?)"},
    {EPIPE, "le lecteur s'est arrêté avant la fin"},
    {ENXIO, "périphérique absent, ou tube sans lecteur"},
    {ENODEV, "périphérique absent"},
    {EBUSY, "fichier occupé"},
    {ETXTBSY, "fichier occupé"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts"},
    {ENOMEM, "mémoire insuffisante"},
};

} // namespace

QString raisonSysteme(int erreur)
{
    for (const Raison& r : raisons)
        if (r.erreur == erreur)
            return QString::fromUtf8(r.texte);
    return QStringLiteral("erreur du système n° %1 (%2)").arg(erreur).arg(QString::fromLocal8Bit(std::strerror(erreur)));
}

QString raisonAppareil(const QIODevice& appareil)
{
    const QString texte = appareil.errorString();
    for (const Raison& r : raisons)
        if (texte == qt_error_string(r.erreur))
            return QString::fromUtf8(r.texte);
    return texte;
}

} // namespace zintara
