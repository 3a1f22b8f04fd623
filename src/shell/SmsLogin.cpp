/*
 * Builds the starting SMS record from the INI file and the settings table, leaving the login
 * fields at their defaults.
 */
#include "shell/SmsLogin.h"

#include "data/GlossdeskDM.h"
#include "shell/IniFile.h"

namespace shell {

SmsLogin loadSmsLogin(const IniFile& ini) {
    SmsLogin s;
    s.sign = ini.sign();
    s.url = ini.url();
    data::Dataset& ds = dm().ADODS_dxsz;
    ds.close();
    ds.open();
    // Without a row both switches stay false.
    if (!ds.isEmpty()) {
        s.notifyConsumption = ds.field(QStringLiteral("消费短信")).toBool();
        s.notifyRecharge = ds.field(QStringLiteral("充值短信")).toBool();
    }
    ds.close();
    return s;
}

}  // namespace shell
