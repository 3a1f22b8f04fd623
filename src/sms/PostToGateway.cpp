/*
 * Sends one POST over a plain or TLS socket and waits for the complete answer, while the caller
 * simply sees a blocking call. PostToGateway checks the URL, writes what gatewayRequest built and
 * runs a local event loop. Socket signals feed the arriving bytes to an AnswerReader, which finds
 * the end of the answer. The first outcome, whether success, error or time-out, ends the loop, and
 * each failure comes back as the same text "error".
 */
#include "sms/PostToGateway.h"

#include <zlib.h>

#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "common/Busy.h"

namespace sms {

namespace {

// GatewayAnswer::read compares with this exact text, so the two must stay equal.
const QByteArray kError = QByteArrayLiteral("error");
// An answer of the gateway is a short XML document; anything far larger is not one.
constexpr qsizetype kMaxAnswer = 1 << 20;

// QUrl gives an IPv6 host without brackets, which the header needs to tell address from port:
// "::1" with port 8080 becomes "[::1]:8080". The port is added only when the URL names one.
QByteArray hostHeader(const QUrl& u) {
    QByteArray host = u.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    if (u.port() != -1) host += ':' + QByteArray::number(u.port());
    return host;
}

QByteArray pathOf(const QUrl& u) {
    QByteArray path = u.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty()) path = "/";
    if (u.hasQuery()) path += '?' + u.query(QUrl::FullyEncoded).toLatin1();
    return path;
}

bool gunzip(const QByteArray& in, QByteArray& out) {
    z_stream s{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK) return false;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<uInt>(in.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(chunk);
        s.avail_out = sizeof chunk;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - s.avail_out));
        // Checked after each chunk of output, since a small compressed body can expand far beyond
        // the limit.
        if (out.size() > kMaxAnswer)
            rc = Z_MEM_ERROR;
        else if (rc == Z_OK && s.avail_in == 0 && s.avail_out != 0)
            rc = Z_BUF_ERROR;  // input ended early
    }
    inflateEnd(&s);
    // True only when the gzip stream reached its proper end; otherwise out may hold a partial text
    // and must not be used.
    return rc == Z_STREAM_END;
}

// Reads an HTTP answer as its bytes arrive: the head, then the body framed by
// Content-Length, by chunks, or by the end of the connection.
class AnswerReader {
public:
    enum class State { More, Done, Bad };

    // Bytes may be split anywhere: what cannot be used yet stays in buf_ for the next call. Head
    // and body may also arrive together, so the body is tried as soon as the head is read.
    State feed(const QByteArray& bytes) {
        buf_ += bytes;
        if (buf_.size() > kMaxAnswer + 65536) return state_ = State::Bad;
        if (!headRead_ && !readHead()) return state_;
        if (state_ == State::More) readBody();
        return state_;
    }

    // The peer closed the connection.
    State closed() {
        if (state_ != State::More) return state_;
        // A close is a valid end only when the head gave neither a length nor chunks; in those
        // cases it means that part of the body is absent.
        if (headRead_ && framing_ == Framing::Close) {
            body_ = buf_;
            state_ = State::Done;
        } else {
            state_ = State::Bad;  // cut short
        }
        return state_;
    }

    QByteArray result() const {
        if (state_ != State::Done || status_ < 200 || status_ > 299) return kError;
        if (!gzip_) return body_;
        QByteArray plain;
        return gunzip(body_, plain) ? plain : kError;
    }

private:
    enum class Framing { Length, Chunked, Close };

