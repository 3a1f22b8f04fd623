/*
 * Runs the member page against a test database with the clock fixed. A card typed in, picked in
 * the search panel or taken by the walk-in button fills the labels, notes, photo and lists, and a
 * later lookup replaces them. The lists are read during the lookup, so a test writes its rows
 * first and looks the card up afterwards. Commands that belong to other windows leave the page as
 * signals, many of them after a permission check, and the tests count these signals. The last test
 * checks the state in which the page starts inside the main window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "common/grid.h"
#include "data/GlossdeskDM.h"
#include "members/memberpage.h"
#include "members/photo.h"
#include "common/Session.h"
#include "shell/mainform.h"
#include "support/screenfixture.h"

namespace {

using common::MsgIcon;

// Gives each test a page of its own, together with helpers that write members, type a card and
// read back labels and lists.
class MemberPageTest : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        // 7 March 2025 is a Friday. The reminder tests depend on this date, and it is set before
        // the page is created so that nothing reads another one.
        clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
        ScreenTest::SetUp();
        page = std::make_unique<MemberPage>();
        page->resize(1000, 640);
    }

    // Builds the insert from the given columns, so a test names only those it cares about. The
    // values are bound, which lets a name such as O'Neil through without escaping, while the
    // column names go into the statement as they are.
    void addMember(const QString& card, const QVariantMap& columns) {
        QVariantMap values = columns;
        // Set after the copy, so the card argument wins over a card number among the columns.
        values[QStringLiteral("会员卡号")] = card;
        QStringList names, params;
        QVariantMap bound;
        int i = 0;
        // Name, placeholder and value are added in the same round, which keeps them matched: two
        // columns give :p0 and :p1 in the order of the map.
        for (auto it = values.begin(); it != values.end(); ++it, ++i) {
            names << "[" + it.key() + "]";
            params << QStringLiteral(":p%1").arg(i);
            bound[QStringLiteral("p%1").arg(i)] = it.value();
        }
        db.exec("insert into [会员信息] (" + names.join(',') + ") values (" + params.join(',') + ")", bound);
    }

    // Adds card 1001 with a value for every label and for the notes, so a label that is not filled
    // shows up in the comparison.
    void addWangFang() {
        addMember(QStringLiteral("1001"), {{QStringLiteral("会员姓名"), QStringLiteral("王芳")},
                                           {QStringLiteral("优惠方式"), QStringLiteral("不优惠")},
                                           {QStringLiteral("会员卡等级"), QStringLiteral("普通会员")},
                                           {QStringLiteral("会员积分"), 120},
                                           {QStringLiteral("卡内余额"), 12.5},
                                           {QStringLiteral("剩余次数"), 5},
                                           {QStringLiteral("当前状态"), QStringLiteral("可用")},
                                           {QStringLiteral("联系电话"), QStringLiteral("13812345678")},
                                           {QStringLiteral("联系地址"), QStringLiteral("南京路8号")},
                                           {QStringLiteral("其它信息"), QStringLiteral("老客户")},
                                           {QStringLiteral("累计消费"), 300.0},
                                           {QStringLiteral("备注信息"), QStringLiteral("喜欢玫瑰精油")}});
    }

    // Goes through the Return key as a user would, while tests that need only the result call
    // lookUp() directly.
    void enter(const QString& text) {
        page->cardBox->setText(text);
        QTest::keyClick(page->cardBox, Qt::Key_Return);
    }

    // One column's display texts, every row (as when scrolled to the end).
    static QStringList column(common::Grid* g, const QString& name) {
        // The model loads its rows in batches and rowCount() counts only the loaded ones, so
        // without the loop below a long list would be cut short.
        common::DatasetModel* m = g->datasetModel();
        while (m->canFetchMore({})) m->fetchMore({});
        // The column is found by its name, so the helper does not depend on the order of the
        // columns in the query. The texts are the formatted ones, such as 56.50 for 56.5.
        const int c = m->dataset().columnIndex(name);
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }
    // Asks the grid and not the dataset: a hidden column is still in the data and can be read by
    // name.
    static bool hidden(common::Grid* g, const QString& name) {
        return g->isColumnHidden(g->datasetModel()->dataset().columnIndex(name));
    }

    // Returns the twelve labels in a fixed order, which the expected lists of the tests must
    // follow: card, name, discount, level, points, balance, remaining uses, status, phone,
    // address, other and spending.
    QStringList labels() const {
        return {page->cardLabel->text(),      page->nameLabel->text(),   page->discountLabel->text(),
                page->levelLabel->text(),     page->pointsLabel->text(), page->balanceLabel->text(),
                page->remainingLabel->text(), page->statusLabel->text(), page->phoneLabel->text(),
                page->addressLabel->text(),   page->otherLabel->text(),  page->spendingLabel->text()};
    }

    // Created in SetUp() and not with the fixture, because gtest constructs the fixture before it
    // calls SetUp(), and the clock would not be set yet.
    std::unique_ptr<MemberPage> page;
};

TEST_F(MemberPageTest, EnterLooksUpTheTrimmedCardShowsEveryLabelAndEmptiesTheBox) {
    addWangFang();
    // The spaces around the number must be dropped, otherwise the card would not be found.
    enter(QStringLiteral(" 1001 "));

    // Numbers get their unit here, and amounts have no trailing zeros: 120 points, 12.5 yuan, 5
    // uses, and 300.0 spent is written as 300.
    EXPECT_EQ(labels(), (QStringList{"1001", "王芳", "不优惠", "普通会员", "120分", "12.5元", "5次", "可用", "13812345678",
                                     "南京路8号", "老客户", "300元"}));
    EXPECT_EQ(page->shownCard(), QStringLiteral("1001"));
    EXPECT_EQ(page->notesBox->toPlainText(), QStringLiteral("喜欢玫瑰精油"));
    EXPECT_EQ(page->statusLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(page->cardBox->text(), QString());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MemberPageTest, AnUnknownCardIsReportedAndKeepsTheShownMember) {
    addWangFang();
    enter(QStringLiteral("1001"));
    // Taken before the failed lookup, so the comparison below covers all twelve labels and not
    // only the card number.
    const QStringList before = labels();

    enter(QStringLiteral("9999"));

    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("会员卡号不存在！"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    EXPECT_EQ(labels(), before);
    // The box is emptied only after a card was found. An unknown number stays there to be
    // corrected.
    EXPECT_EQ(page->cardBox->text(), QStringLiteral("9999"));
    // The direct call tells of the failure by its return value.
    EXPECT_FALSE(page->lookUp(QStringLiteral("9999")));
}

TEST_F(MemberPageTest, AnEmptyBoxOrAnotherKeyLooksNothingUp) {
    addWangFang();
    page->cardBox->setText(QStringLiteral("1001"));
    // Tab leaves the field without a lookup, even though the box holds a valid card.
    QTest::keyClick(page->cardBox, Qt::Key_Tab);
    EXPECT_EQ(page->shownCard(), QString());
    // Spaces alone count as an empty box, so there is neither a lookup nor a message about an
    // unknown card.
    enter(QStringLiteral("   "));
    EXPECT_EQ(page->shownCard(), QString());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MemberPageTest, StatusColourAndAmountFormats) {
    struct Case {
        const char* status;
        double balance;
        double spending;
        int points;
        const char* balanceText;
        const char* spendingText;
        const char* pointsText;
        QColor colour;
    };
    // The colour follows the status, blue for usable and red for not usable. The sum 0.1 + 0.2 is
    // slightly more than 0.3 as a double and must still be written as 0.3, and 15000 gets no
    // separator or exponent.
    const Case cases[] = {
        {"可用", 300, 12.5, 0, "300元", "12.5元", "0分", Qt::blue},
        {"不可用", 12.5, 0, 7, "12.5元", "0元", "7分", Qt::red},
        {"可用", 0.1 + 0.2, 1999.99, 15000, "0.3元", "1999.99元", "15000分", Qt::blue},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a card of its own, 201 to 203, so the rows do not collide in the table.
        const QString card = QStringLiteral("20%1").arg(++n);
        addMember(card, {{QStringLiteral("当前状态"), QString::fromUtf8(c.status)},
                         {QStringLiteral("卡内余额"), c.balance},
                         {QStringLiteral("累计消费"), c.spending},
                         {QStringLiteral("会员积分"), c.points}});
        ASSERT_TRUE(page->lookUp(card));
        EXPECT_EQ(page->statusLabel->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(page->statusLabel->palette().color(QPalette::WindowText), c.colour) << c.status;
        EXPECT_EQ(page->balanceLabel->text(), QString::fromUtf8(c.balanceText));
        EXPECT_EQ(page->spendingLabel->text(), QString::fromUtf8(c.spendingText));
        EXPECT_EQ(page->pointsLabel->text(), QString::fromUtf8(c.pointsText));
    }
}

TEST_F(MemberPageTest, ConsumptionListNewestFirstWithTheGoodsOfTheClickedRow) {
    addWangFang();
    addMember(QStringLiteral("1002"), {{QStringLiteral("会员姓名"), QStringLiteral("李娜")}});
    // The amount is bound once and used twice, as the total and as the cash paid.
    const QString sale = QStringLiteral(
        "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[付款方式],[现金],[所得积分]) "
        "values (:bh,:kh,:rq,:je,'现金',:je,3)");
    db.exec(sale, {{"bh", "20250301001"}, {"kh", "1001"}, {"rq", "2025-03-01 09:30:00"}, {"je", 80.0}});
    db.exec(sale, {{"bh", "20250305002"}, {"kh", "1001"}, {"rq", "2025-03-05 15:00:00"}, {"je", 56.5}});
    // A sale of another card, newer than the other two, which would come first in the list if the
    // card were not part of the query.
    db.exec(sale, {{"bh", "20250305003"}, {"kh", "1002"}, {"rq", "2025-03-05 16:00:00"}, {"je", 10.0}});
    const QString goods = QStringLiteral(
        "insert into [消费商品] ([消费编号],[会员卡号],[商品名称],[单价],[数量],[折扣率],[折后金额]) "
        "values (:bh,:kh,:mc,:dj,:sl,:zk,:zh)");
    db.exec(goods,
            {{"bh", "20250301001"}, {"kh", "1001"}, {"mc", "洗发水"}, {"dj", 40.0}, {"sl", 2}, {"zk", 1.0}, {"zh", 80.0}});
    db.exec(goods,
            {{"bh", "20250305002"}, {"kh", "1001"}, {"mc", "面部护理"}, {"dj", 50.0}, {"sl", 1}, {"zk", 0.85}, {"zh", 42.5}});
    db.exec(goods,
            {{"bh", "20250305002"}, {"kh", "1001"}, {"mc", "修眉"}, {"dj", 14.0}, {"sl", 1}, {"zk", 1.0}, {"zh", 14.0}});

    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // The older sale was inserted first, so this order comes from sorting by date and not from the
    // table.
    EXPECT_EQ(column(page->consumptionGrid, QStringLiteral("消费日期")),
              (QStringList{"2025-03-05 15:00:00", "2025-03-01 09:30:00"}));
    EXPECT_EQ(column(page->consumptionGrid, QStringLiteral("消费金额")), (QStringList{"56.50", "80.00"}));
    EXPECT_TRUE(hidden(page->consumptionGrid, QStringLiteral("消费编号")));
    EXPECT_TRUE(hidden(page->consumptionGrid, QStringLiteral("所得积分")));
    EXPECT_FALSE(hidden(page->consumptionGrid, QStringLiteral("消费备注")));
    // Without any click the goods are those of the first row, the newest sale, which has two
    // items.
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品名称")), (QStringList{"面部护理", "修眉"}));
    // The price shown is the one after the discount: 50.0 at a rate of 0.85 gives 42.50, while
    // 14.0 at a rate of 1 stays 14.00.
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("单价")), (QStringList{"42.50", "14.00"}));
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("合计金额")), (QStringList{"42.50", "14.00"}));

    // The click below needs a place on the screen, so the grid has to be shown before the
    // rectangle of the row is asked for.
    page->show();
    const QModelIndex second = page->consumptionGrid->datasetModel()->index(1, 0);
    QTest::mouseClick(page->consumptionGrid->viewport(), Qt::LeftButton, {},
                      page->consumptionGrid->visualRect(second).center());
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品名称")), (QStringList{"洗发水"}));
    // Moving with the keyboard leaves the goods list alone.
    QTest::keyClick(page->consumptionGrid, Qt::Key_Up);
    // The current row is the newest sale again, while the goods are still those of the older one
    // that was clicked.
    EXPECT_EQ(page->consumptionGrid->currentRow(), 0);
    EXPECT_EQ(column(page->goodsGrid, QStringLiteral("商品名称")), (QStringList{"洗发水"}));

    ASSERT_TRUE(page->lookUp(QStringLiteral("1002")));
    EXPECT_EQ(column(page->consumptionGrid, QStringLiteral("消费金额")), (QStringList{"10.00"}));
    // The only sale of 1002 has no goods, so the list must become empty and not keep those of the
    // previous member.
    EXPECT_EQ(page->goodsGrid->datasetModel()->rowCount(), 0);
}

TEST_F(MemberPageTest, AMemberWithoutConsumptionsShowsEmptyLists) {
    addWangFang();
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // An empty result is normal for a new member: the lookup succeeds, and there is no first sale
    // whose goods could be read.
    EXPECT_EQ(page->consumptionGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(page->goodsGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(column(page->consumptionGrid, QStringLiteral("消费日期")), QStringList());
}

TEST_F(MemberPageTest, ExchangesAndHeldBillsOfTheCardOnly) {
    addWangFang();
    addMember(QStringLiteral("1002"), {});
    const QString exchange = QStringLiteral(
        "insert into [兑换商品记录] ([会员卡号],[兑换日期],[商品编号],[商品名称],[兑换数量],[兑换分数],[剩余积分]) "
        "values (:kh,'2025-03-01 10:00:00','D01',:mc,1,100,20)");
    db.exec(exchange, {{"kh", "1001"}, {"mc", "毛巾"}});
    db.exec(exchange, {{"kh", "1002"}, {"mc", "香皂"}});
    const QString bill = QStringLiteral(
        "insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名]) values (:dh,'2025-03-02 12:00:00',:je,:kh,'王芳')");
    db.exec(bill, {{"dh", "20250302002"}, {"je", 120.0}, {"kh", "1001"}});
    // Inserted after the bill with the higher number, so the order checked below has to come from
    // sorting by bill number.
    db.exec(bill, {{"dh", "20250302001"}, {"je", 35.0}, {"kh", "1001"}});
    // Bills and exchanges of 1002 are there to show that both lists are limited to the card looked
    // up.
    db.exec(bill, {{"dh", "20250302003"}, {"je", 9.0}, {"kh", "1002"}});

    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    EXPECT_EQ(column(page->exchangeGrid, QStringLiteral("商品名称")), (QStringList{"毛巾"}));
    EXPECT_EQ(column(page->billGrid, QStringLiteral("挂帐单号")), (QStringList{"20250302001", "20250302002"}));
    EXPECT_EQ(column(page->billGrid, QStringLiteral("挂帐金额")), (QStringList{"35.00", "120.00"}));
}

TEST_F(MemberPageTest, ExpiryRemindersOfTodayOnly) {
    addWangFang();
    addMember(QStringLiteral("1002"), {{QStringLiteral("会员姓名"), QStringLiteral("李娜")}});
    const QString due = QStringLiteral(
        "insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values (:kh,:mc,:rq,'')");
    // Only this reminder is both due today and for card 1001. The next two are a day early and a
    // day late, and the last belongs to another card.
    db.exec(due, {{"kh", "1001"}, {"mc", "疗程到期"}, {"rq", QDate(2025, 3, 7)}});
    db.exec(due, {{"kh", "1001"}, {"mc", "昨天"}, {"rq", QDate(2025, 3, 6)}});
    db.exec(due, {{"kh", "1001"}, {"mc", "明天"}, {"rq", QDate(2025, 3, 8)}});
    db.exec(due, {{"kh", "1002"}, {"mc", "别人的"}, {"rq", QDate(2025, 3, 7)}});

    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // The expiry list is the choice the page starts with, so nothing has to be clicked to see it.
    EXPECT_EQ(page->reminderStack->currentWidget(), page->expiryGrid);
    EXPECT_EQ(column(page->expiryGrid, QStringLiteral("提醒名称")), (QStringList{"疗程到期"}));
    // The reminder row stores only the card number, so the name in the list has to come from the
    // member table.
    EXPECT_EQ(column(page->expiryGrid, QStringLiteral("会员姓名")), (QStringList{"王芳"}));
    EXPECT_EQ(column(page->expiryGrid, QStringLiteral("提醒时间")), (QStringList{"2025-03-07"}));
    EXPECT_TRUE(hidden(page->expiryGrid, QStringLiteral("编号")));
}

TEST_F(MemberPageTest, EventChoiceCopiesTheCardsRulesDueToday) {
    addWangFang();
    // The seeded settings remind birthdays three days ahead.
    const QString rule = QStringLiteral(
        "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
        "values (:kh,'王芳','1:未联系',:fs,:gs,:sj,:nr,'')");
    // The format is what the date is compared with, the shown text is only what the list displays
    // as the time.
    auto add = [&](const char* card, const char* method, const char* format, const char* shown, const char* content) {
        db.exec(rule, {{"kh", card}, {"fs", method}, {"gs", format}, {"sj", shown}, {"nr", content}});
    };
    // Four of these eight rules apply on Friday 7 March: the one dated today, the weekly one for
    // Friday, the monthly one for day 07 and the birthday of 10 March, three days ahead. The
    // yearly one is for 8 March and the other birthday is four days off.
    add("1001", "1:一次性", "2025-03-07 00:00:00", "2025-03-07", "今天一次");
    add("1001", "1:一次性", "2025-03-06 00:00:00", "2025-03-06", "昨天一次");
    add("1001", "2:每周", "0000100", "五", "每周五");
    add("1001", "3:每月", "07", "07号", "每月七号");
    add("1001", "4:每年", "0308", "03月08号", "明年此时");
    add("1001", "5:生日提醒", "0310", "生日前3天", "三天后生日");
    add("1001", "5:生日提醒", "0311", "生日前3天", "四天后生日");
    add("1002", "3:每月", "07", "07号", "别人的");
    // A row left over from an earlier use of the working table, which has to be gone after the
    // list is built.
    db.exec(QStringLiteral("insert into [临时个人提醒] ([编号],[提醒内容]) values (99,'上次留下的')"));

    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // The member is already shown, so the click alone must build the list for that card, without
    // another lookup.
    QTest::mouseClick(page->eventChoice, Qt::LeftButton);

    EXPECT_EQ(page->reminderStack->currentWidget(), page->eventGrid);
    const auto rows = db.rows(QStringLiteral("select * from [临时个人提醒] order by [编号]"));
    // Also guards the loop below, which uses the row number as an index into the expected list.
    ASSERT_EQ(rows.size(), 4);
    // The numbers are those of the rules in the order they were added. 2, 5 and 7 are missing
    // because they are not due, 8 because it belongs to another card.
    const QList<QStringList> expected = {
        {"1", "2025-03-07", "王芳", "1:未联系", "1:一次性", "2025-03-07 00:00:00", "今天一次", ""},
        {"3", "五", "王芳", "1:未联系", "2:每周", "0000100", "每周五", ""},
        {"4", "07号", "王芳", "1:未联系", "3:每月", "07", "每月七号", ""},
        {"6", "生日前3天", "王芳", "1:未联系", "5:生日提醒", "0310", "三天后生日", ""},
    };
    const QStringList cols = {"编号", "提醒时间", "会员姓名", "提醒状态", "提醒方式", "提醒格式", "提醒内容", "联系结果"};
    for (int r = 0; r < rows.size(); ++r) {
        QStringList got;
        for (const QString& c : cols) got << rows[r].value(c).toString();
        EXPECT_EQ(got, expected[r]);
    }
    EXPECT_EQ(column(page->eventGrid, QStringLiteral("提醒内容")),
              (QStringList{"今天一次", "每周五", "每月七号", "三天后生日"}));
    EXPECT_TRUE(hidden(page->eventGrid, QStringLiteral("编号")));
    EXPECT_TRUE(hidden(page->eventGrid, QStringLiteral("提醒格式")));

    // A new lookup with this choice rebuilds the list, never appends.
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // Appending would give 8 rows here.
    EXPECT_EQ(db.count(QStringLiteral("临时个人提醒")), 4);

    QTest::mouseClick(page->expiryChoice, Qt::LeftButton);
    EXPECT_EQ(page->reminderStack->currentWidget(), page->expiryGrid);
}

TEST_F(MemberPageTest, SearchPanelMatchesTheTypedTextLiterally) {
    addWangFang();  // phone 13812345678
    // Together with the phone number of 1001, the next three members have 138 in a different
    // column each: card, name and address. 5001 has it nowhere and must never match.
    addMember(QStringLiteral("2138"), {{QStringLiteral("会员姓名"), QStringLiteral("赵敏")}});
    addMember(QStringLiteral("3001"), {{QStringLiteral("会员姓名"), QStringLiteral("小138")}});
    addMember(QStringLiteral("4001"), {{QStringLiteral("联系地址"), QStringLiteral("建设路138号")}});
    addMember(QStringLiteral("5001"), {{QStringLiteral("联系电话"), QStringLiteral("13900000000")}});
    addMember(QStringLiteral("6001"), {{QStringLiteral("会员姓名"), QStringLiteral("O'Neil")}});
    addMember(QStringLiteral("7001"), {{QStringLiteral("会员姓名"), QStringLiteral("A*B")}});
    addMember(QStringLiteral("8001"), {{QStringLiteral("联系地址"), QStringLiteral("100%纯")}});

    page->show();
    page->browseButton->click();
    ASSERT_TRUE(page->searchPanel->isVisible());
    EXPECT_EQ(page->searchBox->text(), QString());
    // The seeded walk-in card 0000 is part of the list, and the order is by card number.
    const QStringList everyone = {"0000", "1001", "2138", "3001", "4001", "5001", "6001", "7001", "8001"};
    EXPECT_EQ(column(page->searchGrid, QStringLiteral("会员卡号")), everyone);

    struct Case {
        const char* typed;
        QStringList cards;
    };
    // Spaces around the text are ignored, and spaces alone list everyone. The apostrophe, * and %
    // stand for themselves and not for wildcards, so each finds a single member. A small a finds
    // the capital A in A*B.
    const Case cases[] = {
        {"138", {"1001", "2138", "3001", "4001"}},
        {" 138 ", {"1001", "2138", "3001", "4001"}},
        {"'", {"6001"}},
        {"*", {"7001"}},
        {"%", {"8001"}},
        {"a*", {"7001"}},
        {"   ", everyone},
        {"", everyone},
    };
    for (const Case& c : cases) {
        // The list follows the text as it changes, no button is pressed.
        page->searchBox->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(column(page->searchGrid, QStringLiteral("会员卡号")), c.cards) << c.typed;
    }

    page->searchBox->setText(QStringLiteral("138"));
    // 138 finds 1001, 2138, 3001 and 4001, so row 3 is 4001.
    page->searchGrid->selectRow(3);
    page->searchOkButton->click();
    EXPECT_EQ(page->shownCard(), QStringLiteral("4001"));
    EXPECT_EQ(page->addressLabel->text(), QStringLiteral("建设路138号"));
    EXPECT_FALSE(page->searchPanel->isVisible());
    // Closing the panel closes its dataset and removes the filter. A filter left in place would
    // limit the list the next time the panel is opened.
    EXPECT_FALSE(dm().ADODS_xfhy.isOpen());
    EXPECT_TRUE(dm().ADODS_xfhy.filter().isEmpty());

    page->browseButton->click();
    // Cancel has to remove the filter too, even though no member was taken.
    page->searchBox->setText(QStringLiteral("赵"));
    page->searchCancelButton->click();
    EXPECT_FALSE(page->searchPanel->isVisible());
    EXPECT_TRUE(dm().ADODS_xfhy.filter().isEmpty());

    // Enter in the search box picks, Esc closes.
    page->browseButton->click();
    page->searchBox->setText(QStringLiteral("赵"));
    QTest::keyClick(page->searchBox, Qt::Key_Return);
    EXPECT_EQ(page->shownCard(), QStringLiteral("2138"));
    page->browseButton->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    QTest::keyClick(page->searchBox, Qt::Key_Escape);
    EXPECT_FALSE(page->searchPanel->isVisible());
    // A lookup still works after the panel was closed without a choice.
    ASSERT_TRUE(page->lookUp(QStringLiteral("4001")));
    EXPECT_EQ(page->shownCard(), QStringLiteral("4001"));
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MemberPageTest, PickingAMemberDeletedMeanwhileDoesNothingSilently) {
    addWangFang();
    addMember(QStringLiteral("1002"), {{QStringLiteral("会员姓名"), QStringLiteral("李娜")}});
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->show();
    page->browseButton->click();
    page->searchBox->setText(QStringLiteral("李娜"));
    // Deleted after the list was filtered, so the row can still be picked although its member is
    // gone.
    db.exec(QStringLiteral("delete from [会员信息] where [会员卡号]='1002'"));
    page->searchOkButton->click();
    // A typed card that does not exist gives a warning, but a picked one that has vanished does
    // not. The panel closes and the member shown before stays.
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(page->shownCard(), QStringLiteral("1001"));
    EXPECT_FALSE(page->searchPanel->isVisible());

    // An empty list leaves the panel open.
    page->browseButton->click();
    page->searchBox->setText(QStringLiteral("没有这个人"));
    // There is no row to take, so OK leaves the user in the panel to change the text.
    page->searchOkButton->click();
    EXPECT_TRUE(page->searchPanel->isVisible());
}

TEST_F(MemberPageTest, ClearEmptiesTheLabelsAndTheLists) {
    addWangFang();
    db.exec(QStringLiteral(
        "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额]) values ('20250301001','1001','2025-03-01 09:30:00',80)"));
    db.exec(QStringLiteral("insert into [挂帐单] ([挂帐单号],[会员卡号]) values ('20250302001','1001')"));
    db.exec(QStringLiteral(
        "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒方式],[提醒格式]) values ('1001','王芳','3:每月','07')"));
    // The choice is made before the lookup, so the lookup itself fills the working table with the
    // rule that is due today.
    page->eventChoice->click();
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // There must be a row to remove, otherwise the count of zero after clearing would prove
    // nothing.
    ASSERT_EQ(db.count(QStringLiteral("临时个人提醒")), 1);
    // A number that was typed but not looked up has to go as well.
    page->cardBox->setText(QStringLiteral("半截"));

    page->clearButton->click();

    EXPECT_EQ(labels(), QStringList(12, QString()));
    EXPECT_EQ(page->cardBox->text(), QString());
    EXPECT_EQ(page->notesBox->toPlainText(), QString());
    EXPECT_EQ(page->consumptionGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(page->goodsGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(page->billGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(page->exchangeGrid->datasetModel()->rowCount(), 0);
    EXPECT_EQ(db.count(QStringLiteral("临时个人提醒")), 0);
    // The dataset is open again after its table was emptied, so the grid shows an empty list and
    // not the old row.
    EXPECT_TRUE(dm().ADODS_tmpgrtx.isOpen());
    EXPECT_EQ(page->eventGrid->datasetModel()->rowCount(), 0);
}

TEST_F(MemberPageTest, SaveNotesNeedsAMemberAndStoresTheTrimmedText) {
    addWangFang();
    // Text in the notes box is not enough, since without a shown card there is no row to save it
    // to.
    page->notesBox->setPlainText(QStringLiteral("无人"));
    page->saveNotesButton->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("不能保存，请首先选择会员！"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);

    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    // Leading spaces and the trailing line break are removed before the text is stored.
    page->notesBox->setPlainText(QStringLiteral("  对薰衣草过敏\n  "));
    page->saveNotesButton->click();
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("备注信息保存成功！"));
    // The success message uses the same icon as the refusal, so only the text tells them apart.
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);
    // Asks for all members with notes, so it would also show if the text had been written to a
    // card other than 1001.
    EXPECT_EQ(db.rows(QStringLiteral("select [会员卡号],[备注信息] from [会员信息] where [备注信息]<>''")),
              (QList<QVariantMap>{{{"会员卡号", "1001"}, {"备注信息", "对薰衣草过敏"}}}));
}

TEST_F(MemberPageTest, WalkInShowsTheFixedTextsAndTheWalkInLists) {
    // The name and the other information are changed in the row to show that the page ignores them
    // for this card and uses fixed texts. Spending and notes are still read from the row.
    db.exec(
        QStringLiteral("update [会员信息] set [累计消费]=88.5,[会员积分]=0,[卡内余额]=0,[备注信息]='散客备注',"
                       "[其它信息]='改过的',[会员姓名]='改过的' where [会员卡号]='0000'"));
    db.exec(QStringLiteral(
        "insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额]) values ('20250307001','0000','2025-03-07 09:00:00',88.5)"));
    addWangFang();
    // Another member is shown first, so that her phone, address and lists would be noticed if they
    // stayed.
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));

    page->walkInButton->click();

    // Phone and address are empty, the name and the other information are the fixed texts, and the
    // 88.5 spent comes from the row.
    EXPECT_EQ(labels(), (QStringList{"0000", "无卡客户", "不优惠", "无卡客户", "0分", "0元", "0次", "可用", "", "",
                                     "所有的散客都用该卡号消费", "88.5元"}));
    EXPECT_EQ(page->statusLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(page->notesBox->toPlainText(), QStringLiteral("散客备注"));
    EXPECT_EQ(column(page->consumptionGrid, QStringLiteral("消费金额")), (QStringList{"88.50"}));
    EXPECT_EQ(page->photoPath(), QString());
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(MemberPageTest, PhotoShowsWhenItsFileExistsAndEnlargesCentred) {
    const QString file = db.dir() + QStringLiteral("/王芳.png");
    // Twice as wide as high, so swapped sides would be noticed in the size of the enlarged photo.
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(file));
    addWangFang();
    db.exec(QStringLiteral("update [会员信息] set [会员照片]=:f where [会员卡号]='1001'"), {{"f", file}});
    // A path is stored for 1002 but there is no such file, which has to count as having no photo.
    addMember(QStringLiteral("1002"), {{QStringLiteral("会员照片"), QString(db.dir() + QStringLiteral("/没有.png"))}});
    page->show();

    ASSERT_TRUE(page->lookUp(QStringLiteral("1002")));
    EXPECT_EQ(page->photoPath(), QString());
    QTest::mouseDClick(page->photoLabel, Qt::LeftButton);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("该会员照片不存在！"));
    EXPECT_EQ(msgs.last().icon, MsgIcon::Warning);

    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    EXPECT_EQ(page->photoPath(), file);
    // The place of the page before the dialog opens, from which the expected position is worked
    // out.
    const QRect over = page->window()->geometry();
    QRect shown;
    QString caption;
    dialogs.on<TphotoForm>([&](TphotoForm& d) {
        // Position and size are copied while the dialog is open and compared after it has closed.
        shown = QRect(d.pos(), d.size());
        caption = d.windowTitle();
    });
    QTest::mouseDClick(page->photoLabel, Qt::LeftButton);
    EXPECT_EQ(dialogs.opened, QStringList{"TphotoForm"});
    EXPECT_EQ(caption, QStringLiteral("会员照片"));
    // The dialog is as large as the picture and centred over the page. At 1000 by 640 it stands
    // (1000 - 200) / 2 = 400 to the right and (640 - 100) / 2 = 270 down from the page's corner.
    EXPECT_EQ(shown, QRect(over.x() + (over.width() - 200) / 2, over.y() + (over.height() - 100) / 2, 200, 100));

    // An unknown card forgets the photo while the labels stay.
    enter(QStringLiteral("9999"));
    EXPECT_EQ(page->photoPath(), QString());
    EXPECT_EQ(page->shownCard(), QStringLiteral("1001"));
}

TEST_F(MemberPageTest, CommandsOfOtherWindowsPassTheirPermissionFirst) {
    // A new operator without any permission rows, so each guarded command is refused at first.
    db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('张三','')"));
    common::setCurrentOperator(QStringLiteral("张三"));
    // Ties a way to give a command to the permission it needs and the signal it sends. Both press
    // and signal are stored as values, so one loop can test all the commands.
    struct Case {
        std::function<void()> press;
        const char* function;  // empty: no permission asked
        void (MemberPage::*signal)();
    };
    MemberPage* p = page.get();
    // A button and a menu entry for the same command must ask for the same permission and send the
    // same signal, so both are listed.
    const std::vector<Case> cases = {
        {[p] { p->addConsumptionButton->click(); }, "增加消费", &MemberPage::addConsumptionRequested},
        {[p] { p->addConsumptionAction->trigger(); }, "增加消费", &MemberPage::addConsumptionRequested},
        {[p] { p->countConsumptionButton->click(); }, "计次消费", &MemberPage::countConsumptionRequested},
        {[p] { p->countConsumptionAction->trigger(); }, "计次消费", &MemberPage::countConsumptionRequested},
        {[p] { p->deleteConsumptionAction->trigger(); }, "删除消费", &MemberPage::deleteConsumptionRequested},
        {[p] { p->returnAction->trigger(); }, "会员退货", &MemberPage::returnRequested},
        {[p] { p->addReminderButton->click(); }, "添加提醒", &MemberPage::addReminderRequested},
        {[p] { p->modifyReminderButton->click(); }, "修改提醒", &MemberPage::modifyReminderRequested},
        {[p] { p->deleteReminderButton->click(); }, "删除提醒", &MemberPage::deleteReminderRequested},
        {[p] { p->addExchangeButton->click(); }, "增加兑换商品", &MemberPage::addExchangeRequested},
        {[p] { p->modifyExchangeButton->click(); }, "修改兑换商品", &MemberPage::modifyExchangeRequested},
        {[p] { p->deleteExchangeButton->click(); }, "删除兑换商品", &MemberPage::deleteExchangeRequested},
        {[p] { p->takeBillButton->click(); }, "挂帐取单", &MemberPage::takeHeldBillRequested},
        {[p] { p->deleteBillButton->click(); }, "挂帐删除", &MemberPage::deleteHeldBillRequested},
        {[p] { p->modifyConsumptionAction->trigger(); }, "", &MemberPage::modifyConsumptionRequested},
        {[p] { p->printBillAction->trigger(); }, "", &MemberPage::printBillRequested},
    };
    for (const Case& c : cases) {
        const QString function = QString::fromUtf8(c.function);
        // A new spy for each case starts from zero, so signals of earlier commands do not count.
        QSignalSpy spy(p, c.signal);
        msgs.clear();
        c.press();
        // These commands ask for no permission, so the signal is sent at the first press even for
        // this operator.
        if (function.isEmpty()) {
            EXPECT_EQ(spy.count(), 1);
            EXPECT_TRUE(msgs.shown.empty());
            continue;
        }
        EXPECT_EQ(spy.count(), 0) << c.function;
        ASSERT_EQ(msgs.shown.size(), 1u) << c.function;
        EXPECT_EQ(msgs.last().text, "对不起，您无权进行" + function + "操作！");
        EXPECT_EQ(msgs.last().icon, MsgIcon::Error);

        // Grants this one function and nothing else, so a command that checks the wrong function
        // name is still refused at the second press.
        db.exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('张三',:f,1)"),
                {{"f", function}});
        msgs.clear();
        c.press();
        // The spy has counted both presses, so 1 means that the refused one sent nothing.
        EXPECT_EQ(spy.count(), 1) << c.function;
        EXPECT_TRUE(msgs.shown.empty()) << c.function;
        // Takes the permission back. The next case may need the same function, as the button and
        // the menu entry for a sale do, and has to start without it.
        db.exec(QStringLiteral("delete from [工作人员操作权限]"));
    }

    msgs.clear();
    // Only the refusal is checked for adding a member, since the command is not one of the signals
    // above.
    page->addMemberButton->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("对不起，您无权进行添加会员操作！"));
}

TEST_F(MemberPageTest, DoubleClicksOpenTheConsumptionAndTheHeldBill) {
    addWangFang();
    db.exec(QStringLiteral(
        "insert into [会员消费] ([消费编号],[会员卡号],[消费日期]) values ('20250301001','1001','2025-03-01 09:30:00')"));
    db.exec(QStringLiteral("insert into [挂帐单] ([挂帐单号],[会员卡号]) values ('20250301001','1001')"));
    ASSERT_TRUE(page->lookUp(QStringLiteral("1001")));
    page->show();
    QSignalSpy modify(page.get(), &MemberPage::modifyConsumptionRequested);
    QSignalSpy take(page.get(), &MemberPage::takeHeldBillRequested);
    // Clicks before it double-clicks, as a real double click also starts with a press that selects
    // the row. The window must be exposed first, so that the row has a place to click on.
    auto dclick = [](common::Grid* g) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g->window()));
        const QPoint at = g->visualRect(g->datasetModel()->index(0, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    };
    dclick(page->consumptionGrid);
    // The held bills are on another tab, which has to be in front before its rows can be clicked.
    page->tabs->setCurrentIndex(3);
    dclick(page->billGrid);
    // One signal from each grid: the single click that comes first must not open anything.
    EXPECT_EQ(modify.count(), 1);
    EXPECT_EQ(take.count(), 1);
}

using MemberPageInMainWindow = support::OwnWindowsTest;

TEST_F(MemberPageInMainWindow, StandsAtPageZeroEmptyOnItsFirstTab) {
    // Set before the main window is built, because its pages may read the date while they are
    // created.
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(8, 0)));
    TmainForm main;
    // The main window has created the page and set the shared pointer. The checks below use it, so
    // the test stops here if it is null.
    ASSERT_NE(memberPage, nullptr);
    EXPECT_EQ(main.pageArea->widget(0), memberPage);
    EXPECT_EQ(main.pageArea->currentIndex(), 0);
    EXPECT_EQ(memberPage->tabs->currentIndex(), 0);
    EXPECT_TRUE(memberPage->expiryChoice->isChecked());
    EXPECT_EQ(memberPage->shownCard(), QString());
    EXPECT_EQ(dm().ADOQ_xfdqtx.sql(), sqltext::kXfdqtx);
    EXPECT_TRUE(dm().ADOQ_xfdqtx.isOpen());
    // The queries are already open although no member is shown. This one was given a text that is
    // no card number, so it has its columns but finds no reminders.
    EXPECT_EQ(dm().ADOQ_xfdqtx.param(QStringLiteral("hykh")).toString(), QStringLiteral("XXXYYYZZZ"));
    EXPECT_TRUE(dm().ADOQ_xfxx.isOpen());
    EXPECT_TRUE(dm().ADOQ_gzd.isOpen());
    EXPECT_EQ(memberPage->photoPath(), QString());
}

}  // namespace
