/*
 * Loads the shop's contact details from data::shopRow() and saves them to [用户信息]. Saving trims the
 * typed values and refuses an empty name before it opens a transaction, then updates the row or
 * inserts it.
 */
#include "maintenance/CompanyInfo.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Shop.h"
#include "data/Sql.h"

namespace maintenance {

CompanyInfo loadCompanyInfo() {
    const QVariantMap r = data::shopRow();
    // The values are positional, so their order must match the members of CompanyInfo. An absent
    // column becomes an empty string.
    return {r.value(QStringLiteral("用户名称")).toString(), r.value(QStringLiteral("联系电话")).toString(),
            r.value(QStringLiteral("电子邮箱")).toString(), r.value(QStringLiteral("公司网址")).toString(),
            r.value(QStringLiteral("联系地址")).toString()};
}

common::Check saveCompanyInfo(const CompanyInfo& typed) {
    const QVariantMap p{{QStringLiteral("mc"), typed.name.trimmed()},
                        {QStringLiteral("dh"), typed.phone.trimmed()},
                        {QStringLiteral("yx"), typed.email.trimmed()},
                        {QStringLiteral("wz"), typed.web.trimmed()},
                        {QStringLiteral("dz"), typed.address.trimmed()}};
    // Tested after trimming, so a name made of blanks is refused too.
    if (p.value(QStringLiteral("mc")).toString().isEmpty())
        return common::refuse(QStringLiteral("公司名称不能为空！"), CompanyField::Name, common::MsgIcon::Warning);
    data::Transaction t(dm().mainADOC);
    // The table holds one row, so the update has no condition.
    const int changed = data::sql::execute(
        QStringLiteral("update [用户信息] set [用户名称]=:mc,[联系电话]=:dh,[电子邮箱]=:yx,[公司网址]=:wz,[联系地址]=:dz"), p);
    // A count of 0 means the table is still empty, so the row is inserted.
    if (changed == 0)
        data::sql::execute(QStringLiteral("insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
                                          "values (:mc,:dh,:yx,:wz,:dz)"),
                           p);
    t.commit();
    return std::nullopt;
}

}  // namespace maintenance
