// The HTTP client's pure pieces. First byte even: the rest is an address
// typed in the settings; odd: the rest is what a server sends back, whose
// head is read, whose redirection, if any, is followed from a fixed address,
// and whose body, when chunked, is decoded. Every address that is accepted
// names a host and a port and gives a request framed as the protocol wants,
// with nothing but printable ASCII and %XX escapes, and no fragment; a
// redirection to a path stays on the same server. A head is accepted only
// with one readable length; a chunked body decodes the same whatever pieces
// it arrives in, and chunks made of any bytes decode back to exactly them.

#include "Harnais.h"

#include "ProtocoleHttp.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>

using namespace zintara::http;

namespace {

// True when a byte other than HT (if allowed) is a C0 control or DEL.
bool controle(char c, bool tabulation)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && !(tabulation && u == '\t')) || u == 0x7F;
}

// The lines of a request or head once its line ends (LF, or CR LF) are taken
// away: a byte left that is a control character would change what the next
// hop reads.
bool ligneSansControle(const QByteArray& texte, bool tabulation)
{
    for (QByteArray ligne : texte.split('\n')) {
        if (ligne.endsWith('\r'))
            ligne.chop(1);
        for (char c : ligne)
            if (controle(c, tabulation))
                return false;
    }
    return true;
}

bool hexa(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Printable ASCII without the space, and a "%" only as the start of %XX.
bool cibleSurLeFil(const QByteArray& cible)
{
    for (qsizetype i = 0; i < cible.size(); ++i) {
        const auto c = static_cast<unsigned char>(cible.at(i));
        if (c <= ' ' || c >= 0x7F || c == '#')
            return false;
        if (c == '%' && !(i + 2 < cible.size() && hexa(cible.at(i + 1)) && hexa(cible.at(i + 2))))
            return false;
    }
    return true;
}

// Every line of the request is printable ASCII; the request target and the
// Host value are escaped as above.
void verifierOctets(const QByteArray& r)
{
    QList<QByteArray> lignes = r.split('\n');
    for (QByteArray& l : lignes) {
        if (l.endsWith('\r'))
            l.chop(1);
        for (char c : l)
            VERIFIER(static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F);
    }
    const QByteArray& premiere = lignes.constFirst();
    VERIFIER(premiere.startsWith("GET ") && premiere.endsWith(" HTTP/1.0"));
    VERIFIER(cibleSurLeFil(premiere.mid(4, premiere.size() - 4 - 9)));
    for (const QByteArray& l : lignes)
        if (l.startsWith("Host: "))
            VERIFIER(cibleSurLeFil(l.mid(6)));
}

void verifierRequete(const Adresse& a)
{
    VERIFIER(!a.hote.isEmpty() && a.port != 0 && a.chemin.startsWith(QLatin1Char('/')));
    for (const ReglagesProxy& p : {ReglagesProxy{}, ReglagesProxy{QStringLiteral("mandataire:3128"), {}, {}, {}}}) {
        const QByteArray r = construireRequete(a, p);
        VERIFIER(r.startsWith("GET "));
        VERIFIER(r.endsWith("\r\n\r\n"));
        VERIFIER(r.contains("\r\nHost: "));
        // Nothing but CR LF pairs ends a line of what goes on the wire.
        VERIFIER(r.count('\n') == r.count("\r\n") && r.count('\r') == r.count("\r\n"));
        VERIFIER(ligneSansControle(r, false));
        verifierOctets(r);
        VERIFIER(destination(a, p).has_value());
    }
}

void adresse(const QByteArray& texte)
{
    QString erreur;
    const auto a = analyserAdresse(QString::fromUtf8(texte), &erreur);
    VERIFIER(a.has_value() == erreur.isEmpty());
    if (a)
        verifierRequete(*a);
}

QList<QByteArray> valeurs(const QByteArray& tete, const QByteArray& nom)
{
    QList<QByteArray> r;
    QList<QByteArray> lignes = tete.split('\n');
    lignes.removeFirst(); // the status line
    for (const QByteArray& ligne : lignes) {
        const qsizetype deuxPoints = ligne.indexOf(':');
        if (deuxPoints > 0 && ligne.left(deuxPoints).trimmed().toLower() == nom)
            for (const QByteArray& e : ligne.mid(deuxPoints + 1).split(','))
                r += e.trimmed();
    }
    return r;
}

// The head's framing: accepted, every length element is the one length kept
// and a transfer coding is chunked alone; refused without a control
// character, the framing headers are to blame.
void verifierCadrage(const QByteArray& tete, const EnTeteReponse& e)
{
    QByteArray sansCr = tete;
    sansCr.replace('\r', QByteArray());
    const QList<QByteArray> longueurs = valeurs(sansCr, "content-length");
    const QList<QByteArray> codages = valeurs(sansCr, "transfer-encoding");
    if (e.refus.isEmpty()) {
        VERIFIER(e.longueur.has_value() == !longueurs.isEmpty());
        // Digits only (leading zeros are digits too), all the same number.
        for (const QByteArray& l : longueurs) {
            VERIFIER(!l.isEmpty() && std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; }));
            VERIFIER(l.toLongLong() == *e.longueur);
        }
        VERIFIER(e.enMorceaux == !codages.isEmpty());
        VERIFIER(codages.size() <= 1);
    } else if (ligneSansControle(tete, true)) {
        VERIFIER(!longueurs.isEmpty() || !codages.isEmpty());
    }
}

