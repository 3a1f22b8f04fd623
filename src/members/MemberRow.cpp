#include "members/MemberRow.h"

#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace members {

// Card plus Enter reads this row first: the statement stays prepared and only
// the columns used are converted, so the lookup costs about what the engine's
// own read does.
MemberRow MemberRow::read(const QString& card) {
    MemberRow m;
    data::sql::first(dm().ADOQ_hykhxx.sql(), {{QStringLiteral("hykh"), card}}, [&m](const data::sql::RowView& r) {
        const auto text = [&](const QString& column) { return r.value(column).toString(); };
        const auto number = [&](const QString& column) { return r.value(column); };
        m.found = true;
        m.card = text(QStringLiteral("会员卡号"));
        m.name = text(QStringLiteral("会员姓名"));
        m.level = text(QStringLiteral("会员卡等级"));
        m.state = text(QStringLiteral("当前状态"));
        m.password = text(QStringLiteral("会员密码"));
        m.discountMethod = text(QStringLiteral("优惠方式"));
        m.phone = text(QStringLiteral("联系电话"));
        m.address = text(QStringLiteral("联系地址"));
        m.otherInfo = text(QStringLiteral("其它信息"));
        m.photo = text(QStringLiteral("会员照片"));
        m.notes = text(QStringLiteral("备注信息"));
        m.balance = number(QStringLiteral("卡内余额")).toDouble();
        m.remainder = number(QStringLiteral("积分余额")).toDouble();
        m.spending = number(QStringLiteral("累计消费")).toDouble();
        m.points = number(QStringLiteral("会员积分")).toLongLong();
        m.remaining = number(QStringLiteral("剩余次数")).toLongLong();
        m.automatic = number(QStringLiteral("自动升级")).toInt() != 0;
        return true;
    });
    return m;
}

std::optional<QVariantMap> MemberRow::fields(const QString& card) {
    return data::sql::row(dm().ADOQ_hykhxx.sql(), {{QStringLiteral("hykh"), card}});
}

void MemberRow::setBalance(const QString& card, double balance) {
    data::sql::execute(QStringLiteral("update [会员信息] set [卡内余额]=:knje where [会员卡号]=:hykh"),
                       {{QStringLiteral("knje"), balance}, {QStringLiteral("hykh"), card}});
}

void MemberRow::setPassword(const QString& card, const QString& stored) {
    data::sql::execute(QStringLiteral("update [会员信息] set [会员密码]=:hymm where [会员卡号]=:hykh"),
                       {{QStringLiteral("hymm"), stored}, {QStringLiteral("hykh"), card}});
}

}  // namespace members
