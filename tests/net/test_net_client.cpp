// The client against a local server that records the request bytes and gives
// canned answers.

#include <QBuffer>
#include <QTest>

#include "ClientHttp.h"
#include "ServeurEssai.h"

using namespace zintara::http;
using zintara::test::Reponse;
using zintara::test::ServeurEssai;

class TestClientHttp : public QObject {
    Q_OBJECT

  private:
    struct Essai {
        ServeurEssai serveur;
        QBuffer document;
        ClientHttp client;
        Essai() {
            document.open(QIODevice::WriteOnly);
            client.setDestination(&document);
            client.setDelaiMaximal(5000);
        }
        ResultatGet get(const QByteArray& chemin) {
            client.setAdresse(QString::fromLatin1(serveur.base() + chemin));
            return client.get();
        }
    };

    static QByteArray requete(const QByteArray& cible, const QByteArray& hote = "127.0.0.1") {
        return "GET " + cible +
               " HTTP/1.0\r\n"
               "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
               "User-Agent: Mozilla/3.0 (compatible)\r\n"
               "Host: " +
               hote + "\r\n\r\n";
    }

  private Q_SLOTS:
    void reponses_data();
    void reponses();
    void redirectionAbsolue();
    void tropDeRedirections();
    void parUnProxy();
    void connexionRefusee();
    void delaiDepasse();
    void secondeDemandeRefusee();
    void ecritureImpossible();
    void httpsSansRepliEnClair();
    void tailleMaximale_data();
    void tailleMaximale();
    void annulation();
};

