/*
 * Checks and stores two kinds of member settings, card levels and discount methods. For both, the
 * editor's input goes through validate, which may rewrite boxes in place, and then to save, which
 * parses the same texts again and relies on that earlier check. A Check without a value means the
 * action may go on; otherwise it carries the message and the box concerned. canModify and
 * canDelete protect the reserved rows by name.
 */
#include "members/CardLevels.h"

#include "common/NumberText.h"
#include "data/Amount.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Scratch.h"
#include "data/Sql.h"

namespace members {

namespace {
const QString kRateMessage = QStringLiteral("折扣率不能为空或零！");

// A rate must be a number with 0 < rate <= 1: a rate of 0 would give goods
// away. Text that is no rate gets the parser's message naming the field.
common::Check checkRate(const QString& text, const QString& field, int which) {
    const data::Typed v = data::parseAmount(text, field, data::rateBox());
    if (!v) return common::refuse(v.refusal(), which);
    // The zero test is made in cents, so a rate that comes to 0 hundredths is refused along with a
    // plain 0.
    if (data::Money::toCents(v.value()) == 0) return common::refuse(kRateMessage, which);
    return std::nullopt;
}

// validate and save both parse the multiplier here, so what one accepts the other reads in the
// same way.
data::Typed typedMultiplier(const QString& text) {
    data::NumberBox rule;
    rule.kind = QStringLiteral("数字");
    return data::parseNumber(text, QStringLiteral("存款倍数"), rule);
}

data::Typed typedPoints(const QString& text) {
    return data::parseQuantity(text, QStringLiteral("积分区间"), data::pointsBox());
}
}  // namespace

QString CardLevels::leaveRate(const QString& text) { return common::rateOnLeaving(text); }

QString CardLevels::leavePoints(const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("0") : text; }

common::Check CardLevels::validate(LevelInput& in) {
    if (in.code.trimmed().isEmpty()) return common::refuse(QStringLiteral("会员卡编号不能为空！"), Code);
    if (in.name.trimmed().isEmpty()) return common::refuse(QStringLiteral("会员卡等级不能为空！"), Name);
    // An empty box is refused like "0"; a rate above 1 is taken as 1, as on leaving the box.
    if (in.serviceRate.trimmed().isEmpty()) return common::refuse(kRateMessage, ServiceRate);
    // The empty test above has to come first: leaveRate turns an empty text into "1", which
    // checkRate would accept. The result is written back, so "1.2" is checked, and later saved, as
    // "1".
    in.serviceRate = leaveRate(in.serviceRate);
    if (auto r = checkRate(in.serviceRate, QStringLiteral("服务折扣"), ServiceRate)) return r;
    if (in.productRate.trimmed().isEmpty()) return common::refuse(kRateMessage, ProductRate);
    in.productRate = leaveRate(in.productRate);
    if (auto r = checkRate(in.productRate, QStringLiteral("产品折扣"), ProductRate)) return r;
    in.lowest = leavePoints(in.lowest);
    in.highest = leavePoints(in.highest);
    const data::Typed lo = typedPoints(in.lowest);
    if (!lo) return common::refuse(lo.refusal(), Lowest);
    const data::Typed hi = typedPoints(in.highest);
    if (!hi) return common::refuse(hi.refusal(), Highest);
    // Equal bounds pass. With lowest "500" and highest left empty, the empty box has become "0",
    // and 0 < 500 is refused at the Highest box.
    if (hi.value() < lo.value())
        return common::refuse(QStringLiteral("积分下区间值不能小于上区间值！"), Highest, common::MsgIcon::Warning);
    return std::nullopt;
}

// Each value is taken from its parse without a test, which is why validate must have passed on
// this same input. The field name passed for the rates is empty because it serves only the wording
// of a refusal.
void CardLevels::save(const LevelInput& in, qint64 key) {
    QVariantMap params{{QStringLiteral("hykbh"), in.code.trimmed()},
                       {QStringLiteral("hykjb"), in.name.trimmed()},
                       {QStringLiteral("fwzk"), data::parseAmount(in.serviceRate, {}, data::rateBox()).value()},
                       {QStringLiteral("cpzk"), data::parseAmount(in.productRate, {}, data::rateBox()).value()},
                       {QStringLiteral("jfqjs"), static_cast<qint64>(typedPoints(in.lowest).value())},
                       {QStringLiteral("jfqjx"), static_cast<qint64>(typedPoints(in.highest).value())}};
    // A negative key marks a new level. The insert does not name [编号], while the update below
    // finds its row by it.
    if (key < 0) {
        data::sql::execute(
            QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],"
                           "[积分区间（下）]) values(:hykbh,:hykjb,:fwzk,:cpzk,:jfqjs,:jfqjx)"),
            params);
        return;
    }
    // Only the update uses :bh, so the key joins the parameters after the insert branch has
    // returned.
    params.insert(QStringLiteral("bh"), key);
    data::sql::execute(QStringLiteral("update [储值卡等级] set [会员卡编号]=:hykbh,[会员卡等级]=:hykjb,[服务折扣]=:fwzk,"
                                      "[产品折扣]=:cpzk,[积分区间（上）]=:jfqjs,[积分区间（下）]=:jfqjx where [编号]=:bh"),
                       params);
}

