// SMS rules: the GBK request bodies for the gateway.
#pragma once
#include <QByteArray>
#include <QString>

namespace sms {

// A request body for the gateway, in GBK, or the reason it cannot be sent.
struct GatewayBody {
    QByteArray bytes;
    QString refusal;  // non-empty: nothing may be sent
    bool ok() const { return refusal.isEmpty(); }

    // "action=overage&userid=""&account=...&password=...&" + CR LF
    static GatewayBody overage(const QString& account, const QString& password);
    // "action=send&userid=""&account=...&password=...&mobile=...&content=...&" + CR LF;
    // the numbers one per line.
    static GatewayBody send(const QString& account, const QString& password, const QString& numbers, const QString& content);

    // A value as it goes into the body: "%", "&", "=" and "+" escaped (so a
    // value can never add a field), every line break as CR LF, the rest as typed.
    static QString formValue(const QString& value);
    // The text in GBK; a character GBK cannot hold is refused with a message
    // naming it, never dropped or replaced.
    static GatewayBody gbk(const QString& text);
};

}  // namespace sms
