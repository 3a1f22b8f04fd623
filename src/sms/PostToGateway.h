// SMS rules: PostToGateway, the one operation that talks to the gateway.
#pragma once
#include <QByteArray>
#include <QString>

namespace sms {

// Connecting and waiting for the next piece of the answer each give up after this long.
inline constexpr int kGatewayTimeoutMs = 20000;

// The one request to the SMS gateway: POST of a form body (already in GBK)
// to the URL, written byte for byte on a socket of our own (TLS with
// certificate checks for https). Returns the whole answer body, decoded
// when it came gzip-compressed, or the text "error" on any failure: no
// connection, a time-out, a status that is not 2xx (redirects included, they
// are not followed), an answer cut short. The connection is closed after the
// answer. While it waits the program is busy (common::BusyScope).
QByteArray PostToGateway(const QString& url, const QByteArray& body, int timeoutMs = kGatewayTimeoutMs);

// The request as written on the socket, for the URL and body.
QByteArray gatewayRequest(const QString& url, const QByteArray& body);

}  // namespace sms
