/*
 * Writes a member's notice, sends it and tells the operator the outcome. The text goes through
 * GatewayBody to PostToGateway, and GatewayAnswer judges the reply; login data and the remaining
 * count are shared through smsLogin().
 */
#include "sms/MemberNotice.h"

#include "common/Messages.h"
#include "data/Money.h"
#include "sms/GatewayAnswer.h"
#include "sms/GatewayBody.h"
#include "sms/SmsLogin.h"

namespace sms {

QString noticeText(const QString& name, const QString& card, const QString& kind, double amount, const QDateTime& now,
                   const QString& sign) {
    return QStringLiteral("会员：") + name + QStringLiteral("(") + card + QStringLiteral(")于") +
           now.toString(QStringLiteral("M月d日 hh:mm")) + kind + QStringLiteral("￥") + data::Money::fixed2(amount) +
           QStringLiteral("元【") + sign + QStringLiteral("】");
}

bool noticeLacksLogin(bool switchOn) { return switchOn && !smsLogin().loggedIn(); }

// "12" becomes "11" and " 5 " becomes "4", while empty text or "abc" comes back unchanged. Zero is
// not a floor: "0" gives "-1".
QString lowered(const QString& remaining) {
    bool ok = false;
    const qlonglong n = remaining.trimmed().toLongLong(&ok);
    return ok ? QString::number(n - 1) : remaining;
}

bool SendMemberNotice(const QString& phone, const QString& name, const QString& card, const QString& kind, double amount,
                      const QDateTime& now, int timeoutMs) {
    SmsLogin& s = smsLogin();
    const GatewayBody body = GatewayBody::send(s.account, s.password, phone.trimmed(),
                                               noticeText(name, card, kind, amount, now, s.sign));
    // A character GBK cannot hold ends the attempt here, before any connection is made.
    if (!body.ok()) {
        common::warning(body.refusal);
        return false;
    }
    const GatewayAnswer answer = GatewayAnswer::read(PostToGateway(s.url, body.bytes, timeoutMs));
    if (!answer.succeeded()) {
        // A reason given by the gateway is shown as a warning, a failed connection or unreadable
        // reply as an error.
        if (answer.kind == GatewayAnswer::Kind::Answered)
            common::warning(answer.failureText());
        else
            common::error(answer.failureText());
        return false;
    }
    // Only reached on success, so a failed attempt leaves the count alone.
    s.remaining = lowered(s.remaining);
    common::warning(QStringLiteral("短信发送成功！"));
    return true;
}

void noticeAfterBooking(bool switchOn, const QString& phone, const QString& name, const QString& card, const QString& kind,
                        double amount, const QDateTime& now) {
    if (!switchOn || phone.trimmed().isEmpty()) return;
    if (!smsLogin().loggedIn()) {
        common::warning(kLoginFirst);
        return;
    }
    // The result is dropped on purpose: the booking stands either way.
    SendMemberNotice(phone, name, card, kind, amount, now);
}

}  // namespace sms
