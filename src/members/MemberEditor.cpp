/*
 * Checks, adds, imports, modifies and removes members together with the rows that depend on them.
 * Typed texts pass validate first; the helpers at the top then parse the same texts again and take
 * the values untested. detailValues supplies the columns shared by insert and update, and
 * memberValues adds those a new member starts with. The editor's add, modify and remove each run
 * in one transaction, whereas ImportedMembers reuses two held statements for many rows and opens
 * no transaction itself.
 */
#include "members/MemberEditor.h"

#include <functional>

#include "members/MemberPassword.h"

#include "common/NumberText.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Amount.h"
#include "data/Money.h"
#include "data/PasswordHash.h"
#include "data/Sql.h"
#include "members/CardLevels.h"
#include "members/MemberRow.h"
#include "points/PointsAccrual.h"
#include "prepaid/CountCardAccount.h"
#include "prepaid/CountCardItems.h"
#include "prepaid/RechargeJournal.h"
#include "reminders/EventRules.h"
#include "sms/MemberNotice.h"
#include "sms/SmsLogin.h"

namespace members {

namespace {

// An empty or unreadable date becomes null. validate refuses unreadable text, so after it null
// stands only for an empty box.
QVariant dateOrNull(const QString& text) {
    const auto d = data::DateText::parseDate(text.trimmed());
    return d ? QVariant(*d) : QVariant();
}

// The box arrives by value, so the rule passed in keeps its own handling of empty text.
data::NumberBox emptyIsZero(data::NumberBox b) {
    b.empty = 0;
    return b;
}

data::Typed typedDeposit(const MemberFields& f) {
    return data::parseAmount(f.deposit, QStringLiteral("储值金额"), emptyIsZero({}));
}

data::Typed typedPoints(const MemberFields& f) {
    return data::parseQuantity(f.points, QStringLiteral("会员积分"), emptyIsZero(data::pointsBox()));
}

data::Typed typedRate(const MemberFields& f) {
    // leaveRate already turns an empty box or a rate above 1 into "1", so "1.3" is stored as 1;
    // the rule's own value for empty agrees with that.
    data::NumberBox rule = data::rateBox();
    rule.empty = 1;
    return data::parseAmount(CardLevels::leaveRate(f.discountRate), QStringLiteral("会员折扣"), rule);
}

// Only called on fields that passed the check.
double depositOf(const MemberFields& f) { return data::Money::cents(typedDeposit(f).value()); }
qint64 pointsOf(const MemberFields& f) { return static_cast<qint64>(typedPoints(f).value()); }

QString occupationOf(const MemberFields& f) {
    const QString t = f.occupation.trimmed();
    // An empty occupation is stored as a visible placeholder instead of an empty text.
    return t.isEmpty() ? QStringLiteral("未填") : t;
}

bool cardTaken(const QString& card) { return MemberRow::fields(card).has_value(); }

// Hands each parameter of a statement on, by its name (":hykh"): to a map
// for a statement run once, or straight into a statement held for many rows.
using Put = std::function<void(const char* name, const QVariant& value)>;

QVariantMap asParams(const std::function<void(const Put&)>& values) {
    QVariantMap p;
    // name + 1 skips the leading colon, so ":hykh" becomes the map key "hykh". Names given to put
    // must therefore begin with a colon.
    values([&p](const char* name, const QVariant& v) { p.insert(QString::fromLatin1(name + 1), v); });
    return p;
}

// The columns both the insert and the update write, with their parameters.
void detailValues(const MemberFields& f, const Put& put) {
    put(":hykh", f.card.trimmed());
    put(":czxm", f.name.trimmed());
    put(":hykjb", f.level.trimmed());
    put(":yhfs", f.discountMethod.trimmed());
    // modify may replace this value afterwards, when the points box was left as shown.
    put(":hyjf", pointsOf(f));
    put(":dqzt", f.usable ? QStringLiteral("可用") : QStringLiteral("不可用"));
    put(":sfyj", f.hasEndDate ? 1 : 0);
    put(":yxrq", dateOrNull(f.endDate));
    put(":zdsj", f.autoUpgrade ? 1 : 0);
    put(":bz", f.remark.trimmed());
    put(":xb", f.sex.trimmed());
    put(":csrq", dateOrNull(f.birthDate));
    // The birthday is stored a second time as month and day, derived from the same text as :csrq
    // so that the two agree.
    put(":srgs", MemberEditor::birthdayFormat(f.birthDate));
    put(":dwzy", occupationOf(f));
    put(":lxdh", f.phone.trimmed());
    put(":gddh", f.fixedPhone.trimmed());
    put(":dzyj", f.email.trimmed());
    put(":zjlx", f.documentKind.trimmed());
    put(":zjhm", f.documentNumber.trimmed());
    put(":lxdz", f.address.trimmed());
    put(":qtxx", f.other.trimmed());
    put(":jsr", f.referrer.trimmed());
    put(":hyzp", f.photo.trimmed());
    put(":hyzk", typedRate(f).value());
}

QString storedPassword(const QString& typed) { return MemberPassword::stored(typed); }

const QString& insertMemberSql() {
    // The text is built once and shared by add and ImportedMembers. Its 31 columns and 31
    // placeholders pair up by position, and detailValues and memberValues together must supply
    // every placeholder.
    static const QString sql =
        QStringLiteral(
            "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[会员密码],[优惠方式],[会员积分],[当前状态],"
            "[卡内余额],[累计消费],[剩余次数],[是否永久],[有效日期],[自动升级],[备注],") +
        QStringLiteral(
            "[性别],[出生日期],[生日格式],[单位职业],[联系电话],[固定电话],[电子邮件],[证件类型],[证件号码],"
            "[联系地址],[其它信息],[加入日期],[介绍人],[会员照片],[备注信息],[会员折扣],[积分余额])") +
        QStringLiteral(
            " values(:hykh,:czxm,:hykjb,:hymm,:yhfs,:hyjf,:dqzt,:knje,:ljxf,:sycs,:sfyj,:yxrq,:zdsj,:bz,"
            ":xb,:csrq,:srgs,:dwzy,:lxdh,:gddh,:dzyj,:zjlx,:zjhm,:lxdz,:qtxx,:jrrq,:jsr,:hyzp,:bzxx,"
            ":hyzk,:jfye)");
    return sql;
}

// The member row of a new member: its details, the balance it starts with
// and the day it joined; spending and uses start at 0.
void memberValues(const MemberFields& f, double balance, const QDate& joined, const Put& put) {
    detailValues(f, put);
    put(":hymm", storedPassword(f.password));
    put(":knje", balance);
    put(":ljxf", 0.0);
    // MemberEditor::add follows this with setMemberTotal once the count cards are booked; for an
    // imported member the 0 stays.
    put(":sycs", 0);
    put(":jrrq", joined);
    put(":bzxx", QStringLiteral(""));
    put(":jfye", 0.0);
}

// The days ahead of a birthday reminder, from the reminder settings.
qint64 birthdayDaysAhead() {
    return data::sql::scalar(QStringLiteral("select [生日提醒天数] from [提醒项目] limit 1")).toLongLong();
}

// Every member gets the birthday reminder rule, with the days ahead of the
// reminder settings.
void reminderValues(const MemberFields& f, qint64 daysAhead, const Put& put) {
    put(":hykh", f.card.trimmed());
    put(":hyxm", f.name.trimmed());
    put(":txzt", QStringLiteral("1:未联系"));
    // modify looks the rule up by this exact text, so the two literals must stay the same.
    put(":txfs", QStringLiteral("5:生日提醒"));
    put(":txgs", MemberEditor::reminderFormat(f.birthDate));
    // With 3 days ahead the text reads "生日前3天".
    put(":txsj", QStringLiteral("生日前%1天").arg(daysAhead));
    put(":txnr", QStringLiteral("生日提醒"));
    put(":lxjg", QStringLiteral(""));
}

// The opening balance of an imported member is explained by one journal row
// that took no money.
prepaid::JournalRow openingBalance(const MemberFields& f, double balance, const QDateTime& now, const QString& operatorName) {
    prepaid::JournalRow j;
    j.card = f.card.trimmed();
    j.name = f.name.trimmed();
    j.level = f.level.trimmed();
    j.time = now;
    j.method = QStringLiteral("导入");
    // Nothing was paid, yet the full balance is credited, which sets this row apart from the
    // opening deposit in MemberEditor::add, where both figures are equal.
    j.paid = 0;
    j.credited = balance;
    j.operatorName = operatorName;
    j.kind = QStringLiteral("期初余额");
    return j;
}

}  // namespace


QString MemberEditor::defaultEndDate(const QDate& today) {
    int day = today.day();
    // 29 February has no counterpart in a common year: 2024-02-29 gives "2025-2-28".
    if (today.month() == 2 && day == 29 && !QDate::isLeapYear(today.year() + 1)) day = 28;
    // Month and day are not padded, so 2024-03-05 gives "2025-3-5".
    return QStringLiteral("%1-%2-%3").arg(today.year() + 1).arg(today.month()).arg(day);
}

QString MemberEditor::birthdayFormat(const QString& birthDate) {
    const auto d = data::DateText::parseDate(birthDate.trimmed());
    // 3 May gives "05-03", and a missing date gives "00-00", so the column is never empty.
    return d ? d->toString(QStringLiteral("MM-dd")) : QStringLiteral("00-00");
}

QString MemberEditor::reminderFormat(const QString& birthDate) {
    const auto d = data::DateText::parseDate(birthDate.trimmed());
    // The reminder rule uses no dash: 3 May gives "0503", and without a date the format is empty.
    return d ? d->toString(QStringLiteral("MMdd")) : QStringLiteral("");
}

common::Check MemberEditor::validate(const MemberFields& f, bool adding) {
    using common::MsgIcon;
    if (f.card.trimmed().isEmpty()) return common::refuse(QStringLiteral("会员卡号不能为空！"), Card);
    if (f.name.trimmed().isEmpty()) return common::refuse(QStringLiteral("会员姓名不能为空！"), Name);
    // Two empty passwords agree and pass; for modify that means the stored password is kept.
    if (f.password.trimmed() != f.confirmation.trimmed())
        return common::refuse(QStringLiteral("两次输入的会员密码不同，请重新输入！"), Password, MsgIcon::Warning);
    if (f.level.trimmed().isEmpty()) return common::refuse(QStringLiteral("会员卡等级不能为空！"), Level);
    if (f.discountMethod.trimmed().isEmpty()) return common::refuse(QStringLiteral("优惠方式不能为空！"), DiscountMethod);
    // Typed numbers and dates are refused when they are none, never stored as 0 or null.
    if (const data::Typed p = typedPoints(f); !p) return common::refuse(p.refusal(), Points);
    if (const data::Typed r = typedRate(f); !r) return common::refuse(r.refusal(), DiscountRate);
    // Only a new member's deposit is checked, because modify does not write the balance.
    if (adding) {
        if (const data::Typed d = typedDeposit(f); !d) return common::refuse(d.refusal(), Deposit);
    }
    // The end date is checked even when hasEndDate is off, since detailValues stores it either
    // way.
    if (!f.endDate.trimmed().isEmpty() && !data::DateText::parseDate(f.endDate.trimmed()))
        return common::refuse(QStringLiteral("有效日期不是有效的日期！"), EndDate);
    if (!f.birthDate.trimmed().isEmpty() && !data::DateText::parseDate(f.birthDate.trimmed()))
        return common::refuse(QStringLiteral("出生日期不是有效的日期！"), BirthDate);
    // The lookup in the database comes last, after the checks on the input. It applies only when
    // adding, as a member being modified is already stored under this number.
    if (adding && cardTaken(f.card.trimmed())) return common::refuse(QStringLiteral("重复的会员卡号！"), Card);
    return std::nullopt;
}

double MemberEditor::openingAmount(const MemberFields& f, double countCardTotal) {
    // The sum is made in whole cents: 100.10 and 50.20 become 10010 + 5020 = 15030, or 150.30.
    return data::Money::fromCents(data::Money::toCents(depositOf(f)) + data::Money::toCents(countCardTotal));
}

common::Check MemberEditor::smsCheck(double openingAmount) {
    // Without an opening amount the missing SMS login is no obstacle, so the member can still be
    // added.
    if (data::Money::toCents(openingAmount) != 0 && sms::noticeLacksLogin(sms::smsLogin().rechargeNotice))
        return common::refuse(sms::kLoginFirst, -1, common::MsgIcon::Warning);
    return std::nullopt;
}

QString MemberEditor::paymentQuestion(const QString& method, double amount) {
    return method + QStringLiteral("收款：") + data::Money::yuan(amount) + QStringLiteral("，是否确定？");
}

void MemberEditor::add(const MemberFields& f, const QDateTime& now, const QString& operatorName) {
    // The member row, journal, count cards, reminder rule and referral reward belong together;
    // nothing is committed until the last of them has succeeded.
    data::Transaction t(dm().mainADOC);
    const QString card = f.card.trimmed();
    const QString name = f.name.trimmed();
    const QString level = f.level.trimmed();
    const double deposit = depositOf(f);

    data::sql::execute(insertMemberSql(), asParams([&](const Put& put) { memberValues(f, deposit, now.date(), put); }));

    // A member opened without a deposit gets no journal row for it.
    if (data::Money::toCents(deposit) != 0) {
        prepaid::JournalRow j;
        j.card = card;
        j.name = name;
        j.level = level;
        j.time = now;
        j.method = f.paymentMethod;
        j.paid = deposit;
        j.credited = deposit;
        j.operatorName = operatorName;
        j.kind = prepaid::kStoredValueKind;
        prepaid::RechargeJournal::insert(j);
    }
    // The total of uses comes from what book reports, because the member row was inserted with 0.
    const qint64 uses = prepaid::CountCardItems::book({card, name, level, f.paymentMethod, operatorName}).uses;
    prepaid::CountCardAccount::setMemberTotal(card, uses);

    data::sql::execute(reminders::EventRules::insertSql(),
                       asParams([&](const Put& put) { reminderValues(f, birthdayDaysAhead(), put); }));

    // The reward runs inside the same transaction, so the referrer gains nothing if adding the
    // member fails.
    if (!f.referrer.trimmed().isEmpty()) points::PointsAccrual::referralReward(f.referrer.trimmed());
    t.commit();
}

// Both statements are held and the reminder days read once for the whole import. The time and
// operator are fixed as well, so its journal rows carry the same ones.
ImportedMembers::ImportedMembers(const QDateTime& now, const QString& operatorName)
    : member_(insertMemberSql()),
      reminder_(reminders::EventRules::insertSql()),
      daysAhead_(birthdayDaysAhead()),
      now_(now),
      operator_(operatorName) {}

void ImportedMembers::add(const MemberFields& f, double balance, const QDate& joined) {
    // The balance and joining day come from the arguments; f.deposit is not used. No check is made
    // here, and the points and rate are taken from their parse untested, so the fields must
    // already be valid.
    memberValues(f, balance, joined, [this](const char* name, const QVariant& v) { member_.bind(name, v); });
    member_.run();
    // A zero balance needs no explanation in the journal, so no row is written.
    if (data::Money::toCents(balance) != 0) journal_.insert(openingBalance(f, balance, now_, operator_));
    reminderValues(f, daysAhead_, [this](const char* name, const QVariant& v) { reminder_.bind(name, v); });
    reminder_.run();
}

void MemberEditor::modify(const MemberFields& f) {
    data::Transaction t(dm().mainADOC);
    // A map is used here because the password and perhaps the points are still put in before the
    // statement runs.
    QVariantMap p = asParams([&](const Put& put) { detailValues(f, put); });
    // An empty box means no change. The update always writes [会员密码], so the stored value has to be
    // read and written back.
    if (f.password.trimmed().isEmpty())
        p.insert(QStringLiteral("hymm"), MemberRow::read(f.card.trimmed()).password);
    else
        p.insert(QStringLiteral("hymm"), storedPassword(f.password));
    // Points left untouched in the editor must not undo what was earned meanwhile. If 100 was
    // shown and the row now holds 120, a box still at 100 keeps 120, while a box changed to 150
    // stores 150.
    if (f.pointsShown && pointsOf(f) == *f.pointsShown)
        p.insert(QStringLiteral("hyjf"), MemberRow::read(f.card.trimmed()).points);
    // Balance, spending, remaining uses and joining date are left out, so an edit cannot overwrite
    // them. The card number serves only to find the row; CardOperations::change is what rewrites
    // it.
    data::sql::execute(
        QStringLiteral("update [会员信息] set [会员姓名]=:czxm,[会员卡等级]=:hykjb,[会员密码]=:hymm,[优惠方式]=:yhfs,"
                       "[会员积分]=:hyjf,[当前状态]=:dqzt,[是否永久]=:sfyj,[有效日期]=:yxrq,") +
            QStringLiteral("[自动升级]=:zdsj,[备注]=:bz,[性别]=:xb,[出生日期]=:csrq,[生日格式]=:srgs,[单位职业]=:dwzy,"
                           "[联系电话]=:lxdh,[固定电话]=:gddh,[电子邮件]=:dzyj,[证件类型]=:zjlx,") +
            QStringLiteral("[证件号码]=:zjhm,[联系地址]=:lxdz,[其它信息]=:qtxx,[介绍人]=:jsr,[会员照片]=:hyzp,"
                           "[会员折扣]=:hyzk where [会员卡号]=:hykh"),
        p);
    // The birthday rule keeps its own copy of the date, which has to follow a changed birth date.
    // The rule's days ahead stay as they were.
    data::sql::execute(QStringLiteral("update [事件提醒] set [提醒格式]=:txgs where [会员卡号]=:hykh and [提醒方式]=:txfs"),
                       {{QStringLiteral("txgs"), reminderFormat(f.birthDate)},
                        {QStringLiteral("hykh"), f.card.trimmed()},
                        {QStringLiteral("txfs"), QStringLiteral("5:生日提醒")}});
    t.commit();
}

common::Check MemberEditor::refusalToRemove(const QString& card) {
    // remove does not make this check itself, so it has to be asked beforehand.
    if (card != kWalkInCard) return std::nullopt;
    return common::refuse(QStringLiteral("0000会员为默认会员，不能删除！"), -1, common::MsgIcon::Warning);
}

void MemberEditor::remove(const QString& card) {
    data::Transaction t(dm().mainADOC);
    // The dependent rows go first and the member row last, all in one transaction, so a failure
    // part way does not leave a member with half of the records deleted.
    for (const char* table : kCardTables)
        data::sql::execute(
            QStringLiteral("delete from [") + QString::fromUtf8(table) + QStringLiteral("] where [会员卡号]=:hykh"),
            {{QStringLiteral("hykh"), card}});
    data::sql::execute(QStringLiteral("delete from [会员信息] where [会员卡号]=:hykh"), {{QStringLiteral("hykh"), card}});
    t.commit();
}

}  // namespace members
