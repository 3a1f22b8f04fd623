/*
 * Checks how the statistics windows are reached and whether their output agrees with the grid. The
 * hub opens for an operator without rights, but its buttons and the navigation row refuse until a
 * permission row exists. The last test runs a filtered query, then follows the same rows into the
 * recorded preview, a PDF and an exported workbook.
 */
#include <QAction>

#include "reports/hyqktj.h"
#include "reports/hyxftj.h"
#include "reports/reportpainter.h"
#include "reports/tjbb.h"
#include "shell/mainform.h"
#include "statsfixture.h"
#include "support/PdfTools.h"
#include "support/fakefiles.h"

namespace {

using stats_test::StatsTest;

// The operator exists but has no permission rows, so the hub itself must open while each of its
// buttons answers with a refusal.
TEST_F(StatsTest, ToolButtonOpensTheHubWithoutAGateAndEveryButtonIsGuarded) {
    exec("insert into [操作人员] values ('王丽','x')");
    common::setCurrentOperator(QStringLiteral("王丽"));
    // Has to be registered before the command is triggered, because the checks run inside the
    // handler while the hub is open.
    dialogs.on<TtjbbForm>([this](TtjbbForm& hub) {
        EXPECT_EQ(hub.windowTitle(), QStringLiteral("统计报表"));
        for (const QString& name : TtjbbForm::names()) {
            // Empties the record so that the comparison below sees the message of this button
            // alone.
            msgs.clear();
            QPushButton* b = hub.button(name);
            ASSERT_NE(b, nullptr);
            // The button stays enabled without the right; the refusal comes with the click.
            EXPECT_TRUE(b->isEnabled()) << name.toStdString();
            b->click();
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("对不起，您无权进行") + name + QStringLiteral("操作！")});
            EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
            EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        }
        hub.reject();
    });
    mainForm->command(QStringLiteral("统计报表"))->trigger();
    // The hub is the only window opened, so none of the refused clicks got through to a statistics
    // form.
    EXPECT_EQ(dialogs.opened, QStringList{QStringLiteral("TtjbbForm")});
}

TEST_F(StatsTest, NavigationRowOpensTheMemberStatisticsThroughItsGate) {
    exec("insert into [操作人员] values ('王丽','x')");
    common::setCurrentOperator(QStringLiteral("王丽"));
    mainForm->navigationClick(50, 140);  // section 1, row 2
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("对不起，您无权进行会员情况统计操作！")});
    EXPECT_TRUE(dialogs.opened.isEmpty());

    // Granted after the operator was set, so the second click succeeds only if the right is looked
    // up at that moment and not remembered from before.
    exec("insert into [工作人员操作权限] values ('王丽','统计报表','会员情况统计',1)");
    dialogs.on<ThyqktjForm>([](ThyqktjForm& f) {
        EXPECT_EQ(f.tabs->currentIndex(), 0);
        EXPECT_EQ(rows(f.page(0)->grid), 1);  // every member: the walk-in card
        f.reject();
    });
    mainForm->navigationClick(50, 140);
    EXPECT_EQ(dialogs.opened, QStringList{QStringLiteral("ThyqktjForm")});
}

TEST_F(StatsTest, PrintedReportAsPdfAndExportedRowsHoldWhatTheGridShows) {
    exec(
        "insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[消费日期],[消费金额],[付款方式]) values "
        "('X1','0012','张三','2026-12-21 08:00:00',60.5,'现金'),('X2','1203','李四','2026-12-21 09:00:00',40,'储值卡'),"
        "('X3','5555','王五','2026-12-21 10:00:00',7,'现金')");
    hyxftjForm->prepare();
    reports::StatsPage* page = hyxftjForm->page(0);
    // Matches anywhere in the card number: 0012 and 1203 contain "12", 5555 does not. That leaves
    // two records with a total of 60.5 + 40 = 100.5.
    page->text(QStringLiteral("会员卡号："))->setText(QStringLiteral("12"));
    ASSERT_TRUE(page->query());
    page->printButton->click();
    const QString pdf = db.dir() + QStringLiteral("/汇总.pdf");
    ASSERT_TRUE(reports::exportPdf(previews.last(), pdf));
    const QStringList lines = support::pdfLines(pdf);
    // Joined into one string because a value shares its printed line with others, so the search
    // must look inside lines.
    const QString all = lines.join(QLatin1Char('\n'));
    for (const char* t : {"会员消费汇总表", "会员类型：所有类型", "消费日期：2026-12-21 至 2026-12-21", "记录数：2", "100.5"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("王五")));

    support::FakeFiles files;
    // Prepares the file name for the export, so it must come before the click.
    files.answer(db.dir() + QStringLiteral("/汇总.xlsx"));
    page->exportButton->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("导出完成，共 2 条记录。")});
    const QString xml = support::xlsxSheetXml(db.dir() + QStringLiteral("/汇总.xlsx"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<t>张三</t>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<t>李四</t>")));
    // The amount must be a numeric cell and not text, so that a spreadsheet can calculate with it.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>60.5</v>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("王五")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<t>消费编号</t>")));  // hidden in the grid
}

}  // namespace
