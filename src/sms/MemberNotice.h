// SMS rules: SendMemberNotice, the automatic notices after a sale, return or recharge.
#pragma once
#include <QDateTime>
#include <QString>

#include "sms/PostToGateway.h"

namespace sms {

// The automatic notices after a consumption, a return or a recharge. A
// booking is committed before its notice goes out and is never undone by it.

inline const QString kLoginFirst = QStringLiteral("请先登录再发短信！");

// "会员：" + name + "(" + card + ")于" + "5月6日 09:05" + kind + "￥120.00元【" + sign + "】"
QString noticeText(const QString& name, const QString& card, const QString& kind, double amount, const QDateTime& now,
                   const QString& sign);

// The check made before booking where the command refuses: the switch asks for
// a notice and the gateway is not logged in.
bool noticeLacksLogin(bool switchOn);

// Sends the notice to one number with the login of this run and shows the
// outcome ("短信发送成功！", or the reason + "！"). A sent notice lowers the
// remaining count by one. Returns whether the gateway accepted it.
bool SendMemberNotice(const QString& phone, const QString& name, const QString& card, const QString& kind, double amount,
                      const QDateTime& now, int timeoutMs = kGatewayTimeoutMs);

// After a booking: nothing when the switch is off or the member has no phone;
// "请先登录再发短信！" when the gateway is not logged in; otherwise the notice.
void noticeAfterBooking(bool switchOn, const QString& phone, const QString& name, const QString& card, const QString& kind,
                        double amount, const QDateTime& now);

// One less on the count text; a count that is not a whole number stays.
QString lowered(const QString& remaining);

}  // namespace sms