common::Check CardLevels::canModify(const QString& level) {
    // The field -1 belongs to no box, since this refusal concerns the whole row.
    if (level == kWalkInLevel)
        return common::refuse(QStringLiteral("该级别是系统默认方式，不能修改！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

common::Check CardLevels::canDelete(const QString& level) {
    // The plain level is protected from deletion only; canModify lets it through.
    if (level == kWalkInLevel || level == kPlainLevel)
        return common::refuse(QStringLiteral("该级别是系统默认方式，不能删除！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

std::optional<QVariantMap> CardLevels::row(const QString& level) {
    // The statement text belongs to the data module's query, so the parameter name here must match
    // the one written there.
    return data::sql::row(dm().ADOQ_czkdjxx.sql(), {{QStringLiteral("hykjb"), level}});
}

QStringList CardLevels::memberLevels() {
    // The literal is the walk-in level's name and has to stay the same as kWalkInLevel.
    return data::listColumn(QStringLiteral("select [会员卡等级] from [储值卡等级] where [会员卡等级]<>'无卡客户'"),
                            QStringLiteral("会员卡等级"));
}

QStringList DiscountMethods::names() {
    return data::listColumn(QStringLiteral("select [优惠名称] from [优惠方式]"), QStringLiteral("优惠名称"));
}

QString DiscountMethods::leaveMultiplier(const QString& text) {
    // A multiplier of 1 credits just what was paid, so an empty box means no bonus.
    return text.trimmed().isEmpty() ? QStringLiteral("1") : text;
}

common::Check DiscountMethods::validate(DiscountInput& in, bool adding) {
    if (in.code.trimmed().isEmpty()) return common::refuse(QStringLiteral("优惠编号不能为空！"), Code);
    if (in.name.trimmed().isEmpty()) return common::refuse(QStringLiteral("优惠名称不能为空！"), Name);
    // The duplicate checks run only for a new method; when modifying, the method's own row would
    // match and every save would be refused. The trimmed texts are compared because save writes
    // them trimmed.
    if (adding) {
        if (stored(in.code.trimmed())) return common::refuse(QStringLiteral("重复的优惠编号！"), Code);
        if (exists(in.name.trimmed())) return common::refuse(QStringLiteral("重复的优惠名称！"), Name);
    }
    // Only the boxes of the chosen kind are checked. A multiplier left over from kind 1 cannot
    // block a kind 2 method, nor can a zero step block kind 1.
    if (in.kind == 2) {
        if (data::Money::toCents(in.step) == 0) return common::refuse(QStringLiteral("数据不能为零！"), Step);
        if (data::Money::toCents(in.cash) == 0) return common::refuse(QStringLiteral("数据不能为零！"), Cash);
    } else {
        in.multiplier = leaveMultiplier(in.multiplier);
        if (const data::Typed m = typedMultiplier(in.multiplier); !m) return common::refuse(m.refusal(), Multiplier);
    }
    return std::nullopt;
}

QString DiscountMethods::description(const DiscountInput& in) {
    if (in.kind == 2)
        return QStringLiteral("累计消费") + data::Money::shortest(in.step) + QStringLiteral("元，转换现金") +
               data::Money::shortest(in.cash) + QStringLiteral("元");
    // A multiplier of "1.5" gives "实际款=所付存款*1.5"; the text is used as typed, apart from the
    // trimming.
    return QStringLiteral("实际款=所付存款*") + in.multiplier.trimmed();
}

void DiscountMethods::save(const DiscountInput& in, bool adding) {
    // Figures of the kind not chosen are stored as 0, so a method changed from one kind to the
    // other keeps no old amounts. The multiplier is parsed only for kind 1, the one case in which
    // validate has checked it.
    const bool cashBack = in.kind == 2;
    // Both statements name the same eight parameters, so one list serves them. The update finds
    // its row by the code itself.
    data::sql::execute(
        adding ? QStringLiteral("insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],"
                                "[优惠说明],[优惠编号]) values(:bh,:yhmc,:yhzl,:yhl,:ljxf,:zhxj,:yhsm,:yhbh)")
               : QStringLiteral("update [优惠方式] set [优惠名称]=:yhmc,[优惠种类]=:yhzl,[优惠量]=:yhl,[累计消费]=:ljxf,"
                                "[转换现金]=:zhxj,[优惠说明]=:yhsm,[优惠编号]=:yhbh where [编号]=:bh"),
        {{QStringLiteral("bh"), in.code.trimmed()},
         {QStringLiteral("yhmc"), in.name.trimmed()},
         {QStringLiteral("yhzl"), cashBack ? QStringLiteral("消费金额转现金") : QStringLiteral("存款优惠")},
         {QStringLiteral("yhl"), cashBack ? 0.0 : typedMultiplier(in.multiplier).value()},
         {QStringLiteral("ljxf"), cashBack ? in.step : 0.0},
         {QStringLiteral("zhxj"), cashBack ? in.cash : 0.0},
         {QStringLiteral("yhsm"), description(in)},
         {QStringLiteral("yhbh"), cashBack ? 2 : 1}});
}

std::optional<DiscountInput> DiscountMethods::stored(const QString& code) {
    const auto row = data::sql::row(QStringLiteral("select * from [优惠方式] where [编号]=:bh"),
                                    {{QStringLiteral("bh"), code}});
    if (!row) return std::nullopt;
    DiscountInput in;
    in.code = code;
    // The kind is recognised by its stored text, so these literals must match the ones save
    // writes. Only the code, the kind and that kind's figures are filled; the name stays empty.
    const QString kind = row->value(QStringLiteral("优惠种类")).toString();
    if (kind == QStringLiteral("存款优惠")) {
        in.kind = 1;
        in.multiplier = data::Money::fixed2(row->value(QStringLiteral("优惠量")).toDouble());
    } else if (kind == QStringLiteral("消费金额转现金")) {
        in.kind = 2;
        in.step = row->value(QStringLiteral("累计消费")).toDouble();
        in.cash = row->value(QStringLiteral("转换现金")).toDouble();
    } else {
        return std::nullopt;
    }
    return in;
}

std::optional<QVariantMap> DiscountMethods::row(const QString& name) {
    const data::sql::Select s = rowSelect(name);
    return data::sql::row(s.sql, s.params);
}

data::sql::Select DiscountMethods::rowSelect(const QString& name) {
    // row goes through this function too, so a single read and a combined one use the same
    // statement and parameter.
    return {dm().ADOQ_yhmcxx.sql(), {{QStringLiteral("yhmc"), name}}};
}

bool DiscountMethods::exists(const QString& name) { return row(name).has_value(); }

common::Check DiscountMethods::canModify(const QString& name) {
    // The reserved method is refused here as well as in canDelete, unlike the plain card level,
    // which may be modified.
    if (name == kNoDiscount)
        return common::refuse(QStringLiteral("“不优惠”为系统默认，不能修改！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

common::Check DiscountMethods::canDelete(const QString& name) {
    if (name == kNoDiscount)
        return common::refuse(QStringLiteral("“不优惠”为系统默认，不能删除！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

}  // namespace members
