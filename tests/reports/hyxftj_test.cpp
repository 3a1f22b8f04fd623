/*
 * Tests the member consumption window page by page, and the hub button that leads to it. The
 * fixture places tickets on the first and last second of the day and just outside it, then
 * prepares the window, which runs its queries with that day as the default range. The tests read
 * the grids through their captions, change criteria and query again, and inspect printed documents
 * in the preview recorder. Selecting a ticket drives the detail grid, while the ranking adds the
 * tickets up per member. The last test covers the permission check and the reset on reopening.
 */
#include "reports/hyxftj.h"
#include "reports/tjbb.h"
#include "statsfixture.h"

namespace {

using stats_test::StatsTest;

class ConsumptionStats : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        exec(
            "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[加入日期],[优惠方式],[会员积分]) values "
            "('0012','张三','金卡','2025-01-02 00:00:00','折扣',80),('1203','李四','普通会员','2025-02-03 00:00:00','折扣',5)");
        // 张三 changed level within the day; 李四's tickets lie just outside it.
        exec(
            "insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[付款方式],[现金],[储值卡],[操作员],[结帐状态]) values "
            "('X1','0012','张三','普通会员','2026-12-21 00:00:00',50,'现金',50,0,'超级用户','已结帐'),"
            "('X2','0012','张三','金卡','2026-12-21 12:00:00',30,'联合',15,15,'王丽','已结帐'),"
            "('X3','0012','张三','金卡','2026-12-21 23:59:59',20,'储值卡',0,20,'超级用户','已结帐'),"
            "('X4','1203','李四','普通会员','2026-12-22 00:00:00',500,'现金',500,0,'超级用户','已结帐'),"
            "('X5','1203','李四','普通会员','2026-12-20 23:59:59',7,'现金',7,0,'超级用户','已结帐')");
        // X1 has one goods line, X2 has two and X3 has none, so the detail grid changes visibly
        // with the selected ticket. The line of X4 belongs to the next day and must stay out of
        // the day's lists.
        exec(
            "insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额],[操作员]) values "
            "('X1','0012','张三','普通会员','2026-12-21 00:00:00','S02','烫发',50,1,1,50,'超级用户'),"
            "('X2','0012','张三','金卡','2026-12-21 12:00:00','S01','洗发',10,1,1,10,'王丽'),"
            "('X2','0012','张三','金卡','2026-12-21 12:00:00','S03','洗发水',20,1,1,20,'王丽'),"
            "('X4','1203','李四','普通会员','2026-12-22 00:00:00','S01','洗发',10,1,1,10,'超级用户')");
        exec("insert into [储值卡等级] ([会员卡等级]) values ('金卡')");
        // Gives the operator list a second name beside the one already present. The values are
        // positional, so this statement depends on the table having exactly two columns.
        exec("insert into [操作人员] values ('王丽','x')");
        form = hyxftjForm;
        // Has to come after the inserts, because preparing the window already fetches the rows
        // that the tests look at first.
        form->prepare();
    }
    ThyxftjForm* form = nullptr;
};

