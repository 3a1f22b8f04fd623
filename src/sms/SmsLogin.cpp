#include "sms/SmsLogin.h"

#include "data/GlossdeskDM.h"

namespace sms {

SmsLogin& smsLogin() {
    static SmsLogin login;
    return login;
}

void loadNoticeSwitches() {
    auto& ds = dm().ADODS_dxsz;
    ds.close();
    ds.open();
    if (!ds.isEmpty()) {
        smsLogin().consumptionNotice = ds.field(QStringLiteral("消费短信")).toBool();
        smsLogin().rechargeNotice = ds.field(QStringLiteral("充值短信")).toBool();
    }
    ds.close();
}

}  // namespace sms