// The body fed whole, then in pieces of a size the input chooses.
void verifierMorceaux(const QByteArray& corps)
{
    DecodeurMorceaux entier;
    const QByteArray document = entier.ajouter(corps);
    VERIFIER(document.size() <= corps.size());
    VERIFIER(!(entier.fini() && !entier.erreur().isEmpty()));
    const qsizetype pas = corps.isEmpty() ? 1 : 1 + static_cast<unsigned char>(corps.back()) % 7;
    DecodeurMorceaux parPieces;
    QByteArray recompose;
    for (qsizetype i = 0; i < corps.size(); i += pas)
        recompose += parPieces.ajouter(QByteArrayView(corps).sliced(i, qMin(pas, corps.size() - i)));
    VERIFIER(recompose == document);
    VERIFIER(parPieces.fini() == entier.fini() && parPieces.erreur() == entier.erreur());
}

// Any bytes cut into chunks (sizes from the bytes themselves, in either
// case of hexadecimal, with an extension now and then) read back exactly.
void allerRetourMorceaux(const QByteArray& octets)
{
    QByteArray code;
    for (qsizetype i = 0; i < octets.size();) {
        const qsizetype n = qMin<qsizetype>(1 + static_cast<unsigned char>(octets.at(i)), octets.size() - i);
        QByteArray taille = QByteArray::number(n, 16);
        if (n % 2)
            taille = taille.toUpper() + ";x=" + QByteArray::number(n);
        code += taille + (n % 3 ? "\r\n" : "\n") + octets.mid(i, n) + "\r\n";
        i += n;
    }
    code += "0\r\nX-Fin: oui\r\n\r\n";
    DecodeurMorceaux d;
    VERIFIER(d.ajouter(code) == octets);
    VERIFIER(d.fini() && d.erreur().isEmpty());
}

void reponse(const QByteArray& recu)
{
    const qsizetype fin = finEnTete(recu);
    VERIFIER(fin >= -1 && fin <= recu.size());
    if (fin < 0)
        return;
    VERIFIER(recu.at(fin - 1) == '\n');
    const QByteArray tete = recu.left(fin);
    const EnTeteReponse e = analyserEnTete(tete);
    // A head with a control character inside a line is refused, whatever
    // else it says.
    VERIFIER(ligneSansControle(tete, true) || !e.refus.isEmpty());
    VERIFIER(!e.statutLu || (e.statut >= 0 && e.statut <= 999));
    VERIFIER(!e.longueur || *e.longueur >= 0);
    verifierCadrage(tete, e);
    if (e.enMorceaux)
        verifierMorceaux(recu.mid(fin));
    allerRetourMorceaux(recu.mid(fin));
    if (!e.location)
        return;
    const auto courante = analyserAdresse(QStringLiteral("http://nom:secret@exemple.fr:8080/dossier/equipes.txt"));
    VERIFIER(courante.has_value());
    QString erreur;
    const auto suivante = adresseRedirigee(*courante, *e.location, &erreur);
    VERIFIER(suivante.has_value() == erreur.isEmpty());
    if (!suivante)
        return;
    verifierRequete(*suivante);
    const QByteArray loc = e.location->trimmed();
    if (!loc.contains("://") && !loc.startsWith("//"))
        VERIFIER(suivante->hote == courante->hote && suivante->port == courante->port &&
                 suivante->schema == courante->schema);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    if (taille == 0)
        return 0;
    const QByteArray reste(reinterpret_cast<const char*>(data + 1), qsizetype(taille - 1));
    if (data[0] % 2 == 0)
        adresse(reste);
    else
        reponse(reste);
    return 0;
}
