#include "sms/RechargeNotice.h"

#include "sms/SmsLogin.h"

namespace sms {

void noticeAfterRecharge(const QString& phone, const QString& name, const QString& card, double amount) {
    Q_UNUSED(name);
    Q_UNUSED(card);
    Q_UNUSED(amount);
    if (!smsLogin().rechargeNotice || phone.trimmed().isEmpty()) return;
    // No gateway client in this build yet: nothing can be sent.
}

}  // namespace sms