void TestClientHttp::reponses_data() {
    QTest::addColumn<QList<Reponse>>("reponses");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("statut");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QList<QByteArray>>("cibles"); // request target of each connection

    const QByteArray corps = "Nantes\r\nLens\nMonaco";
    QTest::addRow("200 avec corps") << QList<Reponse>{Reponse::ok(corps)} << true << 200 << corps
                                    << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("404") << QList<Reponse>{Reponse::texte("HTTP/1.1 404 Not Found\r\n\r\nabsent")}
                         << false << 404 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("redirection puis 200")
        << QList<Reponse>{Reponse::texte(
                              "HTTP/1.0 302 Found\r\nLocation: /ailleurs/b.txt\r\n\r\nvu"),
                          Reponse::ok(corps)}
        << true << 200 << corps << QList<QByteArray>{"/lotofoot.txt", "/ailleurs/b.txt"};
    QTest::addRow("redirection vers un 404")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 301 Moved\r\nlocation: /b.txt\r\n\r\n"),
                          Reponse::texte("HTTP/1.0 404 Not Found\r\n\r\n")}
        << false << 404 << QByteArray() << QList<QByteArray>{"/lotofoot.txt", "/b.txt"};
    // An announced empty body ends the request: its location is not followed.
    QTest::addRow("longueur nulle et location")
        << QList<Reponse>{Reponse::texte(
               "HTTP/1.0 302 Found\r\nContent-Length: 0\r\nLocation: /b.txt\r\n\r\n")}
        << true << 302 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("fermeture sans reponse") << QList<Reponse>{Reponse::fermer()} << true << 0
                                            << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    // A body shorter than announced was cut: it is no document.
    QTest::addRow("fermeture avant la longueur annoncee")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nNan")}
        << false << 200 << QByteArray("Nan") << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("fermeture au milieu du corps sans longueur")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 200 OK\r\n\r\nNan")} << true << 200
        << QByteArray("Nan") << QList<QByteArray>{"/lotofoot.txt"};
    // A CR inside a location would start a header of the server's choice in
    // the next request: the answer is refused and nothing more is asked.
    QTest::addRow("CR dans la location")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 302 Found\r\nLocation: "
                                         "/lotofoot.txt\rX-Injecte: oui\r\n\r\n"),
                          Reponse::ok(corps)}
        << false << 302 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("NUL dans un en-tete")
        << QList<Reponse>{Reponse::texte(
               QByteArray("HTTP/1.0 200 OK\r\nServer: a\0b\r\n\r\nNantes", 38))}
        << false << 200 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("en-tete sans fin")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 200 OK\r\n" + QByteArray(70000, 'x'))} << false
        << 0 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("au-dela de la longueur annoncee")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nLensXXXX")}
        << true << 200 << QByteArray("Lens") << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("en-tete coupe")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 200 OK\r\nServer: x")} << true << 200
        << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    // The fragment of a location is the reader's, never the server's.
    QTest::addRow("redirection avec fragment")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 302 Found\r\nLocation: /b.txt#haut\r\n\r\n"),
                          Reponse::ok(corps)}
        << true << 200 << corps << QList<QByteArray>{"/lotofoot.txt", "/b.txt"};
    // A chunked body is decoded: its sizes and extensions are no team names.
    const QByteArray tete11 = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n";
    QTest::addRow("document en morceaux")
        << QList<Reponse>{Reponse::texte(tete11 +
                                         "Content-Length: 3\r\n\r\n8;x=1\r\nNantes\r\n\r\n"
                                         "B\nLens\nMonaco\r\n0\r\nExpires: 0\r\n\r\nreste")}
        << true << 200 << corps << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("morceaux coupes avant le dernier")
        << QList<Reponse>{Reponse::texte(tete11 + "\r\n8\r\nNantes\r\n\r\n")} << false << 200
        << QByteArray("Nantes\r\n") << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("taille de morceau illisible")
        << QList<Reponse>{Reponse::texte(tete11 + "\r\nNantes\r\nLens\r\n")} << false << 200
        << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("codage de transfert inconnu")
        << QList<Reponse>{Reponse::texte(
               "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n6\r\nNantes\r\n")}
        << false << 200 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    // Two lengths, or a negative one: where the body ends is a guess.
    QTest::addRow("deux longueurs differentes")
        << QList<Reponse>{Reponse::texte(
               "HTTP/1.0 200 OK\r\nContent-Length: 4\r\nContent-Length: 6\r\n\r\nNantes")}
        << false << 200 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("longueur negative")
        << QList<Reponse>{Reponse::texte("HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\nNantes")}
        << false << 200 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("deux fois la meme longueur")
        << QList<Reponse>{Reponse::texte(
               "HTTP/1.0 200 OK\r\nContent-Length: 4\r\ncontent-length: 4, 4\r\n\r\nLensXX")}
        << true << 200 << QByteArray("Lens") << QList<QByteArray>{"/lotofoot.txt"};
    QTest::addRow("pas du HTTP") << QList<Reponse>{Reponse::texte("bonjour\r\n\r\nNantes")} << false
                                 << 0 << QByteArray() << QList<QByteArray>{"/lotofoot.txt"};
}

void TestClientHttp::reponses() {
    QFETCH(QList<Reponse>, reponses);
    QFETCH(bool, ok);
    QFETCH(int, statut);
    QFETCH(QByteArray, document);
    QFETCH(QList<QByteArray>, cibles);

    Essai e;
    for (const Reponse& r : reponses)
        e.serveur.repondre(r);
    const ResultatGet r = e.get("/lotofoot.txt");
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.erreur.isEmpty(), ok);
    QCOMPARE(r.statut, statut);
    QCOMPARE(e.document.data(), document);
    QCOMPARE(e.serveur.requetes().size(), cibles.size());
    for (qsizetype i = 0; i < cibles.size(); ++i)
        QCOMPARE(e.serveur.requetes().at(i), requete(cibles.at(i)));
    QVERIFY(!e.client.occupe());
}

void TestClientHttp::redirectionAbsolue() {
    Essai e;
    ServeurEssai autre;
    autre.repondre(Reponse::ok("Lille"));
    e.serveur.repondre(
        Reponse::texte("HTTP/1.1 302 Found\r\nLocation: " + autre.base() + "/c.txt\r\n\r\n"));
    const ResultatGet r = e.get("/lotofoot.txt");
    QVERIFY2(r.ok, qPrintable(r.erreur));
    QCOMPARE(e.document.data(), QByteArray("Lille"));
    QCOMPARE(autre.requetes(), QList<QByteArray>{requete("/c.txt")});
}

