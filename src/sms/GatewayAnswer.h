// SMS rules: reading the gateway's XML answer.
#pragma once
#include <QByteArray>
#include <QString>

namespace sms {

// The gateway's answer: the root element's children "message" and "overage",
// read by name in the encoding the document declares; a missing one is empty.
struct GatewayAnswer {
    enum class Kind { Answered, NoConnection, Unreadable };
    Kind kind = Kind::NoConnection;
    QString message;
    QString overage;

    static GatewayAnswer read(const QByteArray& answer);
    bool succeeded() const { return kind == Kind::Answered && message == QStringLiteral("操作成功"); }
    // The failure as the operator is told it: the gateway's reason + "！", or
    // one Chinese text for a failed connection or an answer that is no XML.
    QString failureText() const;
};

}  // namespace sms
