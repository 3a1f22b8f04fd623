/*
 * Drives the print preview through its tool bar, slider and dialogs, and checks what is drawn,
 * printed and exported. Sample documents go either straight into a preview object, for measuring,
 * or through showReport, where scripted dialogs or a recorder take the place of the user. Sizes
 * are derived from the screen's resolution, and window sizes are read after pending events have
 * been handled. Printing and export are verified by reading the produced PDF files back, with
 * printer dialogs and file pickers answered in advance.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolBar>
#include <cmath>

#include "reports/mypreview.h"
#include "reports/preview.h"
#include "support/PdfTools.h"
#include "support/Printers.h"
#include "support/SampleReports.h"
#include "support/fakefiles.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"

using reports::TVornPreview;

namespace {

using Preview = support::OwnWindowsTest;

// Looks the action up by its tool-tip text. A failed ASSERT leaves just this helper, which
// protects the trigger call from a null action, while the calling test carries on.
void press(TVornPreview& p, const QString& hint) {
    QAction* a = p.action(hint);
    ASSERT_NE(a, nullptr) << hint.toStdString();
    a->trigger();
}

// Width in pixels of an A4 page at a zoom, on this screen.
int a4Width(const TVornPreview& p, double zoomPercent) {
    // At 96 dots per inch a page is 210 × 96 / 25.4 = 794 pixels wide at 100 % and 524 at 66 %.
    // The lower limit of 1 matters at zoom 0, where the product is 0.
    return std::max(1, static_cast<int>(std::lround(210 * p.logicalDpiX() / 25.4 * zoomPercent / 100)));
}

// Scroll bars and viewport get their real sizes only when the layout events have run, so tests
// that measure or grab the window go through here.
void showAndSettle(TVornPreview& p) {
    p.show();
    QApplication::processEvents();
}

TEST_F(Preview, OpensMaximisedOnPageOneWithItsToolBar) {
    TVornPreview p(support::sampleStatistics(100));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(p.pageCount(), 3);
    EXPECT_EQ(p.currentPage(), 1);

    auto* bar = p.findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList hints;
    for (QAction* a : bar->actions()) {
        const QWidget* w = bar->widgetForAction(a);
        // Tool bar entries whose widget carries no tool tip are skipped, so the comparison covers
        // the labelled ones and their order.
        if (w && !w->toolTip().isEmpty()) hints.append(w->toolTip());
    }
    EXPECT_EQ(hints, (QStringList{"按页面高度显示", "按页面宽度显示", "按实际大小显示", "任意比例调节", "第一页", "前一页",
                                  "后一页", "最后一页", "打印机和页面设置", "打印", "导出PDF", "关闭"}));

    const QSlider* s = p.zoomSlider();
    EXPECT_EQ(s->minimum(), 0);
    EXPECT_EQ(s->maximum(), 100);
    EXPECT_EQ(s->singleStep(), 1);
    // The slider runs at half the zoom, so position 33 means 66 %.
    EXPECT_EQ(s->value(), 33);
    EXPECT_EQ(p.zoomPercent(), 66);
    EXPECT_EQ(p.pageWidget()->width(), a4Width(p, 66));

    // The page, white, on green.
    showAndSettle(p);
    const QImage area = p.pageArea()->viewport()->grab().toImage();
    // Pixel (3, 3) of the viewport lies in the margin around the page; the same position in the
    // page widget lies on the paper.
    EXPECT_EQ(area.pixelColor(3, 3), QColor(0, 128, 0));
    EXPECT_EQ(p.pageWidget()->grab().toImage().pixelColor(3, 3), QColor(Qt::white));
}

TEST_F(Preview, SliderZoomsToTwiceItsPosition) {
    TVornPreview p(support::sampleStatistics(3));
    // Position 0 is allowed and gives zoom 0, where the page shrinks to a single pixel.
    for (const auto& [position, zoom] :
         {std::pair{100, 200.0}, std::pair{50, 100.0}, std::pair{33, 66.0}, std::pair{1, 2.0}, std::pair{0, 0.0}}) {
        p.zoomSlider()->setValue(position);
        EXPECT_EQ(p.zoomPercent(), zoom) << position;
        EXPECT_EQ(p.pageWidget()->width(), a4Width(p, zoom)) << position;
    }
    press(p, QStringLiteral("按实际大小显示"));
    EXPECT_EQ(p.zoomPercent(), 100);
    // The button must move the slider along with the zoom, otherwise the two would disagree after
    // a click.
    EXPECT_EQ(p.zoomSlider()->value(), 50);
    EXPECT_EQ(p.pageWidget()->width(), a4Width(p, 100));
}

TEST_F(Preview, FitsThePageOrItsWidthToTheWindow) {
    TVornPreview p(support::sampleStatistics(3));
    p.setWindowState(Qt::WindowNoState);  // a known window size, whatever the screen
    p.resize(1000, 700);
    showAndSettle(p);
    const QScrollArea* area = p.pageArea();
    // maximumViewportSize is the room available without scroll bars, so the expected size does not
    // depend on whether bars happen to be showing.
    const QSize room = area->maximumViewportSize() - QSize(24, 24);  // 12 px of green around the page
    ASSERT_LT(room.height(), room.width() * 297 / 210);              // an upright A4 page is limited by the height

    press(p, QStringLiteral("按页面高度显示"));
    QApplication::processEvents();
    // One pixel of tolerance covers the rounding between zoom and page size.
    EXPECT_NEAR(p.pageWidget()->height(), room.height(), 1);
    EXPECT_LE(p.pageWidget()->width(), room.width());
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    // A fitted zoom may fall between two slider positions: 47.3 % puts the slider at 24, the
    // rounded half.
    EXPECT_EQ(p.zoomSlider()->value(), std::lround(p.zoomPercent() / 2));

    press(p, QStringLiteral("按页面宽度显示"));
    QApplication::processEvents();
    const int bar = p.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // At full width the page is taller than the window and needs a vertical scroll bar. The fit
    // has to subtract that bar's width, or a horizontal bar would appear as well.
    EXPECT_NEAR(p.pageWidget()->width(), room.width() - bar, 1);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Preview, PagesStayWithinTheReport) {
    TVornPreview p(support::sampleStatistics(100));
    showAndSettle(p);
    const QImage firstPage = p.pageWidget()->grab().toImage();
    // Each step names the button and the page expected after it. Going forward from page 3 or back
    // from page 1 stays where it is.
    const std::pair<const char*, int> steps[] = {{"前一页", 1}, {"后一页", 2},   {"后一页", 3}, {"后一页", 3}, {"前一页", 2},
                                                 {"第一页", 1}, {"最后一页", 3}, {"前一页", 2}, {"前一页", 1}, {"前一页", 1}};
    for (const auto& [hint, page] : steps) {
        press(p, QString::fromUtf8(hint));
        EXPECT_EQ(p.currentPage(), page) << hint;
    }
    press(p, QStringLiteral("后一页"));
    EXPECT_NE(p.pageWidget()->grab().toImage(), firstPage);  // page 2 is drawn, not page 1 again
}

TEST_F(Preview, EveryReportGetsAFreshPreview) {
    // The first preview is left on the last page at 200 %. The second script, played for the
    // second showReport, must find page 1 and 66 % again, so no state passes from one preview to
    // the next.
    dialogs.on<TVornPreview>([](TVornPreview& p) {
        press(p, QStringLiteral("最后一页"));
        p.zoomSlider()->setValue(100);
        EXPECT_EQ(p.currentPage(), 3);
        EXPECT_EQ(p.zoomPercent(), 200);
        press(p, QStringLiteral("关闭"));
        EXPECT_FALSE(p.isVisible());
    });
    dialogs.on<TVornPreview>([](TVornPreview& p) {
        EXPECT_EQ(p.currentPage(), 1);
        EXPECT_EQ(p.zoomSlider()->value(), 33);
        EXPECT_EQ(p.zoomPercent(), 66);
        EXPECT_EQ(p.document().name, QStringLiteral("会员消费汇总表"));
    });
    const reports::ReportDocument doc = support::sampleStatistics(100);
    reports::showReport(doc);
    reports::showReport(doc);
    EXPECT_EQ(dialogs.opened, (QStringList{"reports::TVornPreview", "reports::TVornPreview"}));
    EXPECT_TRUE(dialogs.allPlayed());
}

TEST_F(Preview, RecorderKeepsTheDocumentsInsteadOfShowingThem) {
    {
        // Reports are diverted while this object lives. The inner block ends its life, and the
        // same call after the block opens a real preview window again.
        support::ReportRecorder recorder;
        reports::showReport(support::sampleReceipt(3));
        reports::showReport(support::sampleStatistics(2));
        ASSERT_EQ(recorder.shown.size(), 2u);
        EXPECT_EQ(recorder.shown[0].name, QStringLiteral("顾客消费单"));
        EXPECT_EQ(recorder.last().name, QStringLiteral("会员消费汇总表"));
        EXPECT_EQ(recorder.last().rows.size(), 2);
        EXPECT_TRUE(dialogs.opened.isEmpty());
    }
    dialogs.on<TVornPreview>([](TVornPreview& p) { EXPECT_EQ(p.pageCount(), 1); });
    reports::showReport(support::sampleReceipt(3));
    EXPECT_EQ(dialogs.opened, QStringList{"reports::TVornPreview"});
}

TEST_F(Preview, PrintsWithTheSetUpPrinter) {
    QTemporaryDir dir;
    reports::ReportDocument bill = support::sampleReceipt(3);
    bill.copies = 2;
    TVornPreview p(bill);
    // The number of copies travels with the document into the printer settings, before any dialog
    // is opened.
    EXPECT_EQ(p.printer().copyCount(), 2);
    EXPECT_EQ(p.printer().pageLayout().fullRect(QPageLayout::Millimeter).size(), QSizeF(58, 84));

    dialogs.on(QStringLiteral("QPrintDialog"), [](QDialog& d) {
        // The script receives a plain QDialog; the cast relies on the class name it was registered
        // under.
        auto& setup = static_cast<QPrintDialog&>(d);
        // The receipt has a single page, so the dialog offers the range 1 to 1.
        EXPECT_EQ(setup.minPage(), 1);
        EXPECT_EQ(setup.maxPage(), 1);
        setup.accept();
    });
    press(p, QStringLiteral("打印机和页面设置"));
    EXPECT_EQ(dialogs.opened, QStringList{"QPrintDialog"});

    // With nowhere to print, "打印" asks for the set-up first; cancelled, nothing prints.
    p.printer().setOutputFormat(QPrinter::PdfFormat);
    // PDF output with an empty file name serves as a printer with no destination.
    p.printer().setOutputFileName(QString());
    dialogs.on(QStringLiteral("QPrintDialog"), [](QDialog& d) { d.reject(); });
    press(p, QStringLiteral("打印"));
    EXPECT_EQ(dialogs.opened.size(), 2);

    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    p.printer().setOutputFileName(printed);
    press(p, QStringLiteral("打印"));
    // With a destination set, printing goes ahead directly and the count of dialogs stays at two.
    EXPECT_EQ(dialogs.opened.size(), 2);
    EXPECT_EQ(support::pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("2"));  // two copies
    // Reads page 2, the second copy, to make sure it has content and is not a blank sheet.
    EXPECT_EQ(support::pdfLines(printed, 2, 2).front(), QStringLiteral("禾朗美容院"));

    TVornPreview list(support::sampleStatistics(100));
    // A file name ending in .pdf also switches QPrinter to PDF output, so the format need not be
    // set for this one.
    list.printer().setOutputFileName(printed);
    // Of the three pages only the second is printed. It starts with the column headings again,
    // followed by record 43, the first that no longer fits on page 1.
    list.printer().setFromTo(2, 2);
    press(list, QStringLiteral("打印"));
    EXPECT_EQ(support::pdfInfo(printed, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(support::pdfLines(printed).mid(0, 2), (QStringList{"会员卡号 会员姓名 消费次数 消费总额", "K43 会员43 1 10.5"}));
}

TEST_F(Preview, ExportsTheShownReportToAPdfFile) {
    QTemporaryDir dir;
    support::FakeFiles files;
    TVornPreview p(support::sampleReceipt(3));

    // The name is given without a suffix, and the export is expected to add .pdf to it.
    files.answer(dir.filePath(QStringLiteral("小票")));
    press(p, QStringLiteral("导出PDF"));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].kind, QStringLiteral("save"));
    EXPECT_EQ(files.asked[0].caption, QStringLiteral("导出PDF"));
    EXPECT_EQ(files.asked[0].path, QDir::home().filePath(QStringLiteral("顾客消费单.pdf")));
    EXPECT_EQ(files.asked[0].filter, QStringLiteral("PDF文件 (*.pdf)"));
    const QString saved = dir.filePath(QStringLiteral("小票.pdf"));
    EXPECT_EQ(support::pdfLines(saved).front(), QStringLiteral("禾朗美容院"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().caption, QStringLiteral("提示信息"));
    EXPECT_EQ(msgs.last().text, QStringLiteral("PDF文件已保存：") + QDir::toNativeSeparators(saved));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);

    // Removes the first export, so that a file found after the cancelled attempt could only come
    // from that attempt.
    QFile::remove(saved);
    press(p, QStringLiteral("导出PDF"));  // cancelled
    EXPECT_EQ(files.asked.size(), 2u);
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_EQ(msgs.shown.size(), 1u);

    // The folder does not exist, so writing must fail with an error message. The path in the
    // message is unchanged, which shows that a suffix in capitals is accepted and no second one is
    // added.
    const QString nowhere = dir.filePath(QStringLiteral("无此目录/小票.PDF"));
    files.answer(nowhere);
    press(p, QStringLiteral("导出PDF"));
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(msgs.last().text, QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(nowhere));
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
}

}  // namespace
