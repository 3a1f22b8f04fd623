/*
 * Holds the one login record of the run and the writer for its signature; loading replaces the
 * whole record, so an earlier login in it is dropped.
 */
#include "sms/SmsLogin.h"

#include "data/GlossdeskDM.h"
#include "data/Sql.h"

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
    // Calling an empty std::function throws, so until a writer is installed the signature is kept
    // in the record only.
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
    if (const auto row = data::sql::row(dm().ADODS_dxsz.sql())) {
        s.consumptionNotice = row->value(QStringLiteral("消费短信")).toBool();
        s.rechargeNotice = row->value(QStringLiteral("充值短信")).toBool();
    }
    smsLogin() = s;
}

}  // namespace sms
