/*
 * Converts one row of [会员信息] into a MemberRow and writes back two of its columns. read() converts
 * from a live reader and of() from a map, both through memberOf, so the two routes fill the same
 * fields by the same rules. readSelect() builds the statement that read() and fields() run, and
 * can be batched with others before its row goes to of().
 */
#include "members/MemberRow.h"

#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace members {

namespace {

// The row's figures from a reader of its columns by name.
template <class Value>
MemberRow memberOf(const Value& value) {
    MemberRow m;
    const auto text = [&](const QString& column) { return value(column).toString(); };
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
    // In the map route a missing column or a null converts to 0, and to an empty string for the
    // texts above.
    m.balance = value(QStringLiteral("卡内余额")).toDouble();
    m.remainder = value(QStringLiteral("积分余额")).toDouble();
    m.spending = value(QStringLiteral("累计消费")).toDouble();
    m.points = value(QStringLiteral("会员积分")).toLongLong();
    m.remaining = value(QStringLiteral("剩余次数")).toLongLong();
    m.automatic = value(QStringLiteral("自动升级")).toInt() != 0;
    return m;
}

}  // namespace

// Card plus Enter reads this row first: the statement stays prepared and only
// the columns used are converted, so the lookup costs about what the engine's
// own read does.
MemberRow MemberRow::read(const QString& card) {
    const data::sql::Select s = readSelect(card);
    // With no row for the card, the default MemberRow comes back, its found still false.
    return data::sql::first(
               s.sql, s.params,
               [](const data::sql::RowView& r) { return memberOf([&r](const QString& column) { return r.value(column); }); })
        .value_or(MemberRow());
}

data::sql::Select MemberRow::readSelect(const QString& card) {
    return {dm().ADOQ_hykhxx.sql(), {{QStringLiteral("hykh"), card}}};
}

MemberRow MemberRow::of(const std::optional<QVariantMap>& row) {
    // No row gives found == false, as read() does.
    if (!row) return {};
    return memberOf([&row](const QString& column) { return row->value(column); });
}

std::optional<QVariantMap> MemberRow::fields(const QString& card) {
    const data::sql::Select s = readSelect(card);
    return data::sql::row(s.sql, s.params);
}

void MemberRow::setBalance(const QString& card, double balance) {
    // Writes the new total, not a difference, so the caller computes it from a freshly read row. A
    // card no member has changes nothing and is not reported.
    data::sql::execute(QStringLiteral("update [会员信息] set [卡内余额]=:knje where [会员卡号]=:hykh"),
                       {{QStringLiteral("knje"), balance}, {QStringLiteral("hykh"), card}});
}

void MemberRow::setPassword(const QString& card, const QString& stored) {
    // The text goes into the column as passed; any conversion has to happen before the call.
    data::sql::execute(QStringLiteral("update [会员信息] set [会员密码]=:hymm where [会员卡号]=:hykh"),
                       {{QStringLiteral("hymm"), stored}, {QStringLiteral("hykh"), card}});
}

}  // namespace members
