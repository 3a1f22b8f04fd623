// The shop's own details kept in the single row of [用户信息].
#pragma once
#include <QString>

#include "common/Refusal.h"

namespace maintenance {

struct CompanyInfo {
    QString name;     // [用户名称]
    QString phone;    // [联系电话]
    QString email;    // [电子邮箱]
    QString web;      // [公司网址]
    QString address;  // [联系地址]
};

enum class CompanyField { Name };

// The stored row; all empty when the table has none.
CompanyInfo loadCompanyInfo();

// Stores the trimmed texts. The name is required. A file without the row
// gets it inserted, so a save is never reported that wrote nothing.
common::Check saveCompanyInfo(const CompanyInfo& typed);

}  // namespace maintenance
