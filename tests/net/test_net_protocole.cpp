// The bytes the client puts on the wire and the rules it applies to an
// answer's head, on canned data.

#include <gtest/gtest.h>

#include "ProtocoleHttp.h"

using namespace zintara::http;

namespace {

const QByteArray accept = "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n";
const QByteArray agent = "User-Agent: Mozilla/3.0 (compatible)\r\n";

ReglagesProxy proxy(const char* hote, const char* port = "80", const char* utilisateur = "",
                    const char* motDePasse = "") {
    return {QString::fromUtf8(hote), QString::fromUtf8(port), QString::fromUtf8(utilisateur),
            QString::fromUtf8(motDePasse)};
}

struct CasRequete {
    const char* nom;
    const char* adresse;
    ReglagesProxy proxy;
    QByteArray ligneRequete; // without CR LF
    QByteArray hote;         // value of the Host line
    QByteArray enPlus;       // the authorization lines, each with CR LF
    const char* connexion;   // host the socket goes to
    int port;
    bool chiffre = false;
};

class Requete : public testing::TestWithParam<CasRequete> {};

TEST_P(Requete, OctetsEtDestination) {
    const CasRequete& c = GetParam();
    const auto a = analyserAdresse(QString::fromUtf8(c.adresse));
    ASSERT_TRUE(a.has_value());
    const QByteArray attendu =
        c.ligneRequete + "\r\n" + accept + agent + "Host: " + c.hote + "\r\n" + c.enPlus + "\r\n";
    EXPECT_EQ(construireRequete(*a, c.proxy).toStdString(), attendu.toStdString());
    const auto d = destination(*a, c.proxy);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->hote.toStdString(), c.connexion);
    EXPECT_EQ(d->port, c.port);
    EXPECT_EQ(d->chiffre, c.chiffre);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Requete,
    testing::Values(
        CasRequete{"direct",
                   "http://zintara.example.org/lotofoot.txt",
                   {},
                   "GET /lotofoot.txt HTTP/1.0",
                   "zintara.example.org",
                   "",
                   "zintara.example.org",
                   80},
        CasRequete{"sans_schema_avec_port",
                   "zintara.example.org:8080/a/lotofoot.txt",
                   {},
                   "GET /a/lotofoot.txt HTTP/1.0",
                   "zintara.example.org",
                   "",
                   "zintara.example.org",
                   8080},
        CasRequete{"sans_chemin",
                   "http://zintara.example.org",
                   {},
                   "GET / HTTP/1.0",
                   "zintara.example.org",
                   "",
                   "zintara.example.org",
                   80},
        CasRequete{"https_port_443",
                   "https://zintara.example.org/lotofoot.txt",
                   {},
                   "GET /lotofoot.txt HTTP/1.0",
                   "zintara.example.org",
                   "",
                   "zintara.example.org",
                   443,
                   true},
        // ProxyPort absent from the settings: its default "80".
        CasRequete{"proxy_sans_port", "http://zintara.example.org/lotofoot.txt", proxy("cache.lan"),
                   "GET http://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "", "cache.lan", 80},
        CasRequete{"proxy_port_des_reglages", "http://zintara.example.org/lotofoot.txt",
                   proxy("cache.lan", "3128"),
                   "GET http://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "", "cache.lan", 3128},
        CasRequete{"proxy_port_ecrit_prime", "http://zintara.example.org/lotofoot.txt",
                   proxy("cache.lan:8081", "3128"),
                   "GET http://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "", "cache.lan", 8081},
        CasRequete{"proxy_adresse_complete", "http://zintara.example.org/lotofoot.txt",
                   proxy("http://cache.lan:8082/"),
                   "GET http://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "", "cache.lan", 8082},
        // Through a proxy the port appears only when the address names it;
        // the Host line never carries it.
        CasRequete{"proxy_adresse_avec_port", "http://zintara.example.org:8080/lotofoot.txt",
                   proxy("cache.lan"), "GET http://zintara.example.org:8080/lotofoot.txt HTTP/1.0",
                   "zintara.example.org", "", "cache.lan", 80},
        // An https address through a proxy is asked of the proxy in clear.
        CasRequete{"proxy_https", "https://zintara.example.org/lotofoot.txt", proxy("cache.lan"),
                   "GET https://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "", "cache.lan", 80},
        CasRequete{"proxy_avec_utilisateur", "http://zintara.example.org/lotofoot.txt",
                   proxy("cache.lan", "80", "jean", "secret"),
                   "GET http://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "Proxy-Authorization: Basic amVhbjpzZWNyZXQ=\r\n", "cache.lan", 80},
        CasRequete{"proxy_mot_de_passe_sans_utilisateur", "http://zintara.example.org/lotofoot.txt",
                   proxy("cache.lan", "80", "", "secret"),
                   "GET http://zintara.example.org/lotofoot.txt HTTP/1.0", "zintara.example.org",
                   "", "cache.lan", 80},
        // Proxy credentials without a proxy are not sent anywhere.
        CasRequete{"utilisateur_proxy_sans_proxy", "http://zintara.example.org/lotofoot.txt",
                   proxy("", "80", "jean", "secret"), "GET /lotofoot.txt HTTP/1.0",
                   "zintara.example.org", "", "zintara.example.org", 80},
        CasRequete{"adresse_avec_utilisateur",
                   "http://ana:pw@zintara.example.org/lotofoot.txt",
                   {},
                   "GET /lotofoot.txt HTTP/1.0",
                   "zintara.example.org",
                   "Authorization: Basic YW5hOnB3\r\n",
                   "zintara.example.org",
                   80},
        CasRequete{"utilisateur_sans_mot_de_passe",
                   "http://ana@zintara.example.org/x",
                   {},
                   "GET /x HTTP/1.0",
                   "zintara.example.org",
                   "Authorization: Basic YW5hOg==\r\n",
                   "zintara.example.org",
                   80},
        // The last "@" ends the user information; the password is sent as
        // the settings file's code page bytes ("é" is 0xE9).
        CasRequete{"mot_de_passe_arobase_accent",
                   "http://ana:p@é@zintara.example.org/x",
                   {},
                   "GET /x HTTP/1.0",
                   "zintara.example.org",
                   "Authorization: Basic " + QByteArray("ana:p@\xE9").toBase64() + "\r\n",
                   "zintara.example.org",
                   80},
        CasRequete{
            "les_deux_autorisations", "http://ana:pw@zintara.example.org/x",
            proxy("cache.lan:3128", "80", "jean", "secret"),
            "GET http://zintara.example.org/x HTTP/1.0", "zintara.example.org",
            "Authorization: Basic YW5hOnB3\r\nProxy-Authorization: Basic amVhbjpzZWNyZXQ=\r\n",
            "cache.lan", 3128},
        CasRequete{"ipv6", "http://[::1]:8080/x", {}, "GET /x HTTP/1.0", "[::1]", "", "::1", 8080},
        // Only printable ASCII goes on the wire: an international name as its
        // ASCII form, the path's other bytes (the settings' code page: "é" is
        // 0xE9, "…" is 0x85) and a "%" that starts no escape as %XX.
        CasRequete{"nom_international",
                   "http://été.example.org/é…%41%zz",
                   {},
                   "GET /%E9%85%41%25zz HTTP/1.0",
                   "xn--t-9fab.example.org",
                   "",
                   "été.example.org",
                   80},
        CasRequete{"nom_international_proxy", "http://été.example.org/a", proxy("cache.lan"),
                   "GET http://xn--t-9fab.example.org/a HTTP/1.0", "xn--t-9fab.example.org", "",
                   "cache.lan", 80}),
    [](const testing::TestParamInfo<CasRequete>& i) { return std::string(i.param.nom); });

TEST(Adresse, RefuseCeQuiNeSePeutJoindre) {
    for (const char* texte : {"", "http://", "ftp://zintara.example.org/x", "h:99999/x", "h:abc/x",
                              "http://ana:pw@/x", "http://[::1/x"}) {
        QString erreur;
        EXPECT_FALSE(analyserAdresse(QString::fromUtf8(texte), &erreur).has_value()) << texte;
        EXPECT_FALSE(erreur.isEmpty()) << texte;
    }
}

// A message about an address or a proxy never shows the password it holds.
TEST(Adresse, MessagesSansMotDePasse) {
    QString erreur;
    EXPECT_FALSE(analyserAdresse(QStringLiteral("http://ana:secret@/x"), &erreur).has_value());
    EXPECT_FALSE(erreur.contains(QStringLiteral("secret"))) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains(QStringLiteral("ana:***@"))) << erreur.toStdString();

    ReglagesProxy p;
    p.proxy = QStringLiteral("http://ana:secret@/");
    erreur.clear();
    EXPECT_FALSE(destination(*analyserAdresse(QStringLiteral("http://h/x")), p, &erreur).has_value());
    EXPECT_FALSE(erreur.contains(QStringLiteral("secret"))) << erreur.toStdString();
    EXPECT_FALSE(erreur.isEmpty());
}

// A control character inside an address would reach the request line or the
// Host line: the address is refused, whichever part holds it.
TEST(Adresse, CaracteresDeControleRefuses) {
    const QString cas[] = {
        QStringLiteral("http://h/lotofoot.txt\rX-Injecte: oui"),
        QStringLiteral("http://h/a\nHost: autre"),
        QStringLiteral("http://h") + QChar(0) + QStringLiteral("/x"),
        QStringLiteral("http://h\x1b/x"),
        QStringLiteral("http://h/a\tb"),
        QStringLiteral("http://h/a\x7f"),
        QStringLiteral("http://ana:p\rw@h/x"),
    };
    for (const QString& texte : cas) {
        QString erreur;
        EXPECT_FALSE(analyserAdresse(texte, &erreur).has_value()) << texte.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("contrôle"))) << erreur.toStdString();
        EXPECT_FALSE(erreur.contains(QStringLiteral("p\rw"))); // the password is never shown
    }
    // Blanks around the address are not part of it.
    EXPECT_TRUE(analyserAdresse(QStringLiteral(" http://h/x\r\n")).has_value());
}

// An Adresse filled by hand cannot split the request either: its path and
// host go out with spaces and control characters as %XX.
TEST(Requete, AucuneLigneAjoutee) {
    Adresse a;
    a.hote = QStringLiteral("h\r\nX-Injecte: oui");
    a.chemin = QStringLiteral("/a b\rX-Injecte: oui\n\x7f");
    const QByteArray r = construireRequete(a, {});
    EXPECT_EQ(r.count("\r\n"), 5) << r.toStdString();
    EXPECT_EQ(r.count('\r'), 5);
    EXPECT_EQ(r.count('\n'), 5);
    EXPECT_TRUE(r.startsWith("GET /a%20b%0DX-Injecte:%20oui%0A%7F HTTP/1.0\r\n"))
        << r.toStdString();
    EXPECT_TRUE(r.contains("\r\nHost: [h%0D%0AX-Injecte:%20oui]\r\n")) << r.toStdString();

    a.hote = QStringLiteral("h\u0085X");
    EXPECT_TRUE(construireRequete(a, {}).contains("\r\nHost: h%C2%85X\r\n"));
}

// A host with no ASCII form would go out as raw bytes: C1 controls (0x85 is
// a line break for some proxies), blanks, an IPv6 literal that is none.
TEST(Adresse, NomDeServeurInvalide) {
    const QString cas[] = {
        QStringLiteral("http://h\u0085X-Injecte: oui/x"),
        QStringLiteral("http://exemple\u0080.fr/x"),
        QStringLiteral("http://ex ample.fr/x"),
        QStringLiteral("http://exemple\u00a0fr/x"),
        QStringLiteral("http://[::1\u0085]/x"),
        QStringLiteral("http://[zz::1]/x"),
        QStringLiteral("http://[fe80::1%eth0]/x"),
        QStringLiteral("::%#:"),
    };
    for (const QString& texte : cas) {
        QString erreur;
        EXPECT_FALSE(analyserAdresse(texte, &erreur).has_value()) << texte.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("serveur"))) << erreur.toStdString();
        EXPECT_FALSE(erreur.contains(QChar(0x85))) << erreur.toStdString();
    }
}

TEST(Adresse, PortDuProxyIllisible) {
    const auto a = analyserAdresse(QStringLiteral("http://h/x"));
    QString erreur;
    EXPECT_FALSE(destination(*a, proxy("cache.lan", "quatre-vingts"), &erreur).has_value());
    EXPECT_TRUE(erreur.contains(QStringLiteral("quatre-vingts")));
}

TEST(Adresse, AffichageSansMotDePasse) {
    const auto a = analyserAdresse(QStringLiteral("http://ana:secret@h:81/x"));
    EXPECT_EQ(adresseAffichable(*a).toStdString(), "http://h:81/x");
}

struct CasEnTete {
    const char* nom;
    QByteArray octets;
    bool statutLu;
    int statut;
    std::optional<QByteArray> location;
    std::optional<qint64> longueur;
    bool refuse = false;
    bool enMorceaux = false;
};

class EnTete : public testing::TestWithParam<CasEnTete> {};

TEST_P(EnTete, Analyse) {
    const CasEnTete& c = GetParam();
    const EnTeteReponse t = analyserEnTete(c.octets);
    EXPECT_EQ(t.statutLu, c.statutLu);
    EXPECT_EQ(t.statut, c.statut);
    EXPECT_EQ(t.location, c.location);
    EXPECT_EQ(t.longueur, c.longueur);
    EXPECT_EQ(!t.refus.isEmpty(), c.refuse) << t.refus.toStdString();
    EXPECT_EQ(t.enMorceaux, c.enMorceaux);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EnTete,
    testing::Values(
        CasEnTete{"http10_200", "HTTP/1.0 200 OK\r\n\r\n", true, 200, {}, {}},
        CasEnTete{"http11_404", "HTTP/1.1 404 Not Found\r\nServer: x\r\n\r\n", true, 404, {}, {}},
        CasEnTete{"fins_de_ligne_lf", "HTTP/1.0 301 Moved\nLocation: /x\n\n", true, 301, "/x", {}},
        CasEnTete{"location_casse_quelconque",
                  "HTTP/1.0 302 Found\r\nLOCATION:  http://a/b \r\n\r\n",
                  true,
                  302,
                  "http://a/b",
                  {}},
        CasEnTete{"premiere_location_gardee",
                  "HTTP/1.0 302 F\r\nlocation: /1\r\nLocation: /2\r\n\r\n",
                  true,
                  302,
                  "/1",
                  {}},
        CasEnTete{
            "longueur_nulle", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", true, 200, {}, 0},
        CasEnTete{
            "longueur_casse", "HTTP/1.1 200 OK\r\ncontent-LENGTH:  12 \r\n\r\n", true, 200, {}, 12},
        // The end of the body must not be a guess: every length the same
        // number, in digits.
        CasEnTete{"longueur_illisible",
                  "HTTP/1.1 200 OK\r\nContent-Length: douze\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  true},
        CasEnTete{"longueur_negative",
                  "HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  true},
        CasEnTete{"longueur_signe_plus",
                  "HTTP/1.1 200 OK\r\nContent-Length: +3\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  true},
        CasEnTete{
            "longueur_vide", "HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", true, 200, {}, {}, true},
        CasEnTete{"longueur_immense",
                  "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  true},
        CasEnTete{"deux_longueurs",
                  "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 40\r\n\r\n",
                  true,
                  200,
                  {},
                  4,
                  true},
        CasEnTete{"liste_de_longueurs",
                  "HTTP/1.1 200 OK\r\nContent-Length: 4, 5\r\n\r\n",
                  true,
                  200,
                  {},
                  4,
                  true},
        CasEnTete{"meme_longueur_repetee",
                  "HTTP/1.1 200 OK\r\nContent-Length: 4, 4\r\ncontent-length: 4\r\n\r\n",
                  true,
                  200,
                  {},
                  4},
        CasEnTete{"en_morceaux",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  false,
                  true},
        CasEnTete{"codage_inconnu",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  true},
        CasEnTete{"codages_en_chaine",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: "
                  "chunked\r\n\r\n",
                  true,
                  200,
                  {},
                  {},
                  true},
        CasEnTete{"http2_inconnu", "HTTP/2 200\r\n\r\n", false, 0, {}, {}},
        CasEnTete{"pas_http", "ICY 200 OK\r\n\r\n", false, 0, {}, {}},
        CasEnTete{"statut_court", "HTTP/1.0 20 OK\r\n\r\n", false, 0, {}, {}}),
    [](const testing::TestParamInfo<CasEnTete>& i) { return std::string(i.param.nom); });

// Any control character but HT inside a line of the head refuses the whole
// answer; a CR before LF and tabs between words are ordinary.
TEST(EnTete, CaracteresDeControle) {
    const struct {
        const char* nom;
        QByteArray octets;
        bool refuse;
    } cas[] = {
        {"CR dans location",
         "HTTP/1.0 302 Found\r\nLocation: /lotofoot.txt\rX-Injecte: oui\r\n\r\n", true},
        {"NUL dans une valeur",
         QByteArray::fromRawData("HTTP/1.0 200 OK\r\nServer: a\0b\r\n\r\n", 32), true},
        {"ESC dans une valeur", "HTTP/1.0 200 OK\r\nServer: a\x1b[2Jb\r\n\r\n", true},
        {"DEL dans la ligne de statut", "HTTP/1.0 200 O\x7fK\r\n\r\n", true},
        {"CR double en fin de ligne", "HTTP/1.0 200 OK\r\nServer: a\r\r\n\r\n", true},
        {"tabulations", "HTTP/1.0 200 OK\r\nServer:\ta\tb\r\n\r\n", false},
        {"fins LF seules", "HTTP/1.0 200 OK\nServer: a\n\n", false},
    };
    for (const auto& c : cas) {
        const EnTeteReponse t = analyserEnTete(c.octets);
        EXPECT_EQ(!t.refus.isEmpty(), c.refuse) << c.nom;
        EXPECT_TRUE(t.statutLu) << c.nom;
    }
}

TEST(EnTete, FinDeLEnTete) {
    EXPECT_EQ(finEnTete("HTTP/1.0 200 OK\r\nA: b\r\n\r\ncorps"), 25);
    EXPECT_EQ(finEnTete("HTTP/1.0 200 OK\nA: b\n\ncorps"), 22);
    EXPECT_EQ(finEnTete("HTTP/1.0 200 OK\r\nA: b\r\n"), -1);
    EXPECT_EQ(finEnTete(""), -1);
}

// A chunked body, fed whole and one byte at a time: the same document, the
// same end, the same error.
TEST(Morceaux, Decodage) {
    const struct {
        const char* nom;
        QByteArray corps;
        QByteArray document;
        bool fini;
        bool erreur;
    } cas[] = {
        {"deux morceaux", "6\r\nNantes\r\n5;nom=valeur\r\n\nLens\r\n0\r\n\r\n", "Nantes\nLens",
         true, false},
        {"fins LF et taille en capitales", "A\nNantes\nLen\n0\n\n", "Nantes\nLen", true, false},
        {"lignes de fin", "3\r\nabc\r\n0\r\nX: 1\r\nY: 2\r\n\r\napres", "abc", true, false},
        {"blancs autour de la taille", " 3 \r\nabc\r\n0\r\n\r\n", "abc", true, false},
        {"coupe dans un morceau", "6\r\nNan", "Nan", false, false},
        {"coupe avant les lignes de fin", "3\r\nabc\r\n0\r\n", "abc", false, false},
        {"taille illisible", "Nantes\r\nLens\r\n", "", false, true},
        {"taille negative", "-1\r\nabc\r\n", "", false, true},
        {"taille vide", "\r\nabc\r\n", "", false, true},
        {"taille immense", "1000000000000000\r\nabc", "", false, true},
        {"morceau plus long que sa taille", "2\r\nabc\r\n0\r\n\r\n", "ab", false, true},
        {"ligne de taille sans fin", QByteArray(5000, '1'), "", false, true},
    };
    for (const auto& c : cas) {
        DecodeurMorceaux entier;
        EXPECT_EQ(entier.ajouter(c.corps).toStdString(), c.document.toStdString()) << c.nom;
        DecodeurMorceaux octetParOctet;
        QByteArray document;
        for (char o : c.corps)
            document += octetParOctet.ajouter(QByteArrayView(&o, 1));
        EXPECT_EQ(document.toStdString(), c.document.toStdString()) << c.nom;
        for (const DecodeurMorceaux* d : {&entier, &octetParOctet}) {
            EXPECT_EQ(d->fini(), c.fini) << c.nom;
            EXPECT_EQ(!d->erreur().isEmpty(), c.erreur) << c.nom;
        }
        // Once over, nothing more is taken.
        if (c.fini || c.erreur) {
            EXPECT_TRUE(entier.ajouter("1\r\nx\r\n").isEmpty()) << c.nom;
        }
    }
}

TEST(Redirection, RelativeEtAbsolue) {
    const auto courante = analyserAdresse(QStringLiteral("http://ana:pw@h:81/a/lotofoot.txt"));
    struct {
        const char* location;
        const char* attendue;
        bool utilisateur;
    } cas[] = {
        {"/x.txt", "http://h:81/x.txt", true}, // same host, port and user
        {"http://autre.org/y", "http://autre.org/y", false},
        {"https://autre.org:8443/z", "https://autre.org:8443/z", false},
        {"//cdn.org/w", "http://cdn.org/w", false},
        {"b.txt", "http://h:81/a/b.txt", true},
        // A fragment is dropped, whatever the form of the location.
        {"/x.txt#haut", "http://h:81/x.txt", true},
        {"b.txt?q=1#bas", "http://h:81/a/b.txt?q=1", true},
        {"http://autre.org/y#z", "http://autre.org/y", false},
        {"//cdn.org/w#v", "http://cdn.org/w", false},
    };
    for (const auto& c : cas) {
        const auto a = adresseRedirigee(*courante, c.location);
        ASSERT_TRUE(a.has_value()) << c.location;
        EXPECT_EQ(adresseAffichable(*a).toStdString(), c.attendue) << c.location;
        EXPECT_EQ(a->aUtilisateur, c.utilisateur) << c.location;
    }
    EXPECT_FALSE(adresseRedirigee(*courante, "  ").has_value());
    EXPECT_FALSE(adresseRedirigee(*courante, "#haut").has_value());
    // A location that would carry a control character into the next request.
    for (const QByteArray& location :
         {QByteArray("/lotofoot.txt\rX-Injecte: oui"), QByteArray("/a\nb"), QByteArray("/a\tb"),
          QByteArray("/a\0b", 4), QByteArray("http://h/\x7f"), QByteArray("b\x01.txt")}) {
        QString erreur;
        EXPECT_FALSE(adresseRedirigee(*courante, location, &erreur).has_value())
            << location.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("contrôle"))) << erreur.toStdString();
    }
}

} // namespace
