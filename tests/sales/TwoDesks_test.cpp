#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "SalesData.h"
#include "sales/Checkout.h"
#include "sales/TicketLines.h"
#include "support/Fakes.h"

using namespace sales;

// Several desks on one server database: two desks ring up sales for the same
// member at the same moment, and a desk dies in the middle of a sale.
namespace {

const QDate kToday(2025, 3, 7);
const QString kCard = QStringLiteral("1001");

void shop(support::TestDb& db) {
    salesdata::member(db, kCard, QStringLiteral("普通会员"), 20000);
    salesdata::goods(db, QStringLiteral("0001"), QStringLiteral("洗面奶"), 12.5, QStringLiteral("护肤品"), 1000);
}

// One sale of two units of 洗面奶, paid from the card, on the desk of this thread.
void ringUpOne() {
    TicketLines::clear();
    TicketLines::append(QStringLiteral("0001"), QStringLiteral("洗面奶"), 12.5, 1, 2, LineAmounts::atRate(12.5, 1, 2));
    NewTicket t;
    t.card = kCard;
    t.memberName = QStringLiteral("张丽");
    t.discountMethod = QStringLiteral("不优惠");
    t.level = QStringLiteral("普通会员");
    t.date = kToday;
    t.amount = 25;
    t.pointsBase = 25;
    t.payment = Payment::single(QStringLiteral("储值卡"), 25);
    Checkout::commitNew(t, QStringLiteral("小王"), QDateTime(kToday, QTime(10, 15, 30)));
}

// What the sales leave: the member's figures, the stock, the numbers.
struct Outcome {
    QVariantMap member;
    double stock = 0;
    QStringList numbers;
    qint64 lines = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome outcome(support::TestDb& db) {
    Outcome o;
    o.member = db.rows(QStringLiteral("select [卡内余额],[累计消费],[会员积分],[积分余额],[会员卡等级] from [会员信息] "
                                      "where [会员卡号]=:k"),
                       {{QStringLiteral("k"), kCard}})
                   .value(0);
    o.stock = db.scalar(QStringLiteral("select [数量] from [商品信息] where [商品编号]='0001'")).toDouble();
    for (const QVariantMap& r : db.rows(QStringLiteral("select [消费编号] from [会员消费] order by [消费编号]")))
        o.numbers.append(r.value(QStringLiteral("消费编号")).toString());
    o.lines = db.scalar(QStringLiteral("select count(*) from [消费商品]")).toLongLong();
    return o;
}

// A desk of its own: another connection to the same database.
struct Desk {
    explicit Desk(const QString& database) {
        module.mainADOC.openServer(support::TestDb::serverAddress(database));
        setDm(&module);
    }
    ~Desk() { setDm(nullptr); }
    TglossdeskDMForm module;
};

TEST(TwoDesks, SalesForOneMemberEndAsIfRungUpOneAfterTheOther) {
    if (!support::TestDb::onServer()) GTEST_SKIP() << "the encrypted file serves one desk; several desks share a server";
    support::FakeClock clock{QDateTime(kToday, QTime(10, 15, 30))};
    Outcome serial;
    {
        support::TestDb db;
        shop(db);
        for (int i = 0; i < 400; ++i) ringUpOne();
        serial = outcome(db);
    }
    ASSERT_EQ(serial.numbers.size(), 400);
    EXPECT_EQ(serial.member.value(QStringLiteral("卡内余额")).toDouble(), 20000 - 400 * 25.0);
    EXPECT_EQ(serial.stock, 1000 - 800.0);

    support::TestDb db;
    shop(db);
    std::atomic<int> failures{0};
    const auto desk = [&] {
        try {
            Desk d(db.serverDatabase());
            for (int i = 0; i < 200; ++i) ringUpOne();
        } catch (...) {
            ++failures;
        }
    };
    std::thread first(desk), second(desk);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    const Outcome both = outcome(db);
    EXPECT_EQ(both.member, serial.member);
    EXPECT_EQ(both.stock, serial.stock);
    EXPECT_EQ(both.lines, 400);
    EXPECT_EQ(QSet<QString>(both.numbers.begin(), both.numbers.end()).size(), 400);
    EXPECT_EQ(both.numbers, serial.numbers);  // 20250307001 ... 20250307400
}

TEST(TwoDesks, ADeskKilledInTheMiddleOfASaleLeavesNothingOfIt) {
    if (!support::TestDb::onServer()) GTEST_SKIP() << "the encrypted file serves one desk; several desks share a server";
    support::FakeClock clock{QDateTime(kToday, QTime(10, 15, 30))};
    support::TestDb db;
    shop(db);
    const Outcome before = outcome(db);
    // The sale stalls at its write of the member's figures, after its goods
    // lines, stock and consumption row (the server's own SQL: a test aid).
    db.conn().runServerText(
        "create function mry_test_stall() returns trigger language plpgsql as "
        "$$ begin perform pg_sleep(2); return new; end $$; "
        "create trigger stall before update on \"会员信息\" for each row execute function mry_test_stall()");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other desk: a process of its own with its own connection.
        try {
            Desk d(db.serverDatabase());
            ringUpOne();
        } catch (...) {
        }
        _exit(0);
    }
    const QString stalled = QStringLiteral(
        "select count(*) from pg_stat_activity where datname=current_database() "
        "and wait_event='PgSleep'");
    for (int i = 0; i < 200 && db.scalar(stalled).toInt() == 0; ++i) QThread::msleep(10);
    ASSERT_EQ(db.scalar(stalled).toInt(), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    // The server ends the dead desk's session and its transaction with it.
    const QString others = QStringLiteral(
        "select count(*) from pg_stat_activity where datname=current_database() "
        "and pid<>pg_backend_pid()");
    for (int i = 0; i < 500 && db.scalar(others).toInt() > 0; ++i) QThread::msleep(10);
    EXPECT_EQ(db.scalar(others).toInt(), 0);
    EXPECT_EQ(outcome(db), before);
    EXPECT_EQ(db.count(QStringLiteral("员工提成")), 0);
    // Nothing of it is left in the way either: the next sale books at once.
    db.conn().runServerText("drop trigger stall on \"会员信息\"");
    ringUpOne();
    EXPECT_EQ(outcome(db).numbers, QStringList{QStringLiteral("20250307001")});
}

}  // namespace
