// SMS rules: the SMS window's commands, login, balance and sending.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Messages.h"
#include "data/Dataset.h"
#include "data/Filter.h"
#include "sms/SmsLogin.h"

namespace sms {

// How a command of the SMS window ends: the text to show, where, and the
// field that takes the focus.
struct SmsOutcome {
    enum class Field { None, Account, Password, Numbers, Content };
    bool ok = false;
    QString text;
    common::MsgIcon icon = common::MsgIcon::Warning;
    bool onResultLine = false;  // the red line of the login group instead of a message box
    Field field = Field::None;
    bool toLoginPage = false;
    QString badLine;  // "检查手机号": the first incorrect line
};

// The commands of the SMS window on the login record of this run.
class SmsAccount {
public:
    // The most characters a typed message may hold, its signature and brackets
    // included; a line break counts as one.
    static constexpr int kMaxContent = 70;

    // "登录": a balance query with the trimmed account and password. Success
    // makes the record "已登录" with them and the reported count; anything
    // else leaves the record as it was.
    static SmsOutcome login(SmsLogin& s, const QString& account, const QString& password, int timeoutMs);
    // "注销": local only.
    static SmsOutcome logout(SmsLogin& s);
    // "发送短信" of the number page: all numbers in one request. After a sent
    // message the count comes from a balance query that answered "操作成功".
    static SmsOutcome send(SmsLogin& s, const QString& numbers, const QString& content, int timeoutMs);
    // "检查手机号": the first line that is not exactly eleven digits.
    static SmsOutcome checkNumbers(const QString& numbers);
    static int contentLength(const QString& content);

    // The three panels of the status bar.
    static QString statePanel(const SmsLogin& s) { return QStringLiteral("  登录状态：") + s.state; }
    static QString accountPanel(const SmsLogin& s) { return QStringLiteral("  用户帐号：") + s.account; }
    static QString remainingPanel(const SmsLogin& s) {
        return QStringLiteral("  剩余条数：") + s.remaining + QStringLiteral("条");
    }

    // Every non-empty [联系电话] of the listed (filtered) members, in list order.
    static QStringList listedPhones(data::Dataset& members);
    // The lines appended to a number list, each on a line of its own.
    static QString appendLines(const QString& list, const QStringList& lines);

    // The member list's narrowings.
    static data::Filter withPhone();
    static data::Filter birthdayOn(const QDate& day);  // [生日格式] "MM-dd"

    // "保存": the two switches into [短信设置] (its row added when missing, in
    // the same transaction) and into the record.
    static void saveSwitches(SmsLogin& s, bool consumption, bool recharge);
};

}  // namespace sms
