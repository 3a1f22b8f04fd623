#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <functional>
#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "SalesData.h"
#include "data/Sql.h"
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

// A ticket of units of 洗面奶 for the member, booked on the desk of this
// thread: paid from the card, or held.
void book(int units, bool held) {
    TicketLines::clear();
    TicketLines::append(QStringLiteral("0001"), QStringLiteral("洗面奶"), 12.5, 1, units, LineAmounts::atRate(12.5, 1, units));
    NewTicket t;
    t.card = kCard;
    t.memberName = QStringLiteral("张丽");
    t.discountMethod = QStringLiteral("不优惠");
    t.level = QStringLiteral("普通会员");
    t.date = kToday;
    t.amount = 12.5 * units;
    t.pointsBase = 25;
    if (held) {
        t.payment.method = QStringLiteral("现金");
        t.held = HeldBill{QStringLiteral("张丽"), {}, {}, {}};
    } else {
        t.payment = Payment::single(QStringLiteral("储值卡"), t.amount);
    }
    Checkout::commitNew(t, QStringLiteral("小王"), QDateTime(kToday, QTime(10, 15, 30)));
}

void ringUpOne() { book(2, false); }
void holdOne() { book(1, true); }

// Takes every bill the member's list shows, paid from the card; a bill
// another desk took first is refused. The bills taken here.
int takeEveryBill() {
    int taken = 0;
    for (const QVariantMap& bill : data::sql::rows(QStringLiteral("select [挂帐单号] from [挂帐单] where [会员卡号]=:k "
                                                                  "order by [挂帐单号]"),
                                                   {{QStringLiteral("k"), kCard}}))
        try {
            Checkout::settleHeld(bill.value(QStringLiteral("挂帐单号")).toString(), kCard,
                                 Payment::single(QStringLiteral("储值卡"), 12.5), QString());
            ++taken;
        } catch (const common::Refused& r) {
            EXPECT_EQ(r.text(), kBillGone);
        }
    return taken;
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

TEST(TwoDesks, HeldBillsHeldAndTakenAtOnceEndAsIfOneAfterTheOther) {
    if (!support::TestDb::onServer()) GTEST_SKIP() << "the encrypted file serves one desk; several desks share a server";
    support::FakeClock clock{QDateTime(kToday, QTime(10, 15, 30))};
    const auto sales = [](support::TestDb& db) {
        return db.rows(QStringLiteral("select [消费编号],[结帐状态],[付款方式],[储值卡] from [会员消费] order by [消费编号]"));
    };
    Outcome serial;
    QList<QVariantMap> serialSales;
    {
        support::TestDb db;
        shop(db);
        for (int i = 0; i < 100; ++i) holdOne();
        EXPECT_EQ(takeEveryBill(), 100);
        serial = outcome(db);
        serialSales = sales(db);
    }
    EXPECT_EQ(serial.member.value(QStringLiteral("卡内余额")).toDouble(), 20000 - 100 * 12.5);
    EXPECT_EQ(serialSales.value(99).value(QStringLiteral("结帐状态")).toString(), QStringLiteral("已结帐"));

    support::TestDb db;
    shop(db);
    std::atomic<int> failures{0}, taken{0};
    // Both desks hold bills at once, then both take every bill at once.
    const auto both = [&](const std::function<void()>& work) {
        const auto desk = [&] {
            try {
                Desk d(db.serverDatabase());
                work();
            } catch (...) {
                ++failures;
            }
        };
        std::thread first(desk), second(desk);
        first.join();
        second.join();
    };
    both([] {
        for (int i = 0; i < 50; ++i) holdOne();
    });
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 100);
    both([&] { taken += takeEveryBill(); });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(taken.load(), 100);
    EXPECT_EQ(db.count(QStringLiteral("挂帐单")), 0);
    EXPECT_EQ(outcome(db), serial);
    EXPECT_EQ(sales(db), serialSales);
}

}  // namespace
