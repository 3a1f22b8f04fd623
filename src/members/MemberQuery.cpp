/*
 * Turns the search inputs of the member list into filters. quick matches one text against card
 * number or name; advanced joins every criterion that is set with "and". validate must accept the
 * criteria before advanced is called, because addRange uses its parsed dates untested. Numbers go
 * through typedCompare in both, so they are judged and searched by the same parse.
 */
#include "members/MemberQuery.h"

#include "data/Amount.h"
#include "data/DateText.h"

namespace members {

namespace {
using data::Filter;

// Anything other than ">" or "<" compares for equality, empty text included.
Filter::Op opOf(const QString& text) {
    const QString t = text.trimmed();
    if (t == QStringLiteral(">")) return Filter::Op::Greater;
    if (t == QStringLiteral("<")) return Filter::Op::Less;
    return Filter::Op::Equals;
}

// A criterion that is not set leaves the filter as it was.
void addContains(Filter& f, const char* column, const std::optional<QString>& text) {
    if (text) f = f && Filter::contains(QString::fromUtf8(column), text->trimmed());
}

void addEquals(Filter& f, const char* column, const std::optional<QString>& text) {
    if (text) f = f && Filter::equals(QString::fromUtf8(column), text->trimmed());
}

// The typed value of a comparison through the one parser: points are whole
// numbers, spending and balance amounts; an emptied box counts as 0.
data::Typed typedCompare(const AdvancedCriteria::Compare& c, const char* field) {
    const QString name = QString::fromUtf8(field);
    // The points box is chosen by column name, so validate and advanced must pass the same literal
    // for a criterion; with another spelling points would be parsed as an amount.
    data::NumberBox box = name == QStringLiteral("会员积分") ? data::pointsBox() : data::NumberBox{};
    box.empty = 0.0;
    return data::parseNumber(c.second, name, box);
}

void addCompare(Filter& f, const char* column, const std::optional<AdvancedCriteria::Compare>& c) {
    if (!c) return;
    const QString col = QString::fromUtf8(column);
    const data::Typed t = typedCompare(*c, column);
    // A value validate() refuses never becomes another one: it matches no row.
    if (!t) {
        // No value is both below 0 and at least 0, so the whole search finds nothing.
        f = f && Filter::condition(col, Filter::Op::Less, 0) && Filter::condition(col, Filter::Op::GreaterOrEqual, 0);
        return;
    }
    f = f && Filter::condition(col, opOf(c->first), t.value());
}

// Both ends must be valid dates, as checkRange ensures; they are dereferenced below without a
// test.
void addRange(Filter& f, const char* column, const std::optional<AdvancedCriteria::Range>& r) {
    if (!r) return;
    const QString col = QString::fromUtf8(column);
    const auto from = data::DateText::parseDate(r->first.trimmed());
    const auto to = data::DateText::parseDate(r->second.trimmed());
    // The range runs from the start of the first day to the end of the last, so both days count in
    // full: 2026-03-07 to 2026-03-07 finds everything on that day. A start after the end finds
    // nothing.
    f = f && Filter::condition(col, Filter::Op::GreaterOrEqual, data::DateText::dayStart(*from)) &&
        Filter::condition(col, Filter::Op::LessOrEqual, data::DateText::dayEnd(*to));
}

// The field number travels with the refusal, telling the caller which input it concerns.
common::Check checkNumber(const std::optional<AdvancedCriteria::Compare>& c, const char* column, int field) {
    if (!c) return std::nullopt;
    if (const data::Typed t = typedCompare(*c, column); !t) return common::refuse(t.refusal(), field);
    return std::nullopt;
}

// Both ends share one text and differ in the field number; the start is tested first. The order of
// the two dates is not checked.
common::Check checkRange(const std::optional<AdvancedCriteria::Range>& r, int from, int to, const QString& text) {
    if (!r) return std::nullopt;
    if (!data::DateText::parseDate(r->first.trimmed())) return common::refuse(text, from);
    if (!data::DateText::parseDate(r->second.trimmed())) return common::refuse(text, to);
    return std::nullopt;
}
}  // namespace

Filter MemberQuery::quick(const QString& text) {
    const QString t = text.trimmed();
    // Blank input gives a filter without conditions.
    if (t.isEmpty()) return {};
    return Filter::contains(QStringLiteral("会员卡号"), t) || Filter::contains(QStringLiteral("会员姓名"), t);
}

// Stops at the first refusal, in the order below, so one problem is reported at a time. Text
// criteria have no check.
common::Check MemberQuery::validate(const AdvancedCriteria& c) {
    if (auto r = checkNumber(c.points, "会员积分", Points)) return r;
    if (auto r = checkNumber(c.spending, "累计消费", Spending)) return r;
    if (auto r = checkNumber(c.balance, "卡内余额", Balance)) return r;
    if (auto r = checkRange(c.joined, JoinedFrom, JoinedTo, QStringLiteral("加入日期不是有效的日期！"))) return r;
    if (auto r = checkRange(c.born, BornFrom, BornTo, QStringLiteral("出生日期不是有效的日期！"))) return r;
    return std::nullopt;
}

Filter MemberQuery::advanced(const AdvancedCriteria& c) {
    Filter f;
    addContains(f, "会员卡号", c.card);
    addContains(f, "会员姓名", c.name);
    addEquals(f, "性别", c.sex);
    addEquals(f, "会员卡等级", c.level);
    addEquals(f, "优惠方式", c.discountMethod);
    addCompare(f, "会员积分", c.points);
    addCompare(f, "累计消费", c.spending);
    addCompare(f, "卡内余额", c.balance);
    addRange(f, "加入日期", c.joined);
    addRange(f, "出生日期", c.born);
    addContains(f, "联系电话", c.phone);
    addEquals(f, "当前状态", c.state);
    addContains(f, "联系地址", c.address);
    addContains(f, "其它信息", c.other);
    addContains(f, "证件类型", c.documentKind);
    addContains(f, "证件号码", c.documentNumber);
    addContains(f, "单位职业", c.occupation);
    addContains(f, "电子邮件", c.email);
    return f;
}

}  // namespace members
