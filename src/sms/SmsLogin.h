// SMS rules: SmsLogin, the gateway login of this run.
#pragma once
#include <QString>
#include <functional>

namespace sms {

// The SMS gateway login of this run (the main window's record). Held in
// memory only: nothing of it is written to the database or a file. Until the
// gateway login sets the state, every notice that needs the gateway is
// refused before booking.
struct SmsLogin {
    QString state = QStringLiteral("未登录");  // "未登录" or "已登录"
    QString account;
    QString password;
    QString remaining = QStringLiteral("0");
    QString url;
    QString sign;
    bool consumptionNotice = false;  // [短信设置].[消费短信]
    bool rechargeNotice = false;     // [短信设置].[充值短信]
    bool loggedIn() const { return state == QStringLiteral("已登录"); }
};

SmsLogin& smsLogin();
// The record as the main window's creation sets it up: gateway address and
// signature from the INI file, not logged in, switches from [短信设置].
void loadSmsLogin(const QString& sign, const QString& url);
// The signature kept when the SMS window closes: into the record and, through
// the writer the main window installs, into the INI file.
void keepSign(const QString& sign);
void setSignWriter(std::function<void(const QString&)> writer);

}  // namespace sms
