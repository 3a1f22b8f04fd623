#include "sms/SmsLogin.h"

#include "data/GlossdeskDM.h"

namespace sms {

namespace {
std::function<void(const QString&)>& signWriter() {
    static std::function<void(const QString&)> w;
    return w;
}
}  // namespace

void setSignWriter(std::function<void(const QString&)> writer) { signWriter() = std::move(writer); }

void keepSign(const QString& sign) {
    smsLogin().sign = sign;
    if (signWriter()) signWriter()(sign);
}

SmsLogin& smsLogin() {
    static SmsLogin login;
    return login;
}

void loadSmsLogin(const QString& sign, const QString& url) {
    SmsLogin s;
    s.sign = sign;
    s.url = url;
    data::Dataset& ds = dm().ADODS_dxsz;
    ds.close();
    ds.open();
    if (!ds.isEmpty()) {
        s.consumptionNotice = ds.field(QStringLiteral("消费短信")).toBool();
        s.rechargeNotice = ds.field(QStringLiteral("充值短信")).toBool();
    }
    ds.close();
    smsLogin() = s;
}

}  // namespace sms
