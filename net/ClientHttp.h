#pragma once
// A one-document HTTP/1.0 client: a synchronous GET whose body is written to
// a device as it arrives, directly or through a proxy.
//
// The caller's thread keeps processing its events while the client waits (a
// local event loop runs inside get()), so windows repaint, move and see their
// timers. Because of that the same client can be asked again from an event
// handler during a wait: such a second request is refused at once and the
// running one goes on undisturbed.
//
// Bounds: the whole wait, redirections included, is limited (30 s by
// default), at most 5 redirections are followed, an answer's head may not
// exceed 64 KiB, and the body may be capped (setTailleMaximale).

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "ProtocoleHttp.h"

namespace zintara::http {

struct ResultatGet {
    bool ok = false;
    int statut = 0;      // of the final response; 0 when none was read
    QString erreur;      // French, for a failed request; never shows a password
    bool annule = false; // ended by annuler()
};

class ClientHttp : public QObject {
    Q_OBJECT
  public:
    explicit ClientHttp(QObject* parent = nullptr);
    ~ClientHttp() override;

    void setAdresse(const QString& adresse) { m_adresse = adresse; }
    const QString& adresse() const { return m_adresse; }
    void setProxy(const ReglagesProxy& proxy) { m_proxy = proxy; }
    const ReglagesProxy& proxy() const { return m_proxy; }
    // Where the final response's body goes; not owned, open for writing.
    void setDestination(QIODevice* destination) { m_destination = destination; }
    void setDelaiMaximal(int millisecondes) { m_delaiMs = millisecondes; }
    void setRedirectionsMax(int n) { m_redirectionsMax = n; }
    // Largest body accepted, in bytes; 0 (the default) for no limit. A body
    // announced or found larger fails the request, reading stops, and no
    // more than this many bytes reach the destination.
    void setTailleMaximale(qint64 octets) { m_tailleMax = octets; }

    bool occupe() const { return m_occupe; }
    // Ends the running request at once (from an event handler during the
    // wait): get() then fails with `annule` set. Nothing when idle.
    void annuler();

    // Fails when the address or the proxy cannot be read, the host is not
    // found, the connection cannot be made or is lost before the answer's
    // head, the answer is not HTTP or carries a control character in its
    // head, the head gives no single readable length or a transfer coding
    // other than chunked, the final status is 400 or more, the redirections
    // or the time run out, the body is shorter than its announced length,
    // its chunks are malformed or stop before the last one, it is over the
    // size limit, it cannot be written, or annuler() is called. A chunked
    // body is written decoded. A connection closed before any byte is an
    // empty document; without an announced length, one closed in the middle
    // of the body leaves the part received as the document.
    ResultatGet get();

  private:
    struct Echange;
    ResultatGet echanger(const Adresse& a, qint64 finMs, Echange& e);

    QString m_adresse;
    ReglagesProxy m_proxy;
    QPointer<QIODevice> m_destination;
    int m_delaiMs = 30000;
    int m_redirectionsMax = 5;
    qint64 m_tailleMax = 0;
    bool m_occupe = false;
    bool m_annule = false;
    // Ends the exchange now waiting; set only during that wait.
    std::function<void()> m_arreter;
};

} // namespace zintara::http
