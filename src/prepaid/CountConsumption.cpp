/*
 * Spends prepaid uses of a member's count-card items and records them as a sale. The held items
 * are copied to a temporary table, where ticks, uses, employees and a commission mark are gathered
 * item by item. For each edited item beginItem comes first and yields the mark that finishItem
 * stores. Booking then re-reads the member and the ticked rows, checks them against the stored
 * uses, and writes sale lines, the consumption entry, commission and reduced counts in one
 * transaction.
 */
#include "prepaid/CountConsumption.h"

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"
#include "prepaid/CountCardAccount.h"
#include "prepaid/StoredValueRecharge.h"
#include "sales/ConsumptionNumber.h"
#include "sales/SaleRows.h"
#include "sales/TicketLines.h"

namespace prepaid {

using common::MsgIcon;
using common::refuse;

namespace {
const QString kUnusable = QStringLiteral("该会员卡不可用，不能消费！");
const QString kNoMember = QStringLiteral("不能增加消费，请选择会员！");
}  // namespace

// The refusal is cleared first, so a value left by an earlier call cannot survive a success. A
// blank card skips the lookup and gets the same refusal as an unknown one.
std::optional<sales::MemberRow> CountConsumption::member(const QString& card, common::Check& refusal) {
    refusal.reset();
    const sales::MemberRow m = card.trimmed().isEmpty() ? sales::MemberRow{} : sales::MemberRow::read(card.trimmed());
    if (!m.found) {
        refusal = refuse(kNoMember, -1, MsgIcon::Warning);
        return std::nullopt;
    }
    if (m.state != kUsableState) {
        refusal = refuse(kUnusable, -1, MsgIcon::Warning);
        return std::nullopt;
    }
    return m;
}

// The member total is checked before anything is deleted, so a refusal leaves the working tables
// as they were. Otherwise old commissions and items are replaced together by the member's items,
// unticked and with 0 uses.
common::Check CountConsumption::prepare(const QString& card) {
    if (CountCardAccount::memberTotal(card) < 1)
        return refuse(QStringLiteral("次数已用完，不能增加消费！"), -1, MsgIcon::Warning);
    data::Transaction t(dm().mainADOC);
    sales::TicketLines::removeCommissions();
    data::sql::execute(QStringLiteral("delete from [临时消费次数]"));
    data::sql::execute(
        QStringLiteral("insert into [临时消费次数] ([选中],[服务编号],[服务项目],[剩余次数],[消费次数],[提成员工],[标记编号]) "
                       "select 0,[服务编号],[服务名称],[可用次数],0,'',0 from [会员计次充值] "
                       "where [会员卡号]=:hykh order by [服务编号]"),
        {{QStringLiteral("hykh"), card}});
    t.commit();
    return std::nullopt;
}

// Returns a snapshot of the working row; its mark is what beginItem needs to find the item's
// earlier commissions.
std::optional<CountConsumption::Item> CountConsumption::item(const QString& number) {
    const auto row = data::sql::row(QStringLiteral("select * from [临时消费次数] where [服务编号]=:fwbh"),
                                    {{QStringLiteral("fwbh"), number}});
    if (!row) return std::nullopt;
    Item i;
    i.number = row->value(QStringLiteral("服务编号")).toString();
    i.name = row->value(QStringLiteral("服务项目")).toString();
    i.remaining = row->value(QStringLiteral("剩余次数")).toLongLong();
    i.uses = row->value(QStringLiteral("消费次数")).toLongLong();
    i.ticked = row->value(QStringLiteral("选中")).toInt() != 0;
    i.employees = row->value(QStringLiteral("提成员工")).toString();
    i.mark = row->value(QStringLiteral("标记编号")).toLongLong();
    return i;
}

namespace {
data::Typed typedUses(const QString& usesText) {
    data::NumberBox box = data::quantityBox();
    // Empty text is read as 0 uses rather than refused.
    box.empty = 0;
    return data::parseQuantity(usesText, QStringLiteral("消费次数"), box);
}
}  // namespace

// Refused text also yields 0, so a caller that must tell it from a typed 0 has to use checkUses.
qint64 CountConsumption::usesOf(const QString& usesText) {
    const data::Typed uses = typedUses(usesText);
    return uses ? static_cast<qint64>(*uses) : 0;
}

// Using up the item is allowed: with 3 remaining, 3 passes and 4 is refused. Zero passes here too;
// book refuses it for a ticked item.
common::Check CountConsumption::checkUses(const QString& usesText, qint64 remaining) {
    const data::Typed uses = typedUses(usesText);
    if (!uses) return refuse(uses.refusal(), 0);
    if (static_cast<qint64>(*uses) > remaining) return refuse(kMoreThanLeft, 0, MsgIcon::Warning);
    return std::nullopt;
}

// Starts an item's edit afresh by dropping the commissions under its old mark and clearing the
// mark and employees in its row. A ticked item whose goods record exists gets a new mark along
// with the commission type, value and price; otherwise the result keeps its initial values.
CountConsumption::Commission CountConsumption::beginItem(const Item& item, bool ticked, qint64 uses) {
    data::Transaction t(dm().mainADOC);
    Commission k;
    // Must use the mark the item was read with, because the update below resets the stored one to
    // 0 and the old commission rows could no longer be found through it.
    sales::TicketLines::removeCommissionsOf(item.mark);
    data::sql::execute(QStringLiteral("update [临时消费次数] set [标记编号]=0,[提成员工]='' where [服务编号]=:fwbh"),
                       {{QStringLiteral("fwbh"), item.number}});
    if (ticked) {
        const std::optional<sales::Goods> g = sales::Goods::byNumber(item.number);
        if (g) {
            k.type = g->commissionType;
            k.value = g->commissionValue;
            k.price = g->price;
        }
        // The mark is a key of the checkout's line table, which never comes
        // back, so no two items share one; the other items' commission rows stay.
        sales::TicketLines::removeLines();
        k.mark = sales::TicketLines::append(item.number, item.name, 0, 1, static_cast<double>(uses), {});
    }
    t.commit();
    return k;
}

// Writes the outcome of the edit over the whole row state. The mark should be the one beginItem
// returned, since book copies it to the sale line.
void CountConsumption::finishItem(const QString& number, bool ticked, qint64 uses, const QString& employees, qint64 mark) {
    data::sql::execute(
        QStringLiteral(
            "update [临时消费次数] set [选中]=:xz,[消费次数]=:xfcs,[提成员工]=:tcyg,[标记编号]=:bjbh where [服务编号]=:fwbh"),
        {{QStringLiteral("xz"), ticked ? 1 : 0},
         {QStringLiteral("xfcs"), uses},
         {QStringLiteral("tcyg"), employees},
         {QStringLiteral("bjbh"), mark},
         {QStringLiteral("fwbh"), number}});
}

// A refusal is thrown while the transaction is open and before commit, so no partial sale remains.
// The member is read again here instead of relying on the check made at opening.
CountConsumption::Booked CountConsumption::book(const QString& card, const QString& remark, const QString& operatorName,
                                                const QDateTime& now) {
    data::Transaction tx(dm().mainADOC);
    const sales::MemberRow m = sales::MemberRow::read(card);
    if (!m.found) throw common::Refused(kNoMember, common::MsgIcon::Warning);
    if (m.state != kUsableState) throw common::Refused(kUnusable, common::MsgIcon::Warning);

    struct Spent {
        QString number, name;
        qint64 uses;
        qint64 mark;
    };
    // The ticked rows are gathered first so that every item is checked before the first one is
    // written.
    QList<Spent> spent;
    for (const QVariantMap& r : data::sql::rows(QStringLiteral("select * from [临时消费次数] where [选中]<>0 order by rowid")))
        spent.append({r.value(QStringLiteral("服务编号")).toString(), r.value(QStringLiteral("服务项目")).toString(),
                      r.value(QStringLiteral("消费次数")).toLongLong(), r.value(QStringLiteral("标记编号")).toLongLong()});
    if (spent.isEmpty()) throw common::Refused(QStringLiteral("请选择消费的计次项目！"), common::MsgIcon::Warning);
    for (const Spent& s : spent) {
        if (s.uses <= 0)
            throw common::Refused(QStringLiteral("计次项目“") + s.name + QStringLiteral("”的消费次数是零！"),
                                  common::MsgIcon::Warning);
        // Compares with the member's stored uses, not the remaining figure copied at opening. If
        // the list showed 5 but only 2 are left by now, a request for 3 is refused.
        if (s.uses > CountCardAccount::usesLeft(m.card, s.number))
            throw common::Refused(kMoreThanLeft, common::MsgIcon::Warning);
    }
    // The number is drawn only after the items pass. An empty result means the day has no number
    // left.
    const std::optional<QString> number = sales::ConsumptionNumber::next(now.date());
    if (!number) throw common::Refused(sales::kDayFull, common::MsgIcon::Warning);

    Booked b;
    b.number = *number;
    const QString date = data::DateText::fromDateTime(now);
    for (const Spent& s : spent) {
        // The goods record may no longer exist; the line is still written then, with an empty
        // category.
        const std::optional<sales::Goods> g = sales::Goods::byNumber(s.number);
        sales::SaleRows::lowerStock(g, static_cast<double>(s.uses));
        sales::SaleLineRow l;
        l.number = b.number;
        l.card = m.card;
        l.name = m.name;
        l.discountMethod = m.discountMethod;
        l.level = m.level;
        l.date = date;
        l.goodsNumber = s.number;
        l.goodsName = s.name;
        l.quantity = static_cast<double>(s.uses);
        l.operatorName = operatorName;
        // Carries the item's mark from the working row onto its sale line.
        l.mark = s.mark;
        l.category = g ? g->category : QString();
        sales::SaleRows::insertLine(l);
        // Lowers the item's own count; the member total is moved once after the loop.
        CountCardAccount::takeUses(m.card, s.number, s.uses);
        b.uses += s.uses;
    }
    sales::ConsumptionEntry r;
    r.number = b.number;
    r.card = m.card;
    r.name = m.name;
    r.level = m.level;
    r.date = date;
    r.operatorName = operatorName;
    r.remark = remark;
    r.method = QStringLiteral("计次消费");
    r.state = QStringLiteral("已结帐");
    // One consumption entry covers all the lines: items with 2 and 1 uses give an entry of 3.
    r.uses = b.uses;
    sales::SaleRows::insertConsumption(r);
    sales::SaleRows::bookCommission(b.number, m.card, m.name, now.date());
    // Takes off the sum of the uses taken from the items, so a total of 10 with 3 spent becomes 7.
    // It stays before the commit so both figures change together.
    b.memberTotal = CountCardAccount::moveMemberTotal(m.card, -b.uses);
    tx.commit();
    return b;
}

}  // namespace prepaid
