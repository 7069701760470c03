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
// default), and at most 5 redirections are followed.

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

#include "ProtocoleHttp.h"

namespace zintara::http {

struct ResultatGet {
    bool ok = false;
    int statut = 0; // of the final response; 0 when none was read
    QString erreur; // French, for a failed request; never shows a password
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

    bool occupe() const { return m_occupe; }

    // Fails when the address or the proxy cannot be read, the host is not
    // found, the connection cannot be made or is lost before the answer's
    // head, the answer is not HTTP, the final status is 400 or more, the
    // redirections or the time run out, or the body cannot be written. A
    // connection closed before any byte is an empty document; one closed in
    // the middle of the body leaves the part received as the document.
    ResultatGet get();

  private:
    struct Echange;
    ResultatGet echanger(const Adresse& a, qint64 finMs, Echange& e);

    QString m_adresse;
    ReglagesProxy m_proxy;
    QPointer<QIODevice> m_destination;
    int m_delaiMs = 30000;
    int m_redirectionsMax = 5;
    bool m_occupe = false;
};

} // namespace zintara::http
