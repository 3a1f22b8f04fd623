/*
 * Prints sample receipts through the preview's own print action and reads back what came out. The
 * fixture registers five receipt queues with a print system, and the tests then differ in which
 * one is the default. A printed page is checked for paper size, line count and position on the
 * roll, while the Chinese text is compared on the job as it was sent. Failures are read from the
 * recorded messages and dialogs, which pile up over a test, so counts taken later include the
 * earlier steps.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include "reports/mypreview.h"
#include "support/PdfTools.h"
#include "support/PrintSystem.h"
#include "support/Printers.h"
#include "support/SampleReports.h"
#include "support/screenfixture.h"

using reports::TVornPreview;
using support::PrintSystem;

namespace {

// Receipt printers as shops have them: one whose driver takes any length,
// one with fixed lengths only (among them a continuous roll), one that
// refuses jobs, one whose device fails them and one paused. All print 4 mm in from the
// roll's sides.
const PrintSystem::Queue kToMeasure{
    QStringLiteral("receipt58"), {{QStringLiteral("X58MMY210MM"), 58, 210}, {QStringLiteral("A4"), 210, 297}}, 4, true};
// Leaves out the value that is true in the queue above, so a job has to settle for one of the two
// listed lengths.
const PrintSystem::Queue kFixed{
    QStringLiteral("roll58"), {{QStringLiteral("X58MMY210MM"), 58, 210}, {QStringLiteral("X58MMY3276MM"), 58, 3276}}, 4};
const PrintSystem::Queue kRefusing{QStringLiteral("closed58"), {{QStringLiteral("X58MMY210MM"), 58, 210}}, 4, false, false};
// The flags after the margin run in the order any length, accepts jobs, device fails, paused. This
// queue therefore takes the job and fails it afterwards, which has to be reported differently from
// a refusal.
const PrintSystem::Queue kFailing{
    QStringLiteral("jammed58"), {{QStringLiteral("X58MMY210MM"), 58, 210}}, 4, false, true, true};
const PrintSystem::Queue kPaused{
    QStringLiteral("paused58"), {{QStringLiteral("X58MMY210MM"), 58, 210}}, 4, false, true, false, true};

class Printing : public support::OwnWindowsTest {
protected:
    // Leaves every test without a default printer: each one names its own, and the last test
    // depends on there being none.
    void SetUp() override {
        ScreenTest::SetUp();
        // Without a working print system the tests are skipped on a developer's machine but fail
        // where CI is set, so a build server cannot quietly stop covering printing. Both macros
        // return from here, and gtest then leaves out the test body.
        if (!cups.problem().isEmpty()) {
            if (qEnvironmentVariableIsSet("CI")) FAIL() << cups.problem().toStdString();
            GTEST_SKIP() << cups.problem().toStdString();
        }
        for (const PrintSystem::Queue& q : {kToMeasure, kFixed, kRefusing, kFailing, kPaused})
            ASSERT_TRUE(cups.addQueue(q)) << cups.problem().toStdString();
    }

    // Builds a new preview for each call, so a printer choice that holds from one call to the next
    // must be kept outside the preview object.
    void print(const reports::ReportDocument& doc) {
        TVornPreview preview(doc);
        preview.action(QStringLiteral("打印"))->trigger();
    }

    // The one file the queue printed.
    QString printedBy(const QString& queue) {
        // Expects exactly one file, so a test that prints twice to a queue must remove the first
        // file or count the files itself. With no file the expectation fails and an empty path is
        // returned, as front() must not be called on an empty list.
        const QStringList files = cups.printed(queue);
        EXPECT_EQ(files.size(), 1) << cups.log().toStdString();
        return files.isEmpty() ? QString() : files.front();
    }

    // Every word lies between the roll's unprintable sides (4 mm each) and the
    // bill starts at the top of the paper.
    static void expectInsideTheRoll(const QString& pdf) {
        const QList<support::PdfWord> words = support::pdfWords(pdf);
        ASSERT_FALSE(words.isEmpty());
        // Starts far below any real page, so the first word already replaces it and top ends as
        // the highest word edge.
        double top = 1e9;
        for (const support::PdfWord& w : words) {
            // With 0.2 mm of tolerance, words may lie from 3.8 mm to 54.2 mm across the 58 mm
            // roll.
            EXPECT_GE(w.mm.left(), 4 - 0.2) << w.text.toStdString();
            EXPECT_LE(w.mm.right(), 58 - 4 + 0.2) << w.text.toStdString();
            top = std::min(top, w.mm.top());
        }
        // Catches a bill placed lower on longer paper: 84 mm centred on 210 mm would start near 63
        // mm.
        EXPECT_LT(top, 8);
    }

    PrintSystem cups;
};

// Allows half a millimetre because page boxes can be rounded to whole points of about 0.35 mm: 58
// mm is 164.4 points, and 164 points read back as 57.9 mm.
void expectSize(const QString& pdf, QSizeF mm) {
    const QSizeF page = support::pdfPageMm(pdf);
    EXPECT_NEAR(page.width(), mm.width(), 0.5) << support::pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
    EXPECT_NEAR(page.height(), mm.height(), 0.5) << support::pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
}

// Ten lines do not depend on the number of items: five above the column heading, the heading
// itself, the total and three at the foot. A bill of n items thus has 10 + n lines, here 13.
const QStringList kBillOfThree{"禾朗美容院",
                               "销 售 单",
                               "会员姓名：张三(1001)",
                               "销售时间：2025-03-07 14:30",
                               "付款金额：￥60.00(现金)",
                               "消费项目 数量 金额",
                               "项目1 1 10.00",
                               "项目2 1 20.00",
                               "项目3 1 30.00",
                               "合计： 3 60.00",
                               "谢谢光临，欢迎再次惠顾！",
                               "电话：0571-88886666",
                               "地址：杭州市西湖区文三路100号"};

// The paper is cut to the bill: 84 mm for three items, although the queue also lists 210 mm.
TEST_F(Printing, ABillToMeasureOnTheDefaultPrinterWithItsChineseText) {
    ASSERT_TRUE(cups.setDefault(kToMeasure.name));
    print(support::sampleReceipt(3));
    // A default printer is set, so printing must not stop to ask for one.
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    const QString pdf = printedBy(kToMeasure.name);
    expectSize(pdf, {58, 84});
    EXPECT_EQ(support::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    // Only the number of lines is compared on the printed file; the wording is checked below on
    // the job that was sent.
    EXPECT_EQ(support::pdfLines(pdf).size(), kBillOfThree.size());
    expectInsideTheRoll(pdf);
    // What the printer was sent reads as printed: ideographs, not the
    // look-alike radicals the font draws them with.
    const QString sent = cups.lastSent();
    EXPECT_EQ(support::pdfLines(sent), kBillOfThree);
    expectSize(sent, {58, 84});
}

// The three-item bill needs 84 mm, so 210 mm is the shortest listed length that holds it and the
// 3276 mm roll must not be taken.
TEST_F(Printing, FixedLengthsTakeTheSmallestThatHoldsTheBillAtTheTop) {
    ASSERT_TRUE(cups.setDefault(kFixed.name));
    print(support::sampleReceipt(3));
    const QString shortBill = printedBy(kFixed.name);
    expectSize(shortBill, {58, 210});
    EXPECT_EQ(support::pdfLines(shortBill).size(), kBillOfThree.size());
    expectInsideTheRoll(shortBill);
    EXPECT_EQ(support::pdfLines(cups.lastSent()), kBillOfThree);

    // Clears the queue's output, since printedBy() accepts one file only and the long bill goes to
    // the same queue.
    QFile::remove(shortBill);
    // Each item adds 6 mm, so 37 items more than the short bill give 84 + 222 = 306 mm.
    print(support::sampleReceipt(40));  // 306 mm: only the continuous roll holds it
    const QString longBill = printedBy(kFixed.name);
    expectSize(longBill, {58, 3276});
    EXPECT_EQ(support::pdfLines(longBill).size(), 50);
    expectInsideTheRoll(longBill);
    const QStringList sent = support::pdfLines(cups.lastSent());
    // Stops here if the count is wrong, because the next line indexes into the list.
    ASSERT_EQ(sent.size(), 50);
    // Items begin at index 6, after five head lines and the column heading, so item 40 stands at 6
    // + 39 = 45.
    EXPECT_EQ(sent[45], QStringLiteral("项目40 1 400.00"));
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

// Goes through three ways a job can fail to come out. Each print must add exactly one message, so
// the expected count rises from 1 to 3.
TEST_F(Printing, AJobThePrinterRefusesOrFailsIsReported) {
    ASSERT_TRUE(cups.setDefault(kRefusing.name));
    print(support::sampleReceipt(3));
    ASSERT_EQ(msgs.shown.size(), 1u);
    // The message names the queue and gives the reason in brackets, so the operator knows which
    // printer to look at.
    EXPECT_EQ(msgs.last().text,
              QStringLiteral("打印失败：打印机“closed58”没有接受本次打印（打印机不接受新的打印任务），单据没有打印出来，"
                             "请检查打印机后重新打印！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);

    ASSERT_TRUE(cups.setDefault(kFailing.name));
    print(support::sampleReceipt(3));
    ASSERT_EQ(msgs.shown.size(), 2u);
    // cups-pdf cancels the job it cannot write.
    EXPECT_EQ(msgs.last().text, QStringLiteral("打印失败：打印机“jammed58”没能打印本单（已被取消），单据没有打印出来，"
                                               "请检查打印机后重新打印！"));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    // The error must be true as well: no file may have come out of the queue that reported it.
    EXPECT_TRUE(cups.printed(kFailing.name).isEmpty());

    // A paused printer keeps the job: not lost, but not printed either.
    ASSERT_TRUE(cups.setDefault(kPaused.name));
    print(support::sampleReceipt(3));
    ASSERT_EQ(msgs.shown.size(), 3u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("打印机“paused58”还没有打印出本单（打印机已暂停），请检查打印机是否开启、有纸；"
                                               "没有打印出来的单据可以重新打印。"));
    // A warning and not an error, as the job is still waiting in the queue.
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
}

// Chooses a queue in the print dialog and presses its OK button.
void choose(QDialog& d, const QString& queue, const QString& okText) {
    auto* buttons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // The caption tells the two uses of the dialog apart: one prints at once, the other only
    // stores the choice.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), okText);
    for (QComboBox* box : d.findChildren<QComboBox*>()) {
        // The dialog holds several combo boxes, and findText() gives -1 for those that do not list
        // the queue, so the printer box is found by its content.
        const int i = box->findText(queue);
        if (i >= 0) {
            // The selection has to be made before accept(), which ends the dialog with whatever is
            // chosen then.
            box->setCurrentIndex(i);
            d.accept();
            return;
        }
    }
    ADD_FAILURE() << "no printer " << queue.toStdString() << " to choose";
}

// SetUp() sets no default, so the first print has to open the dialog. The count of opened dialogs
// then shows when the operator was asked: 1 after the cancel, 2 after the choice, and still 2 for
// the next bill.
TEST_F(Printing, WithoutADefaultPrinterTheOperatorChoosesOne) {
    // Cancelled: nothing printed anywhere, nothing said.
    dialogs.on(QStringLiteral("QPrintDialog"), [](QDialog& d) { d.reject(); });
    print(support::sampleReceipt(3));
    EXPECT_EQ(dialogs.opened, QStringList{"QPrintDialog"});
    for (const PrintSystem::Queue& q : {kToMeasure, kFixed}) EXPECT_TRUE(cups.printed(q.name).isEmpty());

    dialogs.on(QStringLiteral("QPrintDialog"), [](QDialog& d) { choose(d, kFixed.name, QStringLiteral("打印(&P)")); });
    print(support::sampleReceipt(3));
    EXPECT_EQ(dialogs.opened.size(), 2);
    expectSize(printedBy(kFixed.name), {58, 210});
    EXPECT_TRUE(cups.printed(kToMeasure.name).isEmpty());

    // The next bill goes where the operator chose, without asking again.
    print(support::sampleReceipt(3));
    EXPECT_EQ(dialogs.opened.size(), 2);
    // Two files by now, one from the print with the dialog and one from the print without it, so
    // printedBy() would not fit here.
    EXPECT_EQ(cups.printed(kFixed.name).size(), 2);

    // The set-up only sets up: its button says so, and printing stays with "打印".
    TVornPreview preview(support::sampleReceipt(3));
    dialogs.on(QStringLiteral("QPrintDialog"), [](QDialog& d) { choose(d, kToMeasure.name, QStringLiteral("确定")); });
    preview.action(QStringLiteral("打印机和页面设置"))->trigger();
    EXPECT_TRUE(cups.printed(kToMeasure.name).isEmpty());
    preview.action(QStringLiteral("打印"))->trigger();
    // The 84 mm page proves that the new choice is in use: the queue chosen before would have
    // given 210 mm.
    expectSize(printedBy(kToMeasure.name), {58, 84});
    EXPECT_TRUE(msgs.shown.empty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