void TestClientHttp::tropDeRedirections() {
    Essai e;
    e.serveur.toujours(Reponse::texte("HTTP/1.0 302 Found\r\nLocation: /encore\r\n\r\n"));
    const ResultatGet r = e.get("/lotofoot.txt");
    QVERIFY(!r.ok);
    QVERIFY(!r.erreur.isEmpty());
    QCOMPARE(e.serveur.requetes().size(), 6); // the request and 5 redirections
}

void TestClientHttp::parUnProxy() {
    // Proxy written without a port: ProxyPort applies. The proxy is asked for
    // the absolute address and given its credentials; the password never
    // shows in a message.
    Essai e;
    e.serveur.repondre(Reponse::ok("Brest"));
    e.client.setProxy({QStringLiteral("127.0.0.1"), QString::number(e.serveur.port()),
                       QStringLiteral("jean"), QStringLiteral("secret")});
    e.client.setAdresse(QStringLiteral("http://zintara.example.org/lotofoot.txt"));
    const ResultatGet r = e.client.get();
    QVERIFY2(r.ok, qPrintable(r.erreur));
    QCOMPARE(e.document.data(), QByteArray("Brest"));
    const QByteArray attendue =
        "GET http://zintara.example.org/lotofoot.txt HTTP/1.0\r\n"
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
        "User-Agent: Mozilla/3.0 (compatible)\r\n"
        "Host: zintara.example.org\r\n"
        "Proxy-Authorization: Basic amVhbjpzZWNyZXQ=\r\n\r\n";
    QCOMPARE(e.serveur.requetes(), QList<QByteArray>{attendue});

    // An unreachable proxy fails like an unreachable server.
    QTcpServer ferme;
    QVERIFY(ferme.listen(QHostAddress::LocalHost, 0));
    const quint16 port = ferme.serverPort();
    ferme.close();
    e.client.setProxy({QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("80"),
                       QStringLiteral("jean"), QStringLiteral("secret")});
    const ResultatGet echec = e.client.get();
    QVERIFY(!echec.ok);
    QVERIFY(!echec.erreur.contains(QStringLiteral("secret")));
}

void TestClientHttp::connexionRefusee() {
    QTcpServer ferme;
    QVERIFY(ferme.listen(QHostAddress::LocalHost, 0));
    const quint16 port = ferme.serverPort();
    ferme.close();
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    ClientHttp client;
    client.setDestination(&document);
    client.setAdresse(QStringLiteral("http://ana:secret@127.0.0.1:%1/lotofoot.txt").arg(port));
    const ResultatGet r = client.get();
    QVERIFY(!r.ok);
    QVERIFY2(r.erreur.contains(QString::number(port)), qPrintable(r.erreur));
    QVERIFY(!r.erreur.contains(QStringLiteral("secret")));
    QVERIFY(document.data().isEmpty());
}

void TestClientHttp::delaiDepasse() {
    Essai e;
    e.client.setDelaiMaximal(300);
    e.serveur.repondre(Reponse::silence());
    const ResultatGet r = e.get("/lotofoot.txt");
    QVERIFY(!r.ok);
    QVERIFY(!r.erreur.isEmpty());
}

void TestClientHttp::secondeDemandeRefusee() {
    // A second request asked while the first waits (here from a timer that
    // fires during the wait) is refused; the first one ends normally.
    Essai e;
    e.serveur.repondre(Reponse::texte("HTTP/1.0 200 OK\r\n\r\nReims", 300));
    ResultatGet seconde;
    bool demandee = false;
    QTimer::singleShot(50, &e.client, [&] {
        demandee = true;
        seconde = e.client.get();
    });
    const ResultatGet r = e.get("/lotofoot.txt");
    QVERIFY(demandee);
    QVERIFY(!seconde.ok);
    QVERIFY(!seconde.erreur.isEmpty());
    QVERIFY2(r.ok, qPrintable(r.erreur));
    QCOMPARE(e.document.data(), QByteArray("Reims"));
    QCOMPARE(e.serveur.requetes().size(), 1);
}

