#pragma once
// The pure pieces of the HTTP/1.0 client: no socket, no event loop, so that
// every byte the program puts on the wire and every rule it applies to an
// answer can be checked on canned data.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace zintara::http {

// An address split the way the client uses it. "user:pass@" is optional, so
// is the port (80, or 443 for "https") and the path ("/").
struct Adresse {
    QString schema = QStringLiteral("http"); // always lower case
    bool aUtilisateur = false;               // an "@" ended a user information
    QString utilisateur;
    QString motDePasse;
    QString hote; // without brackets for an IPv6 literal
    std::uint16_t port = 80;
    bool portExplicite = false; // the address names its port
    QString chemin = QStringLiteral("/");

    bool https() const { return schema == QLatin1String("https"); }
};

// Splits `texte`: scheme (default "http"), user information, host, port,
// path. Empty when there is no host, the port is not a number from 1 to
// 65535, or a control character (C0 or DEL) lies inside the address, since it
// would end up in the request; `erreur` then says why, in French.
std::optional<Adresse> analyserAdresse(const QString& texte, QString* erreur = nullptr);

// The address without its user information, for messages: a password never
// reaches the screen.
QString adresseAffichable(const Adresse& a);

// Proxy settings as the settings file holds them. An empty `proxy` means a
// direct connection; it may be a host, host:port or a full address, and
// `port` is used when it names none.
struct ReglagesProxy {
    QString proxy;
    QString port = QStringLiteral("80");
    QString utilisateur; // empty: no proxy authentication
    QString motDePasse;

    bool actif() const { return !proxy.trimmed().isEmpty(); }
};

// Where the socket goes: the address's host or the proxy.
struct Destination {
    QString hote;
    std::uint16_t port = 80;
    bool chiffre = false; // TLS to the destination itself
};

// Empty when the proxy setting cannot be read (bad host or port); `erreur`
// then says why.
std::optional<Destination> destination(const Adresse& a, const ReglagesProxy& p,
                                       QString* erreur = nullptr);

// The whole request: request line, Accept, User-Agent, Host, then
// Authorization when the address carries a user, Proxy-Authorization when a
// proxy with a user name is set; every line ends with CR LF and an empty line
// ends the request. Through a proxy the request target is the absolute
// address (the port only when the address names one). A space or a control
// character in the path or host (possible only in an Adresse not made by
// analyserAdresse) is sent as %XX, so no line can be split or added.
QByteArray construireRequete(const Adresse& a, const ReglagesProxy& p);

// What the client needs of a response head.
struct EnTeteReponse {
    int statut = 0;        // the three digits of the status line
    bool statutLu = false; // the first line is "HTTP/1.0 nnn" or "HTTP/1.1 nnn"
    std::optional<QByteArray> location;
    std::optional<qint64> longueur; // "content-length"
    bool enMorceaux = false;        // "transfer-encoding: chunked"
    // Not empty when the head must be refused, in French: a control
    // character other than HT inside a line (a lone CR, NUL, ...) could
    // otherwise be carried into the next request; "content-length" values
    // that differ, are negative or are not numbers, or a transfer coding
    // other than chunked, leave the document's bytes to a guess.
    QString refus;
};

// Size of the head including the empty line that ends it (CR LF CR LF, or a
// bare LF LF), or -1 while it is incomplete.
qsizetype finEnTete(const QByteArray& recu);

// Reads a head (status line and header lines). Header names compare without
// letter case; the first "location" is kept; every "content-length" element
// must give the same length. Lines end at LF, one CR before it is dropped;
// any other control character but HT sets `refus`.
EnTeteReponse analyserEnTete(const QByteArray& enTete);

// Undoes the chunked transfer coding of a body as its bytes arrive: each
// chunk is a size in hexadecimal on its own line (an extension after ";" is
// ignored), its bytes and a line end; a chunk of size 0 and the trailer lines
// up to an empty one end the body. Lines end at LF, one CR before it is
// dropped. A size that is not hexadecimal, a chunk not followed by its line
// end, or a size or trailer line that never ends stops the decoding with
// an error.
class DecodeurMorceaux {
  public:
    // The document bytes that `octets` completes. Nothing is taken once the
    // body has ended or an error was found.
    QByteArray ajouter(QByteArrayView octets);
    bool fini() const { return m_etat == Etat::Fini; }
    // In French; empty while no error was found.
    const QString& erreur() const { return m_erreur; }

  private:
    enum class Etat { Taille, Donnees, FinDonnees, Suite, Fini, Erreur };
    void lireLigne(const QByteArray& ligne);
    void echouer(const QString& pourquoi);

    Etat m_etat = Etat::Taille;
    QByteArray m_ligne; // the line being read, without its end
    qint64 m_reste = 0; // bytes of the current chunk still to come
    qint64 m_suite = 0; // bytes of trailer lines read
    QString m_erreur;
};

// The address a "location" sends to: a value starting with "/" is a path on
// the same host (same scheme, port and user); a value with "://" is a full
// address; anything else is resolved against the current path's folder.
// A fragment ("#...") is dropped. A location holding a control character
// (HT included) is refused.
std::optional<Adresse> adresseRedirigee(const Adresse& courante, const QByteArray& location,
                                        QString* erreur = nullptr);

} // namespace zintara::http
