/*
 * Checks the sales bill of one stored consumption at two levels. The fixture writes the shop, a
 * member, the consumption and its two goods lines into the test database. One test then goes
 * through the member page's print signal and inspects the recorded report document; the other
 * builds the bill directly and reads it back from an exported PDF. Both rest on the same rows, so
 * a value changed in the fixture must be followed in the expected texts of each.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "members/memberpage.h"
#include "reports/reportpainter.h"
#include "sales/SalesBill.h"
#include "sales/SalesBillReport.h"
#include "sales/xfdreport.h"
#include "support/Fakes.h"
#include "support/PdfTools.h"
#include "support/TestDb.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace {

class SalesBillPrintTest : public support::OwnWindowsTest {
protected:
    void SetUp() override {
        // Nearly two hours after the sale stored below, so the 14:05 expected on the bill is the
        // consumption's own time, not the current one.
        clock.set(QDateTime(QDate(2025, 3, 7), QTime(16, 0)));
        ScreenTest::SetUp();
        db.exec(QStringLiteral(
            "update [用户信息] set [用户名称]='丽人坊美容院',[联系电话]='021-66668888',[联系地址]='上海市黄浦区人民路长青门店128号'"));
        db.exec(
            QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[优惠方式],[当前状态]) "
                           "values ('1001','张三','普通会员','不优惠','可用')"));
        db.exec(
            QStringLiteral("insert into [会员消费] ([消费编号],[会员卡号],[消费日期],[消费金额],[付款方式]) "
                           "values ('20250307001','1001','2025-03-07 14:05:00',120,'现金')"));
        // The unit price is derived: 50 / 2 = 25 and 70 / 1 = 70. The amounts add up to the
        // consumption's 120.
        for (const auto& [name, qty, amount] : {std::tuple{"洗剪吹", 2.0, 50.0}, std::tuple{"玫瑰精油护理", 1.0, 70.0}})
            db.exec(QStringLiteral("insert into [消费商品] ([消费编号],[商品名称],[单价],[数量],[折扣率],[折后金额]) "
                                   "values ('20250307001',:n,:p,:q,1,:a)"),
                    {{QStringLiteral("n"), QString::fromUtf8(name)},
                     {QStringLiteral("p"), amount / qty},
                     {QStringLiteral("q"), qty},
                     {QStringLiteral("a"), amount}});
    }
};

// "打印小票" on the member page's consumption list previews the stored
// consumption as a 58 mm bill.
TEST_F(SalesBillPrintTest, ReprintFromTheMemberPage) {
    support::ReportRecorder recorder;
    MemberPage page;
    TxfdreportForm form;
    // Attached before the first signal; otherwise the empty recorder would prove nothing about the
    // empty list.
    form.attachTo(&page);
    Q_EMIT page.printBillRequested();  // no member shown: the list is empty
    EXPECT_TRUE(recorder.shown.empty());

    ASSERT_TRUE(page.lookUp(QStringLiteral("1001")));
    Q_EMIT page.printBillRequested();
    ASSERT_EQ(recorder.shown.size(), 1u);
    const reports::ReportDocument& d = recorder.last();
    EXPECT_EQ(d.name, QStringLiteral("顾客消费单"));
    // At 72 points to 25.4 mm, 58 mm is 164.4 points and 78 mm is 221.1, hence the 164 x 221 in
    // the PDF test.
    EXPECT_DOUBLE_EQ(d.paper.widthMm, 58);
    EXPECT_DOUBLE_EQ(d.paper.lengthMm, 78);
    // Title lines without pieces are skipped; of the others the first piece alone is compared.
    QStringList title;
    for (const auto& l : d.title)
        if (!l.pieces.isEmpty()) title << l.pieces.first().text;
    EXPECT_EQ(title,
              (QStringList{QStringLiteral("丽人坊美容院"), QStringLiteral("销 售 单"), QStringLiteral("会员姓名：张三(1001)"),
                           QStringLiteral("销售时间：2025-03-07 14:05"), QStringLiteral("付款金额：￥120.00(现金)")}));
    ASSERT_EQ(d.rows.size(), 2);
    EXPECT_EQ(d.cellText(0, 0), QStringLiteral("洗剪吹"));
    EXPECT_EQ(d.cellText(1, 2), QStringLiteral("70.00"));
    // Column 1 holds quantities, 2 + 1 = 3; column 2 amounts, 50 + 70 = 120.
    EXPECT_DOUBLE_EQ(d.sum(1), 3);
    EXPECT_DOUBLE_EQ(d.sum(2), 120);
    EXPECT_TRUE(msgs.shown.empty());
}

// The bill as a PDF: the Chinese texts read back and the roll's page size.
TEST_F(SalesBillPrintTest, RenderedPdfHoldsTheTextsOnA58MillimetreRoll) {
    const auto bill = sales::billForConsumption(QStringLiteral("20250307001"), QStringLiteral("张三"), QStringLiteral("1001"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    ASSERT_TRUE(reports::exportPdf(sales::salesBillDocument(bill), pdf));
    const QString text = support::pdfLines(pdf).join('\n');
    for (const char* s :
         {"丽人坊美容院", "销 售 单", "会员姓名：张三(1001)", "销售时间：2025-03-07 14:05", "付款金额：￥120.00(现金)",
          "消费项目", "玫瑰精油护理", "合计：", "谢谢光临，欢迎再次惠顾！", "电话：021-66668888",
          // wider than the roll: set smaller, never cut; its 黄 长 门 read as typed
          "地址：上海市黄浦区人民路长青门店128号"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // 58 mm x 78 mm (66 + 6 x 2 lines), in whole points.
    EXPECT_EQ(support::pdfInfo(pdf, QStringLiteral("Page size")), QStringLiteral("164 x 221 pts"));
}

}  // namespace
