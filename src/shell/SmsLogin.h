#pragma once
#include <QString>

namespace shell {

class IniFile;

// The SMS gateway login of this run, owned by the main window. Held in
// memory only: nothing of it is written to the database or a file.
struct SmsLogin {
    QString state = QStringLiteral("未登录");  // "未登录" or "已登录"
    QString account;
    QString password;
    QString remaining = QStringLiteral("0");
    QString url;
    QString sign;
    bool notifyConsumption = false;  // [短信设置].[消费短信]
    bool notifyRecharge = false;     // [短信设置].[充值短信]
};

// The record as the main window's creation sets it up: gateway address and
// signature from the INI file, not logged in, switches from [短信设置].
SmsLogin loadSmsLogin(const IniFile& ini);

}  // namespace shell
