#pragma once
#include <QString>

namespace sms {

// The notice to the member after a stored-value or count-card recharge: sent
// when recharge notices are on and the member has a mobile number. The
// gateway's send command is what delivers it; this is where every recharge
// hands its notice over.
void noticeAfterRecharge(const QString& phone, const QString& name, const QString& card, double amount);

}  // namespace sms