    // False means either that the head is still incomplete or that it is bad; state_ tells which.
    bool readHead() {
        const qsizetype end = buf_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (buf_.size() > 65536) state_ = State::Bad;
            return false;
        }
        const QList<QByteArray> lines = buf_.left(end).split('\n');
        // After this buf_ holds body bytes only, which readBody and readChunks rely on.
        buf_.remove(0, end + 4);
        headRead_ = true;
        // "HTTP/1.1 200 OK" gives 200. value() returns an empty array for an absent part, so a
        // short line fails the check below instead of reading past the list.
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        bool ok = false;
        status_ = statusLine.value(1).toInt(&ok);
        if (!statusLine.value(0).startsWith("HTTP/") || !ok) {
            state_ = State::Bad;
            return false;
        }
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed().toLower();
            // Chunked wins in either order: it replaces an earlier Content-Length, and a later one
            // is ignored.
            if (name == "transfer-encoding" && value.contains("chunked")) {
                framing_ = Framing::Chunked;
            } else if (name == "content-length" && framing_ != Framing::Chunked) {
                length_ = value.toLongLong(&ok);
                if (!ok || length_ < 0 || length_ > kMaxAnswer) {
                    state_ = State::Bad;
                    return false;
                }
                framing_ = Framing::Length;
            } else if (name == "content-encoding") {
                // The request offers gzip alone; another coding could not be decoded, so it ends
                // the reading.
                if (value == "gzip" || value == "x-gzip")
                    gzip_ = true;
                else if (value != "identity") {
                    state_ = State::Bad;
                    return false;
                }
            }
        }
        // Answers that never carry a body.
        if ((status_ >= 100 && status_ < 200) || status_ == 204 || status_ == 304) {
            framing_ = Framing::Length;
            length_ = 0;
        }
        return true;
    }

    void readBody() {
        if (framing_ == Framing::Length) {
            // Bytes beyond the stated length are ignored.
            if (buf_.size() >= length_) {
                body_ = buf_.left(length_);
                state_ = State::Done;
            }
        } else if (framing_ == Framing::Chunked) {
            readChunks();
        } else if (buf_.size() > kMaxAnswer) {
            state_ = State::Bad;
        }
    }

    // Takes whole chunks from buf_ and returns when one is incomplete, leaving it untouched to be
    // parsed again later. For "5\r\nhello\r\n" eol is 1 and size is 5, so 1 + 2 + 5 + 2 = 10 bytes
    // must be present.
    void readChunks() {
        for (;;) {
            if (trailers_) {
                // Trailer lines up to an empty one end the answer.
                const qsizetype eol = buf_.indexOf("\r\n");
                if (eol < 0) return;
                buf_.remove(0, eol + 2);
                if (eol == 0) {
                    state_ = State::Done;
                    return;
                }
                continue;
            }
            const qsizetype eol = buf_.indexOf("\r\n");
            if (eol < 0) {
                if (buf_.size() > 1024) state_ = State::Bad;
                return;
            }
            QByteArray sizeText = buf_.left(eol);
            // Anything after ";" is a chunk extension and is not part of the number.
            if (const qsizetype semi = sizeText.indexOf(';'); semi >= 0) sizeText.truncate(semi);
            bool ok = false;
            // Chunk sizes are hexadecimal: "1a" is 26.
            const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0 || body_.size() + size > kMaxAnswer) {
                state_ = State::Bad;
                return;
            }
            // The zero chunk ends the data but not the answer. For "0\r\n\r\n" the first three
            // bytes go here, and the empty line left over ends the trailers.
            if (size == 0) {
                buf_.remove(0, eol + 2);
                trailers_ = true;
                continue;
            }
            if (buf_.size() < eol + 2 + size + 2) return;
            if (buf_.mid(eol + 2 + size, 2) != "\r\n") {
                state_ = State::Bad;
                return;
            }
            body_ += buf_.mid(eol + 2, size);
            buf_.remove(0, eol + 2 + size + 2);
        }
    }

    QByteArray buf_;
    QByteArray body_;
    State state_ = State::More;
    bool headRead_ = false;
    bool trailers_ = false;
    bool gzip_ = false;
    int status_ = 0;
    // Stays in force when the head names no framing: the body then runs until the connection
    // closes.
    Framing framing_ = Framing::Close;
    qint64 length_ = 0;
};

}  // namespace

QByteArray gatewayRequest(const QString& url, const QByteArray& body) {
    const QUrl u(url);
    QByteArray r = "POST " + pathOf(u) + " HTTP/1.0\r\n";
    r += "Host: " + hostHeader(u) + "\r\n";
    r += "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n";
    r += "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n";
    r += "Accept-Encoding: gzip\r\n";
    r += "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1\r\n";
    r += "Connection: keep-alive\r\n";
    r += "Content-Type: application/x-www-form-urlencoded\r\n";
    // Counts the bytes of the converted body, not its characters; in GBK a Chinese character
    // counts as two.
    r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r += "\r\n";
    r += body;
    return r;
}

QByteArray PostToGateway(const QString& url, const QByteArray& body, int timeoutMs) {
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    const bool tls = scheme == QStringLiteral("https");
    if ((!tls && scheme != QStringLiteral("http")) || u.host().isEmpty()) return kError;
    if (tls && !QSslSocket::supportsSsl()) return kError;

    const common::BusyScope busy(QStringLiteral("正在连接短信平台，请稍候……"));
    const QByteArray request = gatewayRequest(url, body);
    std::unique_ptr<QTcpSocket> socket = tls ? std::make_unique<QSslSocket>() : std::make_unique<QTcpSocket>();
    AnswerReader reader;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    bool failed = false;
    // Only the first outcome counts. Later signals find finished set and change nothing.
    auto stop = [&](bool failure) {
        if (finished) return;
        finished = true;
        failed = failure;
        timer.stop();
        loop.quit();
    };
    auto take = [&] {
        if (finished) return;
        const AnswerReader::State s = reader.feed(socket->readAll());
        if (s != AnswerReader::State::More)
            stop(s == AnswerReader::State::Bad);
        else
            timer.start(timeoutMs);
    };
    auto send = [&] {
        timer.start(timeoutMs);
        socket->write(request);
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { stop(true); });
    QObject::connect(socket.get(), &QIODevice::readyRead, &loop, take);
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (finished) return;
        // The peer closing can be the normal end of an answer, so the remaining bytes are read
        // before closed() decides.
        if (e == QAbstractSocket::RemoteHostClosedError) {
            take();
            if (!finished) stop(reader.closed() != AnswerReader::State::Done);
        } else {
            stop(true);
        }
    });
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, [&] {
        take();
        if (!finished) stop(reader.closed() != AnswerReader::State::Done);
    });
    if (tls) {
        auto* ssl = static_cast<QSslSocket*>(socket.get());
        // The request waits for encrypted, not connected, so nothing is written before the
        // handshake is complete.
        QObject::connect(ssl, &QSslSocket::encrypted, &loop, send);
        // Certificate errors are never ignored: the handshake fails and errorOccurred ends the wait.
        ssl->connectToHostEncrypted(u.host(), static_cast<quint16>(u.port(443)));
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, send);
        socket->connectToHost(u.host(), static_cast<quint16>(u.port(80)));
    }
    timer.start(timeoutMs);
    // A connection attempt may fail before the loop runs, and a quit() sent then has no effect;
    // without this check the call would wait for the timer.
    if (!finished) loop.exec();
    // Handlers are cut off first, because abort() can emit disconnected and would call them again.
    socket->disconnect(&loop);
    socket->abort();
    // failed covers transport and framing; result() still turns a status outside 200 to 299 or a
    // damaged gzip body into "error".
    return failed ? kError : reader.result();
}

}  // namespace sms
