#include "ProtocoleHttp.h"

#include <QHostAddress>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "formats/Windows1252.h"

namespace zintara::http {

namespace {

// User names, passwords and paths are the settings file's text, sent as the
// code page bytes they were stored with.
QByteArray octets(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    const std::string w = versWindows1252(std::string_view(utf8.constData(), size_t(utf8.size())));
    return QByteArray(w.data(), qsizetype(w.size()));
}

QString depuisOctets(const QByteArray& b) {
    const std::string u = depuisWindows1252(std::string_view(b.constData(), size_t(b.size())));
    return QString::fromUtf8(u.data(), qsizetype(u.size()));
}

bool lirePort(const QString& texte, std::uint16_t& port) {
    bool ok = false;
    const uint n = texte.trimmed().toUInt(&ok);
    if (!ok || n < 1 || n > 65535)
        return false;
    port = std::uint16_t(n);
    return true;
}

bool estControle(uint c, bool tabulationPermise) {
    return (c < 0x20 && !(tabulationPermise && c == '\t')) || c == 0x7F;
}

// The code of the first control character (C0 or DEL) of `s`, or -1.
int premierControle(QStringView s) {
    for (QChar c : s)
        if (estControle(c.unicode(), false))
            return c.unicode();
    return -1;
}

int premierControle(const QByteArray& b, bool tabulationPermise) {
    for (char c : b)
        if (estControle(uchar(c), tabulationPermise))
            return uchar(c);
    return -1;
}

bool chiffreHexa(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Every byte outside printable ASCII, the space and a "%" that starts no
// %XX as %XX: what goes into the request line or the Host line can then
// never end it, start another, or reach a proxy that reads a byte of the
// C1 range (0x85) as a line break. A %XX already written is kept.
QByteArray pourLeFil(const QByteArray& b) {
    QByteArray r;
    r.reserve(b.size());
    for (qsizetype i = 0; i < b.size(); ++i) {
        const uchar c = uchar(b.at(i));
        const bool echappement =
            c == '%' && i + 2 < b.size() && chiffreHexa(b.at(i + 1)) && chiffreHexa(b.at(i + 2));
        if (c > ' ' && c < 0x7F && (c != '%' || echappement))
            r += char(c);
        else
            r += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
    }
    return r;
}

void dire(QString* erreur, const QString& message) {
    if (erreur)
        *erreur = message;
}

// A host as it is written inside an address or a Host line: its ASCII form.
// analyserAdresse lets only hosts that have one through; the bytes of a host
// set by hand that has none go out as %XX.
QByteArray hotePourAdresse(const QString& hote) {
    if (hote.contains(QLatin1Char(':'))) // an IPv6 literal
        return '[' + pourLeFil(hote.toUtf8()) + ']';
    const QByteArray ace = QUrl::toAce(hote);
    return pourLeFil(ace.isEmpty() ? hote.toUtf8() : ace);
}

// Whether `hote` can be named in a Host line: an IPv6 literal, or a name
// (an international one included) with an ASCII form.
bool hoteValide(const QString& hote) {
    if (hote.contains(QLatin1Char(':'))) {
        // Hexadecimal digits, ":" and "." only: QHostAddress would also take
        // blanks around the address (a NEL, 0x85, among them) and a zone
        // ("%eth0"), which means nothing to the server and would reach the
        // Host line.
        const bool chiffres = std::all_of(hote.begin(), hote.end(), [](QChar c) {
            return c.unicode() < 0x80 && (chiffreHexa(char(c.unicode())) || c == QLatin1Char(':') ||
                                          c == QLatin1Char('.'));
        });
        return chiffres && QHostAddress(hote).protocol() == QAbstractSocket::IPv6Protocol;
    }
    return !QUrl::toAce(hote).isEmpty();
}

// `s` fit for a message: what cannot be shown (a control character, an
// invisible one) as U+FFFD.
QString lisible(const QString& s) {
    QString r;
    for (const char32_t c : s.toUcs4())
        r += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QString(QChar(0xFFFD));
    return r;
}

// An address fit for a message: a password in its user information is
// replaced by "***", so that no error shown or logged gives it away.
QString sansMotDePasse(const QString& adresse) {
    const qsizetype schema = adresse.indexOf(QLatin1String("://"));
    const qsizetype debut = schema < 0 ? 0 : schema + 3;
    qsizetype fin = adresse.indexOf(QLatin1Char('/'), debut);
    if (fin < 0)
        fin = adresse.size();
    const qsizetype arobase = adresse.lastIndexOf(QLatin1Char('@'), fin - 1);
    if (arobase < debut)
        return adresse;
    const qsizetype deuxPoints = adresse.indexOf(QLatin1Char(':'), debut);
    if (deuxPoints < 0 || deuxPoints > arobase)
        return adresse;
    return adresse.left(deuxPoints + 1) + QLatin1String("***") + adresse.mid(arobase);
}

QByteArray base64(const QString& utilisateur, const QString& motDePasse) {
    return (octets(utilisateur) + ':' + octets(motDePasse)).toBase64();
}

// The comma-separated elements of a header value, blanks around them off.
QList<QByteArray> elements(const QByteArray& valeur) {
    QList<QByteArray> r;
    for (const QByteArray& e : valeur.split(','))
        r += e.trimmed();
    return r;
}

// The body's length from every "content-length" element: all the same
// number, written in digits only. Two different lengths, a negative or an
// unreadable one leave the end of the body to a guess that the next proxy
// may make otherwise: the answer is refused (the French reason returned).
QString lireLongueur(const QList<QByteArray>& valeurs, std::optional<qint64>& longueur) {
    for (const QByteArray& v : valeurs) {
        bool ok = !v.isEmpty() && v.size() <= 18 &&
                  std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
        const qint64 n = ok ? v.toLongLong(&ok) : -1;
        if (!ok)
            return QStringLiteral("La réponse du serveur annonce une longueur illisible "
                                  "(« %1 ») : elle est refusée.")
                .arg(lisible(QString::fromLatin1(v.left(40))));
        if (longueur && *longueur != n)
            return QStringLiteral("La réponse du serveur annonce deux longueurs différentes "
                                  "(%1 et %2 octets) : elle est refusée.")
                .arg(*longueur)
                .arg(n);
        longueur = n;
    }
    return {};
}

// Only the chunked transfer coding is read; any other would hand its coded
// bytes over as the document.
QString lireCodage(const QList<QByteArray>& codages, bool& enMorceaux) {
    if (codages.isEmpty())
        return {};
    if (codages.size() == 1 && codages.constFirst().toLower() == "chunked") {
        enMorceaux = true;
        return {};
    }
    return QStringLiteral("La réponse du serveur est envoyée sous un codage de transfert que le "
                          "programme ne lit pas (« %1 ») : elle est refusée.")
        .arg(lisible(QString::fromLatin1(codages.join(", ").left(60))));
}

} // namespace

std::optional<Adresse> analyserAdresse(const QString& texte, QString* erreur) {
    Adresse a;
    QString reste = texte.trimmed();
    // The address is not quoted: it may carry a password.
    if (const int c = premierControle(reste); c >= 0) {
        dire(erreur, QStringLiteral("L'adresse contient un caractère de contrôle (code %1) : "
                                    "elle est refusée.")
                         .arg(c));
        return std::nullopt;
    }
    const qsizetype sep = reste.indexOf(QLatin1String("://"));
    if (sep >= 0) {
        a.schema = reste.left(sep).toLower();
        reste = reste.mid(sep + 3);
        if (a.schema != QLatin1String("http") && a.schema != QLatin1String("https")) {
            dire(erreur,
                 QStringLiteral("Le protocole « %1 » n'est pas pris en charge.").arg(a.schema));
            return std::nullopt;
        }
    }
    if (a.https())
        a.port = 443;

    QString autorite = reste;
    const qsizetype barre = reste.indexOf(QLatin1Char('/'));
    if (barre >= 0) {
        autorite = reste.left(barre);
        a.chemin = reste.mid(barre);
    }
    // A fragment belongs to the reader of the page, never to the request.
    const qsizetype diese = a.chemin.indexOf(QLatin1Char('#'));
    if (diese >= 0)
        a.chemin.truncate(diese);
    if (a.chemin.isEmpty())
        a.chemin = QStringLiteral("/");

    // The last "@" ends the user information, so a password may hold one.
    const qsizetype arobase = autorite.lastIndexOf(QLatin1Char('@'));
    if (arobase >= 0) {
        const QString info = autorite.left(arobase);
        autorite = autorite.mid(arobase + 1);
        a.aUtilisateur = true;
        const qsizetype deuxPoints = info.indexOf(QLatin1Char(':'));
        a.utilisateur = deuxPoints >= 0 ? info.left(deuxPoints) : info;
        a.motDePasse = deuxPoints >= 0 ? info.mid(deuxPoints + 1) : QString();
    }

    QString port;
    bool portEcrit = false;
    if (autorite.startsWith(QLatin1Char('['))) {
        const qsizetype fin = autorite.indexOf(QLatin1Char(']'));
        if (fin < 0) {
            dire(erreur, QStringLiteral("L'adresse « %1 » est mal formée.").arg(autorite));
            return std::nullopt;
        }
        a.hote = autorite.mid(1, fin - 1);
        const QString apres = autorite.mid(fin + 1);
        if (apres.startsWith(QLatin1Char(':'))) {
            port = apres.mid(1);
            portEcrit = true;
        } else if (!apres.isEmpty()) {
            dire(erreur, QStringLiteral("L'adresse « %1 » est mal formée.").arg(autorite));
            return std::nullopt;
        }
    } else {
        const qsizetype deuxPoints = autorite.lastIndexOf(QLatin1Char(':'));
        a.hote = deuxPoints >= 0 ? autorite.left(deuxPoints) : autorite;
        if (deuxPoints >= 0) {
            port = autorite.mid(deuxPoints + 1);
            portEcrit = true;
        }
    }
    if (a.hote.isEmpty()) {
        dire(erreur,
             QStringLiteral("L'adresse « %1 » ne nomme aucun serveur.").arg(sansMotDePasse(texte.trimmed())));
        return std::nullopt;
    }
    if (!hoteValide(a.hote)) {
        dire(erreur, QStringLiteral("Le nom de serveur « %1 » de l'adresse n'est pas valide.")
                         .arg(lisible(a.hote)));
        return std::nullopt;
    }
    // "host:" names no port: the scheme's own applies.
    if (portEcrit && !port.isEmpty()) {
        if (!lirePort(port, a.port)) {
            dire(erreur, QStringLiteral("Le port « %1 » de l'adresse n'est pas valide.").arg(port));
            return std::nullopt;
        }
        a.portExplicite = true;
    }
    return a;
}

QString adresseAffichable(const Adresse& a) {
    QString s = a.schema + QLatin1String("://") + QString::fromLatin1(hotePourAdresse(a.hote));
    if (a.portExplicite)
        s += QLatin1Char(':') + QString::number(a.port);
    return s + a.chemin;
}

std::optional<Destination> destination(const Adresse& a, const ReglagesProxy& p, QString* erreur) {
    if (!p.actif())
        return Destination{a.hote, a.port, a.https()};
    QString pourquoi;
    const auto proxy = analyserAdresse(p.proxy, &pourquoi);
    if (!proxy) {
        dire(erreur, QStringLiteral("Le proxy « %1 » n'est pas valide : %2")
                         .arg(sansMotDePasse(p.proxy.trimmed()), pourquoi));
        return std::nullopt;
    }
    Destination d{proxy->hote, proxy->port, false};
    if (!proxy->portExplicite && !lirePort(p.port, d.port)) {
        dire(erreur, QStringLiteral("Le port du proxy « %1 » n'est pas valide.").arg(p.port));
        return std::nullopt;
    }
    return d;
}

QByteArray construireRequete(const Adresse& a, const ReglagesProxy& p) {
    QByteArray cible = pourLeFil(octets(a.chemin));
    if (p.actif()) {
        QByteArray absolue = a.schema.toLatin1() + "://" + hotePourAdresse(a.hote);
        if (a.portExplicite)
            absolue += ':' + QByteArray::number(a.port);
        cible = absolue + cible;
    }
    QByteArray r;
    r += "GET " + cible + " HTTP/1.0\r\n";
    r += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n";
    r += "User-Agent: Mozilla/3.0 (compatible)\r\n";
    r += "Host: " + hotePourAdresse(a.hote) + "\r\n";
    if (a.aUtilisateur && !a.utilisateur.isEmpty())
        r += "Authorization: Basic " + base64(a.utilisateur, a.motDePasse) + "\r\n";
    if (p.actif() && !p.utilisateur.isEmpty())
        r += "Proxy-Authorization: Basic " + base64(p.utilisateur, p.motDePasse) + "\r\n";
    r += "\r\n";
    return r;
}

qsizetype finEnTete(const QByteArray& recu) {
    qsizetype debut = 0;
    for (;;) {
        const qsizetype fin = recu.indexOf('\n', debut);
        if (fin < 0)
            return -1;
        const qsizetype longueur = fin - debut;
        if (debut > 0 && (longueur == 0 || (longueur == 1 && recu.at(debut) == '\r')))
            return fin + 1;
        debut = fin + 1;
    }
}

EnTeteReponse analyserEnTete(const QByteArray& enTete) {
    EnTeteReponse r;
    QList<QByteArray> lignes = enTete.split('\n');
    for (QByteArray& l : lignes)
        if (l.endsWith('\r'))
            l.chop(1);
    if (lignes.isEmpty())
        return r;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (const int c = premierControle(lignes.at(i), true); c >= 0) {
            r.refus = QStringLiteral("La réponse du serveur contient un caractère de contrôle "
                                     "(code %1) à la ligne %2 de son en-tête : elle est refusée.")
                          .arg(c)
                          .arg(i + 1);
            break;
        }
    }

