#include "members/MemberLookup.h"

#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "reminders/EventRemindersToday.h"
#include "reminders/ReminderDueOn.h"

namespace members {

namespace {

QString text(data::Dataset& q, const QString& column) { return q.field(column).toString(); }

// The numbers of a member row in the page's formats.
void setNumbers(ShownMember& m, data::Dataset& q) {
    m.points = QString::number(q.field(QStringLiteral("会员积分")).toLongLong()) + QStringLiteral("分");
    m.balance = data::Money::yuan(q.field(QStringLiteral("卡内余额")).toDouble());
    m.remaining = QString::number(q.field(QStringLiteral("剩余次数")).toLongLong()) + QStringLiteral("次");
    m.spending = data::Money::yuan(q.field(QStringLiteral("累计消费")).toDouble());
    m.notes = text(q, QStringLiteral("备注信息"));
}

// ADOQ_hykhxx opened for a card; true when a member has it.
bool openMember(const QString& card) {
    data::Query& q = dm().ADOQ_hykhxx;
    q.close();
    q.setParam(QStringLiteral("hykh"), card);
    q.open();
    return !q.isEmpty();
}

}  // namespace

std::optional<ShownMember> MemberLookup::find(const QString& card) {
    data::Query& q = dm().ADOQ_hykhxx;
    if (!openMember(card)) {
        q.close();
        return std::nullopt;
    }
    q.first();
    ShownMember m;
    m.card = text(q, QStringLiteral("会员卡号"));
    m.name = text(q, QStringLiteral("会员姓名"));
    m.discountMethod = text(q, QStringLiteral("优惠方式"));
    m.level = text(q, QStringLiteral("会员卡等级"));
    m.status = text(q, QStringLiteral("当前状态"));
    m.phone = text(q, QStringLiteral("联系电话"));
    m.address = text(q, QStringLiteral("联系地址"));
    m.otherInfo = text(q, QStringLiteral("其它信息"));
    m.photo = text(q, QStringLiteral("会员照片"));
    setNumbers(m, q);
    q.close();
    return m;
}

ShownMember MemberLookup::walkIn() {
    ShownMember m;
    m.card = kWalkInCard;
    m.name = QStringLiteral("无卡客户");
    m.discountMethod = QStringLiteral("不优惠");
    m.level = QStringLiteral("无卡客户");
    m.status = QStringLiteral("可用");
    m.otherInfo = QStringLiteral("所有的散客都用该卡号消费");
    if (openMember(kWalkInCard)) {
        dm().ADOQ_hykhxx.first();
        setNumbers(m, dm().ADOQ_hykhxx);
    }
    dm().ADOQ_hykhxx.close();
    return m;
}

void MemberLookup::saveNotes(const QString& card, const QString& notes) {
    dm().mainADOC.execute(QStringLiteral("update [会员信息] set [备注信息]=:bzxx where [会员卡号]=:hykh"),
                          {{QStringLiteral("bzxx"), notes.trimmed()}, {QStringLiteral("hykh"), card}});
}

void MemberLookup::clearPersonalReminders() {
    dm().mainADOC.execute(QStringLiteral("delete from [临时个人提醒]"));
}

void MemberLookup::fillPersonalReminders(const QString& card, const QDate& day) {
    data::Connection& c = dm().mainADOC;
    const reminders::BirthdaySettings birthdays = reminders::readBirthdaySettings();

    data::Transaction t(c);
    clearPersonalReminders();
    data::Dataset& list = dm().ADODS_list;
    list.setSql(QStringLiteral("select * from [事件提醒] where [会员卡号]=:hykh order by [编号]"));
    list.setParam(QStringLiteral("hykh"), card);
    list.open();
    for (list.first(); !list.eof(); list.next()) {
        if (!reminders::ReminderDueOn(text(list, QStringLiteral("提醒方式")), text(list, QStringLiteral("提醒格式")),
                                      day, birthdays.on, birthdays.daysAhead))
            continue;
        c.execute(QStringLiteral("insert into [临时个人提醒] ([编号],[提醒时间],[会员姓名],[提醒状态],[提醒方式],"
                                 "[提醒格式],[提醒内容],[联系结果]) "
                                 "values(:bh,:txsj,:czxm,:txzt,:txfs,:txgs,:txnr,:lxjg)"),
                  {{QStringLiteral("bh"), list.field(QStringLiteral("编号"))},
                   {QStringLiteral("txsj"), list.field(QStringLiteral("提醒时间"))},
                   {QStringLiteral("czxm"), list.field(QStringLiteral("会员姓名"))},
                   {QStringLiteral("txzt"), list.field(QStringLiteral("提醒状态"))},
                   {QStringLiteral("txfs"), list.field(QStringLiteral("提醒方式"))},
                   {QStringLiteral("txgs"), list.field(QStringLiteral("提醒格式"))},
                   {QStringLiteral("txnr"), list.field(QStringLiteral("提醒内容"))},
                   {QStringLiteral("lxjg"), list.field(QStringLiteral("联系结果"))}});
    }
    list.close();
    t.commit();
}

}  // namespace members