TEST_F(ConsumptionStats, OpensOnTodayWithWholeDayBoundsAndTheFirstTicketsLines) {
    reports::StatsPage* tickets = form->page(0);
    EXPECT_EQ(tickets->fromBox->text(), QStringLiteral("2026-12-21"));
    // X1 at 00:00:00 and X3 at 23:59:59 are both inside the day, while X5, one second before it,
    // and X4, at the next midnight, are outside.
    EXPECT_EQ(column(tickets->grid, QStringLiteral("消费编号")),
              (QStringList{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3")}));
    EXPECT_TRUE(tickets->grid->isColumnHidden(0));
    // Without any click the first ticket, X1, is current and its single line is shown.
    EXPECT_EQ(column(tickets->detailGrid, QStringLiteral("商品名称")), QStringList{QStringLiteral("烫发")});
    // Moves to X2 without a new query; the detail grid must follow the selection.
    tickets->grid->selectRow(1);
    EXPECT_EQ(column(tickets->detailGrid, QStringLiteral("商品名称")),
              (QStringList{QStringLiteral("洗发"), QStringLiteral("洗发水")}));
    // The lines page joins the goods of the day's tickets in ticket order, so S02 of X1 precedes
    // S01 and S03 of X2.
    EXPECT_EQ(column(form->page(1)->grid, QStringLiteral("商品名称")),
              (QStringList{QStringLiteral("烫发"), QStringLiteral("洗发"), QStringLiteral("洗发水")}));
    EXPECT_EQ(tickets->list(QStringLiteral("会员类型："))->itemText(0), QStringLiteral("所有类型"));
    EXPECT_EQ(tickets->list(QStringLiteral("操作员："))->count(), 3);  // 所有操作员, 超级用户, 王丽
    EXPECT_EQ(tickets->list(QStringLiteral("收款方式："))->itemText(8), QStringLiteral("联合"));
}

TEST_F(ConsumptionStats, RankingGivesOneLinePerMemberUnderItsPresentLevel) {
    reports::StatsPage* ranking = form->page(2);
    // The three tickets of 0012 add up to 50 + 30 + 20 = 100 in one line. X1 was written under
    // another level, so grouping by the ticket's level would split the member in two.
    EXPECT_EQ(column(ranking->grid, QStringLiteral("会员卡号")), QStringList{QStringLiteral("0012")});
    EXPECT_EQ(column(ranking->grid, QStringLiteral("会员卡等级")), QStringList{QStringLiteral("金卡")});
    EXPECT_EQ(column(ranking->grid, QStringLiteral("消费次数")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(column(ranking->grid, QStringLiteral("消费总额")), QStringList{QStringLiteral("100")});

    // One day more on each side brings in X5 and X4, so 1203 reaches 7 + 500 = 507 and moves ahead
    // of the 100 of 0012.
    setRange(ranking, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-22"));
    ranking->query();
    EXPECT_EQ(column(ranking->grid, QStringLiteral("会员卡号")),
              (QStringList{QStringLiteral("1203"), QStringLiteral("0012")}));
    EXPECT_EQ(column(ranking->grid, QStringLiteral("消费总额")), (QStringList{QStringLiteral("507"), QStringLiteral("100")}));
    // The type criterion keeps whole lines and their totals.
    ranking->list(QStringLiteral("会员类型："))->setCurrentText(QStringLiteral("金卡"));
    ranking->query();
    EXPECT_EQ(column(ranking->grid, QStringLiteral("消费总额")), QStringList{QStringLiteral("100")});
}

TEST_F(ConsumptionStats, CriteriaFilterTheFetchedRowsLiterally) {
    reports::StatsPage* tickets = form->page(0);
    setRange(tickets, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-22"));
    // Matching on the card number ignores outer blanks and finds the text anywhere: " 12 " fits
    // both cards, "03" fits 1203 alone and "001" fits 0012 alone. A percent sign is an ordinary
    // character and not an SQL wildcard, so it finds nothing. The rows come in order of time,
    // which puts X5 first. The "%" case has to stay last because the detail check after the loop
    // relies on an empty result.
    const struct {
        const char* method;
        const char* op;
        const char* card;
        QStringList numbers;
    } cases[] = {
        {"所有方式", "所有操作员", "", {"X5", "X1", "X2", "X3", "X4"}},
        {"现金", "所有操作员", "", {"X5", "X1", "X4"}},  // the half-and-half ticket is "联合", not cash
        {"联合", "所有操作员", "", {"X2"}},
        {"所有方式", "王丽", "", {"X2"}},
        {"所有方式", "所有操作员", " 12 ", {"X5", "X1", "X2", "X3", "X4"}},  // 0012 and 1203
        {"所有方式", "所有操作员", "03", {"X5", "X4"}},
        {"现金", "所有操作员", "001", {"X1"}},
        {"所有方式", "所有操作员", "%", {}},
    };
    for (const auto& c : cases) {
        tickets->list(QStringLiteral("收款方式："))->setCurrentText(QString::fromUtf8(c.method));
        tickets->list(QStringLiteral("操作员："))->setCurrentText(QString::fromUtf8(c.op));
        tickets->text(QStringLiteral("会员卡号："))->setText(QString::fromUtf8(c.card));
        ASSERT_TRUE(tickets->query());
        EXPECT_EQ(column(tickets->grid, QStringLiteral("消费编号")), c.numbers) << c.method << c.op << c.card;
    }
    // The detail follows the first row; with no rows it is empty.
    EXPECT_TRUE(column(tickets->detailGrid, QStringLiteral("商品名称")).isEmpty());
    // The goods-name criterion of the lines page: one character anywhere.
    reports::StatsPage* lines = form->page(1);
    // This page keeps its own date range, still the default day, since the wider range above was
    // set on the tickets page alone. Of its three lines only 洗发水 contains the character.
    lines->text(QStringLiteral("商品名称："))->setText(QStringLiteral("水"));
    lines->query();
    EXPECT_EQ(column(lines->grid, QStringLiteral("商品名称")), QStringList{QStringLiteral("洗发水")});
}

TEST_F(ConsumptionStats, ABadDateKeepsTheResultAndAReversedRangeIsEmpty) {
    reports::StatsPage* tickets = form->page(0);
    // There is no thirteenth month, so the query stops with a message before the grid is touched,
    // and the three rows of the opening query remain.
    setRange(tickets, QStringLiteral("2026-13-01"), QStringLiteral("2026-12-21"));
    EXPECT_FALSE(tickets->query());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("“2026-13-01”不是有效的日期！")});
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    EXPECT_EQ(column(tickets->grid, QStringLiteral("消费编号")).size(), 3);

    // Both dates are valid, so a range that ends before it starts counts as a successful query
    // without rows.
    setRange(tickets, QStringLiteral("2026-12-22"), QStringLiteral("2026-12-21"));
    EXPECT_TRUE(tickets->query());
    EXPECT_TRUE(column(tickets->grid, QStringLiteral("消费编号")).isEmpty());
    // An empty result can still be printed; the document shows the range as it was typed and a
    // count of zero.
    tickets->printButton->click();
    const reports::ReportDocument& doc = previews.last();
    EXPECT_TRUE(doc.rows.isEmpty());
    const QStringList texts = reportTexts(doc);
    EXPECT_TRUE(texts.contains(QStringLiteral("记录数：0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("消费日期：2026-12-22 至 2026-12-21")));
}

TEST_F(ConsumptionStats, PrintsTheFilteredTicketsWithCriteriaDatesAndSums) {
    reports::StatsPage* tickets = form->page(0);
    tickets->printButton->click();
    const reports::ReportDocument& doc = previews.last();
    EXPECT_EQ(doc.name, QStringLiteral("会员消费汇总表"));
    EXPECT_EQ(doc.paper.widthMm, 210);
    ASSERT_EQ(doc.columns.size(), 11);
    EXPECT_EQ(doc.columns[2].caption, QStringLiteral("会员等级"));
    ASSERT_EQ(doc.rows.size(), 3);
    // Row 1 is X2, the ticket paid in two halves of 15. Figures reach the document as numbers and
    // not as formatted text.
    EXPECT_EQ(doc.rows[1],
              (QVariantList{QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("金卡"),
                            QStringLiteral("2026-12-21 12:00:00"), 30.0, qint64(0), qint64(0), 15.0, 15.0, 0.0, 0.0}));
    const QStringList texts = reportTexts(doc);
    // The sums are 50 + 30 + 20 = 100 for the amounts, 50 + 15 + 0 = 65 in cash and 0 + 15 + 20 =
    // 35 from the stored-value card.
    for (const char* t :
         {"会员消费汇总表", "会员类型：所有类型", "消费日期：2026-12-21 至 2026-12-21", "记录数：3", "100", "65", "35"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;

    reports::StatsPage* held = form->page(3);
    // G1 lies on the last second of the day and G2 on the midnight after it, so one bill of 12.5
    // remains. The rows are added after the window was prepared, which is why the page is queried
    // again.
    exec(
        "insert into [挂帐单] values ('G1','2026-12-21 23:59:59',12.5,'0012','张三','138','路1',''),"
        "('G2','2026-12-22 00:00:00',99,'0012','张三','138','路1','')");
    ASSERT_TRUE(held->query());
    EXPECT_EQ(column(held->grid, QStringLiteral("挂帐单号")), QStringList{QStringLiteral("G1")});
    EXPECT_TRUE(held->grid->isColumnHidden(0));
    EXPECT_EQ(rows(held->detailGrid), 0);  // a held bill without goods lines
    held->printButton->click();
    EXPECT_TRUE(reportTexts(previews.last()).contains(QStringLiteral("金额合计：12.5")));
    EXPECT_EQ(previews.last().name, QStringLiteral("会员挂帐统计表"));
}

TEST_F(ConsumptionStats, HubRefusesWithoutTheRightAndOpensWithIt) {
    // This operator has no entry for the report yet, so the hub must show the refusal and open no
    // window.
    common::setCurrentOperator(QStringLiteral("王丽"));
    tjbbForm->button(QStringLiteral("会员消费统计"))->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("对不起，您无权进行会员消费统计操作！")});
    EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
    EXPECT_TRUE(dialogs.opened.isEmpty());

    exec("insert into [工作人员操作权限] values ('王丽','统计报表','会员消费统计',1)");
    // Leaves an old date in the window so that the check inside the dialog proves a reset on
    // opening and not just an untouched default.
    form->page(0)->fromBox->setText(QStringLiteral("2020-01-01"));
    // The script is registered before the click, because the window is opened and left again
    // within that click.
    dialogs.on<ThyxftjForm>([](ThyxftjForm& f) {
        EXPECT_EQ(f.page(0)->fromBox->text(), QStringLiteral("2026-12-21"));  // reset to today
        f.page(0)->exitButton->click();
    });
    tjbbForm->button(QStringLiteral("会员消费统计"))->click();
    EXPECT_EQ(dialogs.opened, QStringList{QStringLiteral("ThyxftjForm")});
    EXPECT_FALSE(dm().ADOQ_hyxfhz.isOpen());  // closed on leaving
}

}  // namespace
