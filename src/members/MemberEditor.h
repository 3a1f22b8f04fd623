// Member rules: the member editor's checks and the writes of a new or changed member.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "common/Refusal.h"
#include "data/Connection.h"
#include "data/Sql.h"
#include "prepaid/RechargeJournal.h"

namespace members {

// Every field of the member editor, as typed.
struct MemberFields {
    QString card;
    QString name;
    QString level;
    QString password;
    QString confirmation;
    QString discountMethod;
    QString points;  // empty becomes "0"
    // Modifying: the points the editor showed when it opened. Points left
    // as shown are not written back, so what another desk's sale earned in
    // the meantime stays.
    std::optional<qint64> pointsShown;
    QString discountRate;  // empty becomes "1"
    QString deposit;       // adding only; money
    QString paymentMethod = QStringLiteral("现金");
    bool autoUpgrade = true;
    bool hasEndDate = false;
    QString endDate;
    bool usable = true;
    QString remark;
    QString sex = QStringLiteral("男");
    QString birthDate;
    QString occupation;
    QString phone;
    QString fixedPhone;
    QString email;
    QString documentKind = QStringLiteral("身份证");
    QString documentNumber;
    QString address;
    QString other;
    QString referrer;
    QString photo;
};

// The tables that carry a member's card number besides [会员信息], in the
// order a member deletion clears them and a card change rewrites them.
inline constexpr const char* kCardTables[] = {"到期提醒", "兑换商品记录", "会员充值", "会员计次充值",
                                              "会员消费", "事件提醒",     "消费商品", "员工提成"};

class MemberEditor {
public:
    enum Field { Card, Name, Password, Level, DiscountMethod, Points, Deposit, EndDate, BirthDate, DiscountRate };

    // "Same day next year" without leading zeros (2026-3-7); 29 February
    // gives 28 February, since the day does not exist next year.
    static QString defaultEndDate(const QDate& today);
    // [生日格式] "MM-DD" ("00-00" without a birth date) and the birthday
    // reminder's "MMDD" (empty without one).
    static QString birthdayFormat(const QString& birthDate);
    static QString reminderFormat(const QString& birthDate);

    // Field checks of "确定" in their order (card, name, passwords, level,
    // discount method, numbers and dates); adding also refuses a card number
    // that is taken.
    static common::Check validate(const MemberFields& f, bool adding);
    // Deposit plus the count-card payments: what the payment question asks.
    static double openingAmount(const MemberFields& f, double countCardTotal);
    // Refusal when the amount needs an SMS notice but the gateway is not logged in.
    static common::Check smsCheck(double openingAmount);
    static QString paymentQuestion(const QString& method, double amount);

    // Books a new member in one transaction: the member row, the deposit
    // journal row, the count-card items of the working set, the remaining
    // uses, the birthday reminder and the referral reward.
    static void add(const MemberFields& f, const QDateTime& now, const QString& operatorName);
    // Writes the changed details; the stored password stays unless a new
    // one was typed. Balance, spending, uses, join date and notes are kept.
    static void modify(const MemberFields& f);
    // The walk-in member stays: every anonymous sale is booked on it.
    static common::Check refusalToRemove(const QString& card);
    // Removes the member and its rows in one transaction; held bills stay.
    static void remove(const QString& card);
};

// Members brought over from another system, written inside the caller's
// transaction (an import commits all of them together or none) with its
// statements prepared once and the reminder settings read once. Each gets
// the member row with the balance and join day it had there, an
// opening-balance journal row ("期初余额", paid "导入", 0 taken) and the
// birthday reminder; no referral reward, no count cards.
class ImportedMembers {
public:
    ImportedMembers(const QDateTime& now, const QString& operatorName);
    // Fields that passed MemberEditor::validate.
    void add(const MemberFields& f, double balance, const QDate& joined);

private:
    data::sql::Prepared member_;
    data::sql::Prepared reminder_;
    prepaid::JournalWriter journal_;
    qint64 daysAhead_;
    QDateTime now_;
    QString operator_;
};

}  // namespace members
