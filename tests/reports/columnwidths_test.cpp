/*
 * Fills the database with unusually long names and large amounts, opens the statistics windows at
 * 1024 by 768 and measures the column widths of their grids. ColumnWidths adds the wide rows
 * during set-up, so the windows find them when they are prepared. The test walks through the tabs
 * of each tabbed window and hands the window to expectNothingCut, which reads widths from whatever
 * grids are visible at that moment.
 */
#include <QApplication>
#include <algorithm>
#include <QHeaderView>
#include <QTabWidget>

#include "reports/hycztj.h"
#include "reports/hyqktj.h"
#include "reports/hyxftj.h"
#include "reports/kcsptj.h"
#include "reports/ygtctj.h"
#include "reports/zhtj.h"
#include "statsfixture.h"

namespace {

using stats_test::StatsTest;

// Every grid of a shown window whose data set is open: each visible column
// at least as wide as its caption and the widest cell read (within the
// widest a fitted column may be), so no figure or name is cut.
void expectNothingCut(QWidget& window, const QString& name) {
    for (common::Grid* g : window.findChildren<common::Grid*>()) {
        // Grids on tabs that are not current report themselves as not visible, so one call covers
        // the current tab and the caller has to switch tabs to reach the others.
        if (!g->isVisible() || !g->datasetModel() || !g->datasetModel()->dataset().isOpen()) continue;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            // The cast is needed because QTableView redeclares sizeHintForColumn as protected
            // while the base class has it public; the virtual call still reaches the override. A
            // cell hint of 300 with a caption hint of 120 needs 300, and a hint of 600 is capped
            // at 480.
            const int needed = std::min(480, std::max(static_cast<const QAbstractItemView*>(g)->sizeHintForColumn(c),
                                                      g->horizontalHeader()->sectionSizeHint(c)));
            EXPECT_GE(g->columnWidth(c), needed) << name.toStdString() << " / " << g->accessibleName().toStdString() << " / "
                                                 << g->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        }
    }
    // Setting MRY_SHOTS to any value also saves a picture of the window under the given name,
    // which helps when a width check fails.
    if (qEnvironmentVariableIsSet("MRY_SHOTS")) window.grab().save(QStringLiteral("/tmp/") + name + QStringLiteral(".png"));
}

class ColumnWidths : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        exec("insert into [储值卡等级] ([会员卡等级]) values ('钻石贵宾卡会员')");
        exec(
            "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[加入日期],[优惠方式],[会员积分],[卡内余额],[累计消费],"
            "[联系地址],[出生日期]) values ('6200012345678901','欧阳诸葛长名字','钻石贵宾卡会员','2025-01-02 00:00:00',"
            "'会员价打折加积分',123456,99999999.99,12345678.9,'上海市浦东新区世纪大道一千二百三十四号','1980-05-06 00:00:00')");
        // The two payment parts of 6172839.45 add up to the ticket amount of 12345678.9, so the
        // wide figures stay consistent with each other.
        exec(
            "insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[付款方式],[现金],[储值卡],"
            "[操作员],[结帐状态],[消费备注]) values ('20261221001','6200012345678901','欧阳诸葛长名字','钻石贵宾卡会员',"
            "'2026-12-21 10:00:00',12345678.9,'联合',6172839.45,6172839.45,'超级用户','已结帐','老顾客生日当天消费八折优惠')");
        exec(
            "insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[商品编号],[商品名称],[单价],[数量],"
            "[折扣率],[折后金额],[操作员],[所属类别]) values ('20261221001','6200012345678901','欧阳诸葛长名字','钻石贵宾卡会员',"
            "'2026-12-21 10:00:00','SP000123456','深层清洁补水保湿面部护理套餐',12345678.9,1,1,12345678.9,'超级用户','面部护理类')");
        exec(
            "insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[付款方式],[交费金额],[实际到账],[操作员],[备注],"
            "[充值类型]) values ('6200012345678901','欧阳诸葛长名字','钻石贵宾卡会员','2026-12-21 09:30:00','现金',1000000,"
            "1100000,'超级用户','存一百万送十万','储值充值')");
    }
};

TEST_F(ColumnWidths, StatisticsGridsFitTheirCaptionsAndCellsAt1024x768) {
    // The list type is spelled out because the forms are pointers of different classes, from which
    // a plain braced list could not deduce one element type.
    for (reports::StatsWindow* w : std::initializer_list<reports::StatsWindow*>{hyqktjForm, hyxftjForm, hycztjForm,
                                                                                dhsptjForm, kcsptjForm, spxftjForm}) {
        w->prepare();
        w->resize(1024, 768);
        w->show();
        for (int t = 0; t < w->tabs->count(); ++t) {
            w->tabs->setCurrentIndex(t);
            // Lets the newly shown tab finish its pending layout before its columns are measured.
            QApplication::processEvents();
            expectNothingCut(*w, w->metaObject()->className() + QStringLiteral("_%1").arg(t));
        }
        w->hide();
    }
    zhtjForm->prepare();
    zhtjForm->resize(1024, 768);
    zhtjForm->show();
    // The figures are computed on request here, so the button is pressed before the first tab is
    // measured.
    zhtjForm->computeButton->click();
    for (int t = 0; t < zhtjForm->tabs->count(); ++t) {
        zhtjForm->tabs->setCurrentIndex(t);
        QApplication::processEvents();
        expectNothingCut(*zhtjForm, QStringLiteral("TzhtjForm_%1").arg(t));
    }
    zhtjForm->hide();
    ygtctjForm->prepare();
    ygtctjForm->resize(1024, 768);
    ygtctjForm->show();
    QApplication::processEvents();
    expectNothingCut(*ygtctjForm, QStringLiteral("TygtctjForm"));
    ygtctjForm->hide();
}

}  // namespace
