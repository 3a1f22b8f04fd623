#pragma once
#include <QString>

namespace sms {

// The SMS login record of this run. The gateway login sets the state; until
// then every notice that needs the gateway is refused before booking.
struct SmsLogin {
    QString state = QStringLiteral("未登录");
    bool consumptionNotice = false;  // [短信设置].[消费短信]
    bool rechargeNotice = false;     // [短信设置].[充值短信]
    bool loggedIn() const { return state == QStringLiteral("已登录"); }
};

SmsLogin& smsLogin();
// Reads the two notice switches from [短信设置] (its first row).
void loadNoticeSwitches();

}  // namespace sms