void TestClientHttp::ecritureImpossible() {
    Essai e;
    e.serveur.repondre(Reponse::ok("Metz"));
    QBuffer lectureSeule;
    lectureSeule.open(QIODevice::ReadOnly);
    e.client.setDestination(&lectureSeule);
    QVERIFY(!e.get("/lotofoot.txt").ok);
    e.client.setDestination(nullptr);
    QVERIFY(!e.get("/lotofoot.txt").ok);
}

// An https address never falls back to a clear exchange: a server that
// answers in clear fails the secure connection (or, without TLS support on
// the system, the request fails before connecting).
void TestClientHttp::httpsSansRepliEnClair() {
    QTcpServer serveur;
    QVERIFY(serveur.listen(QHostAddress::LocalHost, 0));
    connect(&serveur, &QTcpServer::newConnection, &serveur, [&] {
        QTcpSocket* s = serveur.nextPendingConnection();
        s->write("HTTP/1.0 200 OK\r\n\r\nNantes\n");
        s->disconnectFromHost();
    });
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    ClientHttp client;
    client.setDestination(&document);
    client.setDelaiMaximal(5000);
    client.setAdresse(
        QStringLiteral("https://127.0.0.1:%1/lotofoot.txt").arg(serveur.serverPort()));
    const ResultatGet r = client.get();
    QVERIFY(!r.ok);
    QVERIFY(!r.erreur.isEmpty());
    QVERIFY(document.data().isEmpty());
}

void TestClientHttp::tailleMaximale_data() {
    QTest::addColumn<Reponse>("reponse");
    QTest::addColumn<bool>("ok");
    QTest::addRow("juste la taille") << Reponse::ok(QByteArray(64, 'a')) << true;
    QTest::addRow("un octet de trop") << Reponse::ok(QByteArray(65, 'a')) << false;
    QTest::addRow("longueur annoncee trop grande")
        << Reponse::texte("HTTP/1.0 200 OK\r\nContent-Length: 1000000000\r\n\r\nab") << false;
    // A server that never stops: refused once past the limit, well before the
    // time limit, and the destination never holds more than the limit.
    QTest::addRow("flot sans fin") << Reponse::flot("HTTP/1.0 200 OK\r\n\r\n") << false;
}

void TestClientHttp::tailleMaximale() {
    QFETCH(Reponse, reponse);
    QFETCH(bool, ok);
    Essai e;
    e.client.setDelaiMaximal(20000);
    e.client.setTailleMaximale(64);
    e.serveur.repondre(reponse);
    const ResultatGet r = e.get("/lotofoot.txt");
    QCOMPARE(r.ok, ok);
    QVERIFY(e.document.data().size() <= 64);
    if (!ok)
        QVERIFY2(r.erreur.contains(QStringLiteral("dépasse 64 octets")), qPrintable(r.erreur));
}

// annuler() during a wait that would last ends the request at once.
void TestClientHttp::annulation() {
    Essai e;
    e.client.setDelaiMaximal(60000);
    e.serveur.repondre(Reponse::silence());
    QTimer::singleShot(50, &e.client, [&] { e.client.annuler(); });
    const ResultatGet r = e.get("/lotofoot.txt");
    QVERIFY(!r.ok);
    QVERIFY(r.annule);
    QVERIFY(!r.erreur.isEmpty());
    QVERIFY(!e.client.occupe());
    // The next request runs as usual.
    e.serveur.repondre(Reponse::ok("Caen"));
    const ResultatGet suivante = e.get("/lotofoot.txt");
    QVERIFY2(suivante.ok, qPrintable(suivante.erreur));
    QVERIFY(!suivante.annule);
}

QTEST_GUILESS_MAIN(TestClientHttp)
#include "test_net_client.moc"