    const QByteArray& premiere = lignes.constFirst();
    if (premiere.startsWith("HTTP/1.0") || premiere.startsWith("HTTP/1.1")) {
        const QByteArray code = premiere.mid(8).trimmed().left(3);
        if (code.size() == 3 &&
            std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            r.statut = code.toInt();
            r.statutLu = true;
        }
    }
    QList<QByteArray> longueurs, codages;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const QByteArray& l = lignes.at(i);
        const qsizetype deuxPoints = l.indexOf(':');
        if (deuxPoints <= 0)
            continue;
        const QByteArray nom = l.left(deuxPoints).trimmed().toLower();
        const QByteArray valeur = l.mid(deuxPoints + 1).trimmed();
        if (nom == "location" && !r.location)
            r.location = valeur;
        else if (nom == "content-length")
            longueurs += elements(valeur);
        else if (nom == "transfer-encoding")
            codages += elements(valeur);
    }
    if (r.refus.isEmpty())
        r.refus = lireLongueur(longueurs, r.longueur);
    if (r.refus.isEmpty())
        r.refus = lireCodage(codages, r.enMorceaux);
    return r;
}

namespace {

// A size or trailer line longer than this is no chunked body.
constexpr qsizetype LigneMorceauMax = 4096;
constexpr qint64 SuiteMax = 64 * 1024;

} // namespace

