#include "members/MemberRow.h"

#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace members {

MemberRow MemberRow::read(const QString& card) {
    MemberRow m;
    const auto row = data::sql::row(dm().ADOQ_hykhxx.sql(), {{QStringLiteral("hykh"), card}});
    if (!row) return m;
    const auto text = [&](const char* column) { return row->value(QString::fromUtf8(column)).toString(); };
    const auto number = [&](const char* column) { return row->value(QString::fromUtf8(column)); };
    m.found = true;
    m.card = text("会员卡号");
    m.name = text("会员姓名");
    m.level = text("会员卡等级");
    m.state = text("当前状态");
    m.password = text("会员密码");
    m.discountMethod = text("优惠方式");
    m.phone = text("联系电话");
    m.address = text("联系地址");
    m.otherInfo = text("其它信息");
    m.photo = text("会员照片");
    m.notes = text("备注信息");
    m.balance = number("卡内余额").toDouble();
    m.remainder = number("积分余额").toDouble();
    m.spending = number("累计消费").toDouble();
    m.points = number("会员积分").toLongLong();
    m.remaining = number("剩余次数").toLongLong();
    m.automatic = number("自动升级").toInt() != 0;
    return m;
}

}  // namespace members
