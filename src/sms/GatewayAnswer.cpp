/*
 * Turns the gateway's raw bytes into a kind and two texts, accepting the texts only once the whole
 * document has parsed.
 */
#include "sms/GatewayAnswer.h"

#include <QXmlStreamReader>

namespace sms {

GatewayAnswer GatewayAnswer::read(const QByteArray& answer) {
    GatewayAnswer a;
    // The text "error" is what PostToGateway returns on failure; the default kind, NoConnection,
    // stands for it.
    if (answer == QByteArrayLiteral("error")) return a;
    a.kind = Kind::Unreadable;
    QXmlStreamReader r(answer);
    if (!r.readNextStartElement()) return a;
    QString message;
    QString overage;
    while (r.readNextStartElement()) {
        if (r.name() == QStringLiteral("message"))
            message = r.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (r.name() == QStringLiteral("overage"))
            overage = r.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            r.skipCurrentElement();
    }
    // The rest of the document must be well-formed too.
    while (!r.atEnd()) r.readNext();
    // The texts are copied only after this check, so a broken document never yields half an
    // answer.
    if (r.hasError()) return a;
    a.kind = Kind::Answered;
    a.message = message;
    a.overage = overage;
    return a;
}

QString GatewayAnswer::failureText() const {
    switch (kind) {
    case Kind::NoConnection: return QStringLiteral("连接短信平台失败，请检查网络和短信平台地址后再试！");
    case Kind::Unreadable: return QStringLiteral("短信平台返回的信息无法识别！");
    case Kind::Answered: break;
    }
    // An answer without a message gives just "！".
    return message + QStringLiteral("！");
}

}  // namespace sms
