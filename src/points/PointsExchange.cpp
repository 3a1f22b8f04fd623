/*
 * Lets members trade points for goods: it keeps the goods list, a temporary selection, and a
 * record of each exchange. Selected lines gather in a temporary table; exchange turns them into
 * records, lowers stock and deducts the points, and changeQuantity and removeRecord later correct
 * those records. Each of these three reads and writes inside one transaction, so member points,
 * stock and records move together or not at all. Input problems in the editing methods come back
 * as a Check, while the three transactions throw Refused.
 */
#include "points/PointsExchange.h"

#include "data/Amount.h"

#include "common/NumberText.h"
#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"
#include "common/Refusal.h"
#include "points/PointsAccrual.h"

namespace points {

using common::MsgIcon;
using common::refuse;

namespace {

const QString kNotEnough = QStringLiteral("会员积分不够，无法兑换！");

// The goods editor's whole-number boxes through the one parser; an empty
// box is 0.
data::Typed typedStock(const QString& typed) {
    data::NumberBox box = data::quantityBox(0);
    box.empty = 0.0;
    return data::parseQuantity(typed, QStringLiteral("库存数量"), box);
}
data::Typed typedPoints(const QString& typed) {
    data::NumberBox box = data::pointsBox();
    box.empty = 0.0;
    return data::parseNumber(typed, QStringLiteral("兑换积分"), box);
}

// The member's points and card state as stored now.
struct MemberPoints {
    // Stays false for an unknown card, which then also reads as 0 points and not usable.
    bool found = false;
    qint64 points = 0;
    bool usable = false;
};

MemberPoints memberPoints(const QString& card) {
    const auto row = data::sql::row(QStringLiteral("select [会员积分],[当前状态] from [会员信息] where [会员卡号]=:hykh"),
                                    {{QStringLiteral("hykh"), card}});
    MemberPoints m;
    if (!row) return m;
    m.found = true;
    m.points = row->value(QStringLiteral("会员积分")).toLongLong();
    // Any state other than this exact text, including an empty one, makes the card unusable for
    // exchanging or for changing records.
    m.usable = row->value(QStringLiteral("当前状态")).toString() == QStringLiteral("可用");
    return m;
}

void setPoints(const QString& card, qint64 points) { PointsAccrual::setMemberPoints(card, points); }

// Stock of an exchange goods item moves by delta from what is stored now (0
// when the item is gone, so nothing is written for it).
void moveStock(const QString& number, qint64 delta) {
    const qint64 stock = data::sql::scalar(QStringLiteral("select [库存数量] from [兑换商品] where [商品编号]=:spbh"),
                                           {{QStringLiteral("spbh"), number}})
                             .toLongLong();
    data::sql::execute(QStringLiteral("update [兑换商品] set [库存数量]=:kcsl where [商品编号]=:spbh"),
                       {{QStringLiteral("kcsl"), stock + delta}, {QStringLiteral("spbh"), number}});
}

struct Record {
    bool found = false;
    QString card, goods;
    // spent is the total for all pieces of the record, and left is the member's balance just after
    // that line was exchanged.
    qint64 pieces = 0, spent = 0, left = 0;
};

Record record(qint64 key) {
    const auto row = data::sql::row(QStringLiteral("select * from [兑换商品记录] where rowid=:bh"),
                                    {{QStringLiteral("bh"), key}});
    Record r;
    if (!row) return r;
    r.found = true;
    r.card = row->value(QStringLiteral("会员卡号")).toString();
    r.goods = row->value(QStringLiteral("商品编号")).toString();
    r.pieces = row->value(QStringLiteral("兑换数量")).toLongLong();
    r.spent = row->value(QStringLiteral("兑换分数")).toLongLong();
    r.left = row->value(QStringLiteral("剩余积分")).toLongLong();
    return r;
}

}  // namespace

// Checks run in the order of the boxes and stop at the first refusal, which carries the field
// concerned; nothing is written before all have passed. An empty result means the goods were
// saved.
Check PointsExchange::saveGoods(const ExchangeGoods& g, bool adding) {
    const QString number = g.number.trimmed();
    const QString name = g.name.trimmed();
    if (number.isEmpty()) return refuse(QStringLiteral("商品编号不能为空！"), Number);
    if (name.isEmpty()) return refuse(QStringLiteral("商品名称不能为空！"), Name);
    if (adding && data::sql::scalar(QStringLiteral("select count(*) from [兑换商品] where [商品编号]=:spbh"),
                                    {{QStringLiteral("spbh"), number}})
                          .toInt() > 0)
        return refuse(QStringLiteral("重复的商品编号！"), Number);
    const data::Typed stock = typedStock(g.stock);
    if (!stock) return refuse(stock.refusal(), Stock);
    const data::Typed points = typedPoints(g.points);
    if (!points) return refuse(points.refusal(), Points);
    // One set of values serves both statements. Only the update names :bh: it finds the row by its
    // key because the goods number may itself be what was edited.
    const QVariantMap p{{QStringLiteral("spbh"), number},
                        {QStringLiteral("spmc"), name},
                        {QStringLiteral("kcsl"), static_cast<qint64>(*stock)},
                        {QStringLiteral("dhjf"), static_cast<qint64>(*points)},
                        {QStringLiteral("bh"), g.key}};
    if (adding)
        data::sql::execute(QStringLiteral("insert into [兑换商品] ([商品编号],[商品名称],[库存数量],[兑换积分]) "
                                          "values(:spbh,:spmc,:kcsl,:dhjf)"),
                           p);
    else
        data::sql::execute(
            QStringLiteral("update [兑换商品] set [商品编号]=:spbh,[商品名称]=:spmc,[库存数量]=:kcsl,[兑换积分]=:dhjf "
                           "where [编号]=:bh"),
            p);
    return std::nullopt;
}

void PointsExchange::removeGoods(qint64 key) {
    data::sql::execute(QStringLiteral("delete from [兑换商品] where [编号]=:bh"), {{QStringLiteral("bh"), key}});
}

// An unknown card gives 0, the same as a member without points.
qint64 PointsExchange::pointsOf(const QString& card) { return memberPoints(card).points; }

void PointsExchange::clearSelection() { data::sql::execute(QStringLiteral("delete from [临时兑换商品]")); }

// A product can be selected once, compared by name; a second attempt is refused instead of adding
// to the pieces already there.
Check PointsExchange::addSelection(const QString& number, const QString& name, qint64 pieces, qint64 unitPoints) {
    if (data::sql::scalar(QStringLiteral("select count(*) from [临时兑换商品] where [商品名称]=:spmc"),
                          {{QStringLiteral("spmc"), name}})
            .toInt() > 0)
        return refuse(QStringLiteral("该商品已存在已选商品列表中！"), -1, MsgIcon::Warning);
    data::sql::execute(
        QStringLiteral("insert into [临时兑换商品] ([商品编号],[商品名称],[数量],[兑换积分]) values(:spbh,:spmc,:sl,:dhjf)"),
        {{QStringLiteral("spbh"), number},
         {QStringLiteral("spmc"), name},
         {QStringLiteral("sl"), pieces},
         {QStringLiteral("dhjf"), pieces * unitPoints}});
    return std::nullopt;
}

void PointsExchange::removeSelection(qint64 key) {
    data::sql::execute(QStringLiteral("delete from [临时兑换商品] where rowid=:bh"), {{QStringLiteral("bh"), key}});
}

// coalesce turns the null sum of an empty selection into 0.
qint64 PointsExchange::pointsNeeded() {
    return data::sql::scalar(QStringLiteral("select coalesce(sum([兑换积分]),0) from [临时兑换商品]")).toLongLong();
}

// Returns the member's new balance. The selection rows are left in place, so emptying them with
// clearSelection is up to the caller.
qint64 PointsExchange::exchange(const QString& card, const QString& name, const QDate& today) {
    data::Transaction tx(dm().mainADOC);
    // Points are read again inside the transaction, since a balance shown earlier may have changed
    // in the meantime.
    const MemberPoints m = memberPoints(card);
    if (!m.found || !m.usable) throw common::Refused(QStringLiteral("该会员卡不可用，不能兑换商品！"), MsgIcon::Warning);
    // The whole selection is checked before the first line is written. A balance equal to the
    // total is enough and ends at 0.
    if (m.points < pointsNeeded()) throw common::Refused(kNotEnough, MsgIcon::Warning);
    qint64 points = m.points;
    for (const QVariantMap& line : data::sql::rows(QStringLiteral("select * from [临时兑换商品] order by rowid"))) {
        const QString number = line.value(QStringLiteral("商品编号")).toString();
        const qint64 pieces = line.value(QStringLiteral("数量")).toLongLong();
        const qint64 spent = line.value(QStringLiteral("兑换积分")).toLongLong();
        // The balance runs down line by line, and each record keeps its own stage: from 1000
        // points, lines of 300 and 200 are recorded with 700 and 500 left.
        points -= spent;
        data::sql::execute(
            QStringLiteral("insert into [兑换商品记录] ([会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],[兑换数量],"
                           "[兑换分数],[剩余积分]) values(:hykh,:hyxm,:dhrq,:spbh,:spmc,:dhsl,:dhfs,:syjf)"),
            {{QStringLiteral("hykh"), card},
             {QStringLiteral("hyxm"), name},
             {QStringLiteral("dhrq"), data::DateText::fromDate(today)},
             {QStringLiteral("spbh"), number},
             {QStringLiteral("spmc"), line.value(QStringLiteral("商品名称"))},
             {QStringLiteral("dhsl"), pieces},
             {QStringLiteral("dhfs"), spent},
             {QStringLiteral("syjf"), points}});
        moveStock(number, -pieces);
    }
    // The member's row is written once, with the balance after the last line; an empty selection
    // writes back the same points.
    setPoints(card, points);
    tx.commit();
    return points;
}

// Returns the new balance, or nothing when the record no longer exists. The refusals are thrown
// before any write.
std::optional<qint64> PointsExchange::changeQuantity(qint64 recordKey, qint64 pieces) {
    data::Transaction tx(dm().mainADOC);
    const Record r = record(recordKey);
    if (!r.found) return std::nullopt;
    const MemberPoints m = memberPoints(r.card);
    if (!m.found || !m.usable) throw common::Refused(QStringLiteral("该会员卡不可用，不能修改商品！"), MsgIcon::Warning);
    // Charged at the unit of the exchange, not at today's price.
    const qint64 unit = r.pieces > 0 ? r.spent / r.pieces : 0;
    // The old charge is refunded and the new one taken in one step. With 500 points now and a
    // record of 3 pieces for 600, changing to 5 gives 500 + 600 - 1000 = 100.
    const qint64 points = m.points + r.spent - pieces * unit;
    if (points < 0) throw common::Refused(kNotEnough, MsgIcon::Warning);
    // Old minus new: going from 3 pieces to 5 moves stock by -2, and lowering the number puts
    // pieces back.
    moveStock(r.goods, r.pieces - pieces);
    data::sql::execute(
        QStringLiteral("update [兑换商品记录] set [兑换数量]=:dhsl,[兑换分数]=:dhfs,[剩余积分]=:syjf where rowid=:bh"),
        {{QStringLiteral("dhsl"), pieces},
         {QStringLiteral("dhfs"), pieces * unit},
         {QStringLiteral("syjf"), r.left + r.spent - pieces * unit},
         {QStringLiteral("bh"), recordKey}});
    setPoints(r.card, points);
    tx.commit();
    return points;
}

// Undoes an exchange: the pieces go back to stock and the full charge back to the member. Returns
// the new balance, or nothing when the record is already gone, so a repeated call can't refund
// twice.
std::optional<qint64> PointsExchange::removeRecord(qint64 recordKey) {
    data::Transaction tx(dm().mainADOC);
    const Record r = record(recordKey);
    if (!r.found) return std::nullopt;
    const MemberPoints m = memberPoints(r.card);
    if (!m.found || !m.usable) throw common::Refused(QStringLiteral("该会员卡不可用，不能删除商品！"), MsgIcon::Warning);
    // If the goods have since been deleted, this updates no row and the points are still refunded.
    moveStock(r.goods, r.pieces);
    const qint64 points = m.points + r.spent;
    setPoints(r.card, points);
    data::sql::execute(QStringLiteral("delete from [兑换商品记录] where rowid=:bh"), {{QStringLiteral("bh"), recordKey}});
    tx.commit();
    return points;
}

}  // namespace points
