#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace support {

// A small HTTP server on 127.0.0.1 in the test's own thread: records the
// exact bytes of every request and answers each from a queue of prepared
// replies (an XML answer with 200 when the queue is empty).
class GatewayServer : public QObject {
public:
    struct Reply {
        QByteArray bytes;       // written as they stand
        bool keepOpen = false;  // leave the connection open after writing
        bool hang = false;      // never answer, never close
    };

    GatewayServer();
    ~GatewayServer() override;

    QString url(const QString& path = QStringLiteral("/smsgbk.aspx")) const;
    quint16 port() const;

    void reply(const Reply& r) { replies_.push_back(r); }
    void reply(const QByteArray& bytes, bool keepOpen = false) { replies_.push_back({bytes, keepOpen, false}); }
    void answerXml(const QString& message, const QString& overage = QString(), bool keepOpen = false);

    // An answer with status 200, Content-Length and the body.
    static QByteArray ok(const QByteArray& body, const QByteArray& extraHeaders = {});
    // The gateway's document in UTF-8; overage left out when null.
    static QByteArray xml(const QString& message, const QString& overage = QString());
    static QByteArray gzip(const QByteArray& plain);
    static QByteArray toGbk(const QString& text);

    // Every request as received (the whole request: head and body).
    QList<QByteArray> requests;
    // The body of request i (after the blank line).
    QByteArray body(int i) const;
    // Called once for each complete request, before it is answered.
    std::function<void()> onRequest;

private:
    void serve(QTcpSocket* s);
    QTcpServer* server_;
    std::deque<Reply> replies_;
};

// The SMS login of this run, logged in to the server with account "hl001",
// password "pw9" and the given count, for the holder's lifetime; the record
// is back to its start-up state afterwards.
class SmsLoggedIn {
public:
    explicit SmsLoggedIn(const GatewayServer& server, const QString& remaining = QStringLiteral("10"));
    ~SmsLoggedIn();
};

}  // namespace support