QByteArray DecodeurMorceaux::ajouter(QByteArrayView octets) {
    QByteArray document;
    qsizetype i = 0;
    while (i < octets.size() && m_etat != Etat::Fini && m_etat != Etat::Erreur) {
        if (m_etat == Etat::Donnees) {
            const qsizetype n = qsizetype(qMin<qint64>(m_reste, octets.size() - i));
            document += octets.sliced(i, n);
            i += n;
            m_reste -= n;
            if (m_reste == 0)
                m_etat = Etat::FinDonnees;
            continue;
        }
        const qsizetype fin = octets.indexOf('\n', i);
        const qsizetype bout = fin < 0 ? octets.size() : fin;
        m_ligne += octets.sliced(i, bout - i);
        i = fin < 0 ? octets.size() : fin + 1;
        if (m_ligne.size() > LigneMorceauMax) {
            echouer(QStringLiteral("une ligne de plus de %1 octets").arg(LigneMorceauMax));
            break;
        }
        if (fin >= 0) {
            QByteArray ligne = std::exchange(m_ligne, {});
            if (ligne.endsWith('\r'))
                ligne.chop(1);
            lireLigne(ligne);
        }
    }
    return document;
}

void DecodeurMorceaux::lireLigne(const QByteArray& ligne) {
    switch (m_etat) {
    case Etat::Taille: {
        const qsizetype extension = ligne.indexOf(';');
        const QByteArray taille = (extension < 0 ? ligne : ligne.left(extension)).trimmed();
        // 15 digits keep every size far from an overflow.
        if (taille.isEmpty() || taille.size() > 15 ||
            !std::all_of(taille.begin(), taille.end(), chiffreHexa)) {
            echouer(QStringLiteral("une taille de morceau illisible"));
            return;
        }
        m_reste = taille.toLongLong(nullptr, 16);
        m_etat = m_reste > 0 ? Etat::Donnees : Etat::Suite;
        return;
    }
    case Etat::FinDonnees:
        if (!ligne.isEmpty())
            echouer(QStringLiteral("un morceau plus long que sa taille"));
        else
            m_etat = Etat::Taille;
        return;
    case Etat::Suite:
        m_suite += ligne.size() + 1;
        if (ligne.isEmpty())
            m_etat = Etat::Fini;
        else if (m_suite > SuiteMax)
            echouer(QStringLiteral("des lignes de fin de plus de %1 octets").arg(SuiteMax));
        return;
    default:
        return;
    }
}

