/*
 * Plays the SMS gateway on a loopback port inside the test's own event loop, which must keep
 * running while a client waits. Each accepted socket is wired to serve(), which gathers bytes
 * until a whole request is in, records it, calls onRequest and sends the next queued reply.
 * SmsLoggedIn points the program's global login record at this server and resets it at the end.
 */
#include "support/GatewayServer.h"

#include <zlib.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "sms/GatewayBody.h"
#include "sms/SmsLogin.h"

namespace support {

GatewayServer::GatewayServer() : server_(new QTcpServer(this)) {
    // Port 0 lets the system pick a free port, which port() then reports.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_->nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    });
}

GatewayServer::~GatewayServer() = default;

quint16 GatewayServer::port() const { return server_->serverPort(); }

QString GatewayServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(port()) + path;
}

void GatewayServer::answerXml(const QString& message, const QString& overage, bool keepOpen) {
    reply(ok(xml(message, overage)), keepOpen);
}

QByteArray GatewayServer::ok(const QByteArray& body, const QByteArray& extraHeaders) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n" + extraHeaders +
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray GatewayServer::xml(const QString& message, const QString& overage) {
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><returnsms><message>") + message +
                QStringLiteral("</message>");
    if (!overage.isNull()) x += QStringLiteral("<overage>") + overage + QStringLiteral("</overage>");
    return (x + QStringLiteral("<remark>x</remark></returnsms>")).toUtf8();
}

QByteArray GatewayServer::gzip(const QByteArray& plain) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // format.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the result can have, so one deflate call with Z_FINISH
    // completes it; the buffer is then cut to the bytes written.
    QByteArray out(static_cast<qsizetype>(deflateBound(&s, static_cast<uLong>(plain.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    s.avail_in = static_cast<uInt>(plain.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(static_cast<qsizetype>(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray GatewayServer::toGbk(const QString& text) { return sms::GatewayBody::gbk(text).bytes; }

QByteArray GatewayServer::body(int i) const {
    // value() gives an empty array for an index out of range, and the body is then empty too.
    const QByteArray& r = requests.value(i);
    const qsizetype at = r.indexOf("\r\n\r\n");
    return at < 0 ? QByteArray() : r.mid(at + 4);
}

void GatewayServer::serve(QTcpSocket* s) {
    // A request may arrive in several pieces, so the bytes so far are kept on the socket itself,
    // separate for each connection.
    QByteArray got = s->property("got").toByteArray() + s->readAll();
    s->setProperty("got", got);
    // "POST " is five bytes long; with fewer, the kind of request cannot be told yet.
    if (got.size() >= 5 && !got.startsWith("POST ")) {
        // Not HTTP (a TLS handshake): record it and hang up.
        requests.append(got);
        s->disconnectFromHost();
        return;
    }
    const qsizetype head = got.indexOf("\r\n\r\n");
    if (head < 0) return;
    qsizetype length = 0;
    // The name with its colon takes 15 characters, and trimming drops the carriage return left by
    // the split. Without this header the length stays 0.
    for (const QByteArray& line : got.left(head).split('\n'))
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    // With the blank line at offset 100 and a length of 20, the request is complete at 124 bytes.
    if (got.size() < head + 4 + length) return;
    // Emptied so that a connection left open can bring another request.
    s->setProperty("got", QByteArray());
    requests.append(got);
    // Runs before the reply is picked, so the callback can still queue one.
    if (onRequest) onRequest();
    Reply r;
    if (!replies_.empty()) {
        r = replies_.front();
        replies_.pop_front();
    } else {
        r.bytes = ok(xml(QStringLiteral("操作成功"), QStringLiteral("100")));
    }
    if (r.hang) return;
    s->write(r.bytes);
    s->flush();
    if (!r.keepOpen) s->disconnectFromHost();
}

SmsLoggedIn::SmsLoggedIn(const GatewayServer& server, const QString& remaining) {
    sms::SmsLogin& s = sms::smsLogin();
    // Starting from a fresh record leaves no values of an earlier login in the fields not set
    // below.
    s = sms::SmsLogin();
    s.state = QStringLiteral("已登录");
    s.account = QStringLiteral("hl001");
    s.password = QStringLiteral("pw9");
    s.remaining = remaining;
    s.url = server.url();
    s.sign = QStringLiteral("禾朗软件");
}

SmsLoggedIn::~SmsLoggedIn() { sms::smsLogin() = sms::SmsLogin(); }

}  // namespace support
