/*
 * Checks what was typed in the SMS window, talks to the gateway and keeps the login record in step
 * with the answers. A command stops at the first check that fails and returns an SmsOutcome saying
 * what to show and where, so nothing here touches the screen. The record comes in by reference,
 * and sending uses the account and password an earlier login stored in it. The rest prepares phone
 * lists, member filters and the notice switches.
 */
#include "sms/SmsAccount.h"

#include <algorithm>

#include "data/GlossdeskDM.h"
#include "data/Sql.h"
#include "sms/GatewayAnswer.h"
#include "sms/GatewayBody.h"
#include "sms/PostToGateway.h"

namespace sms {

namespace {

using Field = SmsOutcome::Field;

SmsOutcome refuse(const QString& text, common::MsgIcon icon, Field field) {
    SmsOutcome o;
    o.text = text;
    o.icon = icon;
    o.field = field;
    return o;
}

SmsOutcome failure(const GatewayAnswer& a) {
    SmsOutcome o;
    o.text = a.failureText();
    o.icon = a.kind == GatewayAnswer::Kind::Answered ? common::MsgIcon::Warning : common::MsgIcon::Error;
    return o;
}

}  // namespace

SmsOutcome SmsAccount::login(SmsLogin& s, const QString& account, const QString& password, int timeoutMs) {
    const QString a = account.trimmed();
    const QString p = password.trimmed();
    if (a.isEmpty()) return refuse(QStringLiteral("用户账号不能为空！"), common::MsgIcon::Error, Field::Account);
    if (p.isEmpty()) return refuse(QStringLiteral("用户密码不能为空！"), common::MsgIcon::Error, Field::Password);
    const GatewayBody body = GatewayBody::overage(a, p);
    if (!body.ok()) return refuse(body.refusal, common::MsgIcon::Error, Field::Account);
    const GatewayAnswer answer = GatewayAnswer::read(PostToGateway(s.url, body.bytes, timeoutMs));
    // Other kinds of answer go to a message box. A refusal the gateway answered goes to the result
    // line, because onResultLine is set before the success test.
    if (answer.kind != GatewayAnswer::Kind::Answered) return failure(answer);
    SmsOutcome o;
    o.onResultLine = true;
    if (!answer.succeeded()) {
        o.text = answer.failureText();
        return o;
    }
    // loggedIn() compares with this exact text, so the two literals must change together.
    s.state = QStringLiteral("已登录");
    s.account = a;
    s.password = p;
    s.remaining = answer.overage;
    o.ok = true;
    o.text = QStringLiteral("用户登录成功");
    return o;
}

SmsOutcome SmsAccount::logout(SmsLogin& s) {
    s.state = QStringLiteral("未登录");
    s.account.clear();
    s.password.clear();
    s.remaining = QStringLiteral("0");
    SmsOutcome o;
    o.ok = true;
    o.onResultLine = true;
    o.text = QStringLiteral("用户已注销");
    return o;
}

int SmsAccount::contentLength(const QString& content) {
    QString c = content;
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Counting code points instead of QChar units makes a character outside the basic plane, such
    // as U+1F600, count once and not twice.
    return static_cast<int>(c.toUcs4().size());
}

SmsOutcome SmsAccount::send(SmsLogin& s, const QString& numbers, const QString& content, int timeoutMs) {
    using common::MsgIcon;
    if (!s.loggedIn()) {
        SmsOutcome o = refuse(QStringLiteral("请先登录，然后再发送短信！"), MsgIcon::Warning, Field::Account);
        o.toLoginPage = true;
        return o;
    }
    if (numbers.trimmed().isEmpty()) return refuse(QStringLiteral("手机号码不能为空！"), MsgIcon::Warning, Field::Numbers);
    if (content.trimmed().isEmpty()) return refuse(QStringLiteral("短信内容不能为空！"), MsgIcon::Warning, Field::Content);
    // Exactly 70 passes and 71 is refused. The untrimmed text is measured, as that is what goes
    // into the request.
    if (contentLength(content) > kMaxContent)
        return refuse(QStringLiteral("短信内容最多70个字（含签名），请修改后再发送短信！"), MsgIcon::Warning, Field::Content);
    const GatewayBody body = GatewayBody::send(s.account, s.password, numbers, content);
    if (!body.ok()) return refuse(body.refusal, MsgIcon::Warning, Field::Content);
    const GatewayAnswer answer = GatewayAnswer::read(PostToGateway(s.url, body.bytes, timeoutMs));
    if (!answer.succeeded()) return failure(answer);
    // The message has already been accepted here, so a failed balance query does not turn the
    // result into a failure; the record then keeps its old count.
    const GatewayAnswer balance = GatewayAnswer::read(
        PostToGateway(s.url, GatewayBody::overage(s.account, s.password).bytes, timeoutMs));
    if (balance.succeeded()) s.remaining = balance.overage;
    SmsOutcome o;
    o.ok = true;
    o.text = QStringLiteral("短信发送成功！");
    return o;
}

SmsOutcome SmsAccount::checkNumbers(const QString& numbers) {
    using common::MsgIcon;
    if (numbers.trimmed().isEmpty()) return refuse(QStringLiteral("手机号码不能为空！"), MsgIcon::Error, Field::Numbers);
    QString text = numbers;
    // Breaks are made uniform before the split, since a leftover \r would make an eleven-digit
    // line twelve characters long.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QChar(u'\n'));
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();  // the break after the last number
    for (const QString& line : lines) {
        // Comparing with '0' to '9' keeps out other Unicode digits, which QChar::isDigit would
        // accept. A number with a 0 put in front has twelve characters and fails on size.
        const bool digits = line.size() == 11 && std::all_of(line.begin(), line.end(),
                                                             [](QChar c) { return c >= QChar(u'0') && c <= QChar(u'9'); });
        if (!digits) {
            SmsOutcome o = refuse(QStringLiteral("有不正确的手机号[") + line + QStringLiteral("]，请修改后再发送短信！"),
                                  MsgIcon::Warning, Field::Numbers);
            o.badLine = line;
            return o;
        }
    }
    SmsOutcome o;
    o.ok = true;
    o.text = QStringLiteral("检查完成，手机号码全部正确！");
    return o;
}

QStringList SmsAccount::listedPhones(data::Dataset& members) {
    QStringList phones;
    if (!members.isOpen()) return phones;
    // The walk moves the current row of a dataset the member grid is bound to, so the row number
    // is noted first and restored afterwards.
    const int at = members.recNo();
    for (members.first(); !members.eof(); members.next()) {
        const QString phone = members.field(QStringLiteral("联系电话")).toString();
        if (!phone.isEmpty()) phones.append(phone);
    }
    members.moveTo(at);
    return phones;
}

QString SmsAccount::appendLines(const QString& list, const QStringList& lines) {
    QString text = list;
    for (const QString& line : lines) {
        // A break is added only where one is needed: both "A" and "A\n" become "A\nB" for the line
        // "B", and an empty list gets no blank first line.
        if (!text.isEmpty() && !text.endsWith(QChar(u'\n'))) text += QChar(u'\n');
        text += line;
    }
    return text;
}

data::Filter SmsAccount::withPhone() {
    return data::Filter::condition(QStringLiteral("联系电话"), data::Filter::Op::NotEquals, QString());
}

data::Filter SmsAccount::birthdayOn(const QDate& day) {
    // In Qt formats MM is the month and mm the minutes. 5 March gives "03-05", which matches
    // whatever the birth year.
    return data::Filter::equals(QStringLiteral("生日格式"), day.toString(QStringLiteral("MM-dd")));
}

void SmsAccount::saveSwitches(SmsLogin& s, bool consumption, bool recharge) {
    data::Transaction t(dm().mainADOC);
    const QVariantMap p{{QStringLiteral("xfdx"), consumption}, {QStringLiteral("czdx"), recharge}};
    if (data::sql::execute(QStringLiteral("update [短信设置] set [消费短信]=:xfdx,[充值短信]=:czdx"), p) == 0)
        data::sql::execute(QStringLiteral("insert into [短信设置] ([消费短信],[充值短信]) values (:xfdx,:czdx)"), p);
    t.commit();
    // Set after the commit, so an exception on the way leaves the switches in memory as they were.
    s.consumptionNotice = consumption;
    s.rechargeNotice = recharge;
}

}  // namespace sms