void DecodeurMorceaux::echouer(const QString& pourquoi) {
    m_etat = Etat::Erreur;
    m_erreur = QStringLiteral("Le document envoyé en morceaux par le serveur est mal formé (%1) : "
                              "il est refusé.")
                   .arg(pourquoi);
}

std::optional<Adresse> adresseRedirigee(const Adresse& courante, const QByteArray& location,
                                        QString* erreur) {
    const QByteArray brute = location.trimmed();
    if (const int c = premierControle(brute, false); c >= 0) {
        dire(erreur, QStringLiteral("Le serveur a renvoyé vers une adresse qui contient un "
                                    "caractère de contrôle (code %1) : elle est refusée.")
                         .arg(c));
        return std::nullopt;
    }
    QString loc = depuisOctets(brute);
    // As in a typed address, a fragment belongs to the reader of the page.
    if (const qsizetype diese = loc.indexOf(QLatin1Char('#')); diese >= 0)
        loc.truncate(diese);
    if (loc.isEmpty()) {
        dire(erreur, QStringLiteral("Le serveur a renvoyé vers une adresse vide."));
        return std::nullopt;
    }
    if (loc.startsWith(QLatin1String("//")))
        return analyserAdresse(courante.schema + QLatin1Char(':') + loc, erreur);
    if (loc.startsWith(QLatin1Char('/'))) {
        Adresse a = courante;
        a.chemin = loc;
        return a;
    }
    if (loc.contains(QLatin1String("://")))
        return analyserAdresse(loc, erreur);
    // A bare relative reference ("b.txt"): next to the current document.
    Adresse a = courante;
    a.chemin = courante.chemin.left(courante.chemin.lastIndexOf(QLatin1Char('/')) + 1) + loc;
    return a;
}

} // namespace zintara::http
