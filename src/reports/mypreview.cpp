/*
 * Shows a laid-out report page by page and sends it to a print queue, a file or a PDF. The
 * constructor copies the document, lays it out once and builds the tool bar and page area. After
 * that, zooming goes through setZoom and paging through showPage, and both end in refresh, which
 * sizes the canvas and updates the labels. Printing goes through printReport, which uses printer_
 * for the queue, page ranges and copies set in the dialog. The queue last chosen is kept outside
 * the window, so the next preview can start with it.
 */
#include "reports/mypreview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Messages.h"
#include "common/files.h"
#include "common/modal.h"
#include "reports/reportpainter.h"

namespace reports {

namespace {

const QColor kBackground(0, 128, 0);
constexpr int kGap = 12;  // green around the page, in pixels

enum class Glyph { FitPage, FitWidth, ActualSize, PageSetup, Printer, Pdf };

// The tool pictures are drawn here so that they look the same on every
// desktop theme.
QIcon drawnIcon(Glyph g) {
    // The coordinates below are pixels of this 32 by 32 square.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(40, 40, 40), 2);
    p.setPen(pen);
    const QRectF sheet(8, 3, 16, 26);
    // Draws a line with a head at both ends. From (16, 7) to (16, 25) the length is 18, so d is
    // (0, 4) and n is (-4, 0); the head at the first end runs to (12, 11) and (20, 11). The two
    // points must differ, since the length is a divisor.
    auto arrow = [&p](QPointF a, QPointF b) {
        p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * 4;
        const QPointF n(-d.y(), d.x());
        for (const QPointF& tip : {a, b}) {
            const QPointF back = tip == a ? d : -d;
            p.drawLine(tip, tip + back + n);
            p.drawLine(tip, tip + back - n);
        }
    };
    // Uses a sheet 24 wide instead of 16 to make room for the text. It leaves its font, brush and
    // pen set on the painter, which does no harm as nothing is drawn after it.
    auto sheetWith = [&p](const QString& label, int pixels, const QColor& color) {
        const QRectF wide(4, 3, 24, 26);
        p.setBrush(Qt::white);
        p.drawRect(wide);
        QFont f = p.font();
        f.setPixelSize(pixels);
        f.setBold(true);
        p.setFont(f);
        p.setPen(color);
        p.drawText(wide, Qt::AlignCenter, label);
    };
    switch (g) {
    case Glyph::FitPage:
        p.setBrush(Qt::white);
        p.drawRect(sheet);
        arrow({16, 7}, {16, 25});
        break;
    case Glyph::FitWidth:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 8, 26, 16));
        arrow({7, 16}, {25, 16});
        break;
    case Glyph::ActualSize: sheetWith(QStringLiteral("1:1"), 13, QColor(40, 40, 40)); break;
    case Glyph::PageSetup:
        p.setBrush(Qt::white);
        p.drawRect(sheet);
        // Thin dots inside the sheet stand for the margins: 3 pixels in on each side leaves a
        // frame of 10 by 20.
        pen.setWidth(1);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(sheet.adjusted(3, 3, -3, -3));
        break;
    case Glyph::Printer:
        p.setBrush(Qt::white);
        // The order matters: the body is painted over the lower edge of the paper going in, and
        // the printed sheet over the body.
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(160, 160, 160));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 10));
        break;
    case Glyph::Pdf: sheetWith(QStringLiteral("PDF"), 11, QColor(200, 0, 0)); break;
    }
    return QIcon(pm);
}

// The queue the operator last chose, for the next documents of this run,
// as long as the print system is the same.
struct ChosenQueue {
    QString server, queue;
};
// Returns a reference so that runPrintDialog can assign to it. The static object is shared by all
// previews and lasts until the program ends.
ChosenQueue& chosen() {
    static ChosenQueue c;
    return c;
}

// Makes a report name usable as a file name: "a/b" becomes "a_b.pdf", and a blank name becomes
// "报表.pdf".
QString fileNameFor(const QString& name) {
    QString n = name.trimmed().isEmpty() ? QStringLiteral("报表") : name.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : n)
        if (forbidden.contains(c)) c = QLatin1Char('_');
    return n + QStringLiteral(".pdf");
}

}  // namespace

// The shown page, white, at the preview's zoom.
class PageCanvas : public QWidget {
public:
    // Keeps a reference, not a copy, so the layout must outlive any painting. The preview passes
    // its own member.
    explicit PageCanvas(const Layout& layout, QWidget* parent) : QWidget(parent), layout_(layout) {
        setObjectName(QStringLiteral("page"));
    }

    // The index counts from 0, while the preview's page numbers count from 1.
    void showPage(int index, double dotsPerMm) {
        index_ = index;
        dotsPerMm_ = dotsPerMm;
        const QSizeF mm = layout_.sizeMm;
        // At 96 dots per inch and 66 %, an A4 page of 210 by 297 mm becomes 524 by 741 pixels. The
        // lower bound of 1 keeps a size even at zoom 0.
        setFixedSize(std::max(1, static_cast<int>(std::lround(mm.width() * dotsPerMm))),
                     std::max(1, static_cast<int>(std::lround(mm.height() * dotsPerMm))));
        // Needed when the next page has the same size, because then the resize alone causes no
        // repaint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // A report without pages shows as blank white paper.
        if (index_ >= 0 && index_ < layout_.pages.size()) paintPage(p, layout_.pages[index_], dotsPerMm_);
    }

private:
    const Layout& layout_;
    int index_ = 0;
    double dotsPerMm_ = 1;
};

// The layout is made from the stored copy doc_, not from the argument, so doc_ has to stay
// declared before layout_ in the class.
TVornPreview::TVornPreview(const ReportDocument& doc, QWidget* parent)
    : QDialog(parent), doc_(doc), layout_(layOut(doc_)), printer_(QPrinter::HighResolution) {
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    preparePrinter();

    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addZoomTools(bar);
    bar->addSeparator();
    addPageTools(bar);
    bar->addSeparator();
    addOutputTools(bar);
    buildPageArea();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(area_, 1);
    area_->setFocus();

    // The slider got its value before its signal was connected, so the first zoom is applied here.
    // It needs the canvas, the area and both labels, and so follows all the build steps.
    setZoom(2.0 * slider_->value(), false);
}

// The report's paper and copies; the queue chosen earlier when the print
// system still offers it.
void TVornPreview::preparePrinter() {
    printer_.setDocName(doc_.name);
    printer_.setPageLayout(pageLayoutOf(layout_));
    printer_.setCopyCount(std::max(1, doc_.copies));
    // The queue is taken only if the server is unchanged and still lists it. Otherwise
    // queueChosen_ stays false and printReport turns to the default queue.
    if (!chosen().queue.isEmpty() && chosen().server == printServer() && printQueues().contains(chosen().queue)) {
        printer_.setPrinterName(chosen().queue);
        queueChosen_ = true;
    }
}

// The hint is also the key by which action() finds the tool, so it has to be unique on the bar.
// The action is returned so that callers can add a shortcut.
QAction* TVornPreview::addTool(QToolBar* bar, const QString& hint, const QIcon& icon, std::function<void()> slot) {
    QAction* a = bar->addAction(icon, hint);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, std::move(slot));
    return a;
}

// The three fixed zooms, the slider and the zoom it shows.
void TVornPreview::addZoomTools(QToolBar* bar) {
    addTool(bar, QStringLiteral("按页面高度显示"), drawnIcon(Glyph::FitPage), [this] { fitPage(); });
    addTool(bar, QStringLiteral("按页面宽度显示"), drawnIcon(Glyph::FitWidth), [this] { fitWidth(); });
    addTool(bar, QStringLiteral("按实际大小显示"), drawnIcon(Glyph::ActualSize), [this] { actualSize(); });

    slider_ = new QSlider(Qt::Horizontal, bar);
    // One step is 2 %, so the slider covers 0 to 200 %.
    slider_->setRange(0, 100);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    slider_->setValue(33);
    slider_->setFixedWidth(160);
    slider_->setToolTip(QStringLiteral("任意比例调节"));
    slider_->setAccessibleName(QStringLiteral("任意比例调节"));
    bar->addWidget(slider_);
    // Connected after setValue(33), since setZoom would otherwise reach labels and a canvas that
    // don't exist yet. The slider has already moved, hence false.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { setZoom(2.0 * v, false); });
    zoomLabel_ = new QLabel(bar);
    zoomLabel_->setMinimumWidth(48);
    zoomLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(zoomLabel_);
}

// Paging, with the page number between back and forward.
void TVornPreview::addPageTools(QToolBar* bar) {
    QStyle* st = style();
    addTool(bar, QStringLiteral("第一页"), st->standardIcon(QStyle::SP_MediaSkipBackward), [this] {
        showPage(1);
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    addTool(bar, QStringLiteral("前一页"), st->standardIcon(QStyle::SP_ArrowLeft), [this] {
        // No check for the first page is needed, as showPage clamps: from page 1 this asks for 0
        // and stays on 1.
        showPage(page_ - 1);
    })->setShortcut(QKeySequence(Qt::Key_PageUp));
    pageLabel_ = new QLabel(bar);
    pageLabel_->setMinimumWidth(56);
    pageLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(pageLabel_);
    addTool(bar, QStringLiteral("后一页"), st->standardIcon(QStyle::SP_ArrowRight), [this] {
        showPage(page_ + 1);
    })->setShortcut(QKeySequence(Qt::Key_PageDown));
    addTool(bar, QStringLiteral("最后一页"), st->standardIcon(QStyle::SP_MediaSkipForward), [this] {
        showPage(pageCount());
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
}

// Printer set-up, printing, the PDF, and closing.
void TVornPreview::addOutputTools(QToolBar* bar) {
    addTool(bar, QStringLiteral("打印机和页面设置"), drawnIcon(Glyph::PageSetup), [this] { setUpPrinter(); });
    addTool(bar, QStringLiteral("打印"), drawnIcon(Glyph::Printer), [this] {
        printReport();
    })->setShortcut(QKeySequence::Print);
    addTool(bar, QStringLiteral("导出PDF"), drawnIcon(Glyph::Pdf), [this] { exportToPdf(); });
    bar->addSeparator();
    addTool(bar, QStringLiteral("关闭"), style()->standardIcon(QStyle::SP_DialogCloseButton), [this] { close(); });
}

// The page on its green background, centred in a scroll area that takes
// the keyboard.
void TVornPreview::buildPageArea() {
    area_ = new QScrollArea(this);
    QPalette pal = area_->palette();
    pal.setColor(QPalette::Dark, kBackground);
    area_->setPalette(pal);
    area_->setBackgroundRole(QPalette::Dark);
    area_->setAlignment(Qt::AlignCenter);
    // Created without a parent because setWidget below takes ownership.
    auto* holder = new QWidget;
    // Left unfilled so that the green of the area shows around the page.
    holder->setAutoFillBackground(false);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(kGap, kGap, kGap, kGap);
    canvas_ = new PageCanvas(layout_, holder);
    hl->addWidget(canvas_, 0, Qt::AlignCenter);
    area_->setWidget(holder);
    // The holder keeps its own size, which lets scroll bars appear for a large page; in return
    // refresh has to call adjustSize after each change.
    area_->setWidgetResizable(false);
    area_->setFocusPolicy(Qt::StrongFocus);
}

TVornPreview::~TVornPreview() = default;

// Defined here because the conversion to QWidget needs the full PageCanvas class, which the header
// only declares.
QWidget* TVornPreview::pageWidget() const { return canvas_; }

QAction* TVornPreview::action(const QString& hint) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->toolTip() == hint) return a;
    return nullptr;
}

void TVornPreview::refresh() {
    // An inch is 25.4 mm, so this is the scale of 100 %.
    const double screenDotsPerMm = logicalDpiX() / 25.4;
    canvas_->showPage(page_ - 1, screenDotsPerMm * zoom_ / 100.0);
    // Has to follow the canvas's new size, or the scroll range would still be that of the old one.
    area_->widget()->adjustSize();
    zoomLabel_->setText(QString::number(std::lround(zoom_)) + QLatin1Char('%'));
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(page_).arg(pageCount()));
}

void TVornPreview::setZoom(double percent, bool moveSlider) {
    zoom_ = percent;
    if (moveSlider) {
        // Without the blocker the slider would call setZoom again with its rounded value: 91.3 %
        // sets it to 46, which would come back as 92 %. Above 200 % it rests at its end while
        // zoom_ keeps the true value.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(static_cast<int>(std::lround(percent / 2)));
    }
    refresh();
}

void TVornPreview::fitPage() {
    // This is the room without scroll bars, so the result doesn't depend on whether they are
    // showing now. The gap counts on both sides, 24 pixels in all.
    const QSize room = area_->maximumViewportSize() - QSize(2 * kGap, 2 * kGap);
    const double dotsPerMm = logicalDpiX() / 25.4;
    const double byHeight = room.height() / (layout_.sizeMm.height() * dotsPerMm);
    const double byWidth = room.width() / (layout_.sizeMm.width() * dotsPerMm);
    // The smaller factor makes the whole page fit. With room for 1000 by 700 pixels at 96 dots per
    // inch, A4 gives 1.26 by width and 0.62 by height, so the zoom is about 62 %.
    setZoom(100.0 * std::min(byHeight, byWidth), true);
}

void TVornPreview::fitWidth() {
    const QSize room = area_->maximumViewportSize() - QSize(2 * kGap, 2 * kGap);
    const double dotsPerMm = logicalDpiX() / 25.4;
    // For A4 in a room of 1000 by 700 pixels at 96 dots per inch this is 1.26. The page would then
    // be about 1414 high, so a 16 pixel scroll bar is taken off and the zoom becomes 124 %.
    double k = room.width() / (layout_.sizeMm.width() * dotsPerMm);
    // A page taller than the window brings the vertical scroll bar, which
    // takes its width from the room.
    if (layout_.sizeMm.height() * dotsPerMm * k > room.height())
        k = (room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_)) /
            (layout_.sizeMm.width() * dotsPerMm);
    setZoom(100.0 * k, true);
}

void TVornPreview::actualSize() { setZoom(100, true); }

void TVornPreview::showPage(int page) {
    // The inner max keeps the upper bound at 1 or more, because std::clamp requires bounds in
    // order even for a report without pages.
    page_ = std::clamp(page, 1, std::max(1, pageCount()));
    // A new page starts at its top; the sideways position is kept.
    area_->verticalScrollBar()->setValue(0);
    refresh();
}

bool TVornPreview::setUpPrinter() { return runPrintDialog(QStringLiteral("确定")); }

// The dialog works on printer_ itself, so its choices are there for the next print. Returns false
// when the operator cancels.
bool TVornPreview::runPrintDialog(const QString& okText) {
    QPrintDialog dialog(&printer_, this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, pageCount());
    // If the dialog has no such button box, its button keeps its usual text.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(okText);
    if (common::runModal(dialog) != QDialog::Accepted) return false;
    // Only a real queue is remembered; printing to a file doesn't count as choosing a printer.
    if (printer_.outputFormat() == QPrinter::NativeFormat && !printer_.printerName().isEmpty()) {
        chosen() = {printServer(), printer_.printerName()};
        queueChosen_ = true;
    }
    return true;
}

bool TVornPreview::printsToFile() const {
    return printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
}

void TVornPreview::printToFile() {
    if (!print(doc_, printer_)) common::error(QStringLiteral("打印失败，请检查打印机设置！"));
}

// A file chosen in the set-up comes first, then the chosen queue, then the system's default, and
// last the dialog. Cancelling the dialog prints nothing and shows no message.
void TVornPreview::printReport() {
    if (printsToFile()) return printToFile();
    // The flag decides, not the name alone, because QPrinter can have a printer name that the
    // operator never picked.
    QString queue = queueChosen_ ? printer_.printerName() : defaultPrintQueue();
    if (queue.isEmpty()) {
        // No default printer (or none at all, when only a file is left):
        // the operator says where the report goes rather than it going to
        // whichever queue comes first.
        if (!runPrintDialog(QStringLiteral("打印(&P)"))) return;
        // Checked again because the operator may have picked a file in the dialog just closed.
        if (printsToFile()) return printToFile();
        queue = printer_.printerName();
        if (queue.isEmpty()) return;
    }
    // Page ranges and copies come from printer_, so what was set in the dialog applies here as
    // well.
    const JobOutcome outcome = printOnQueue(doc_, queue, printer_.pageRanges(), printer_.copyCount());
    const QString message = outcomeMessage(queue, outcome);
    // An empty message means there is nothing to tell the operator.
    if (message.isEmpty()) return;
    if (outcome.status == JobOutcome::Status::NotYet)
        common::warning(message);
    else
        common::error(message);
}

void TVornPreview::exportToPdf() {
    QString path = common::files().saveFile(QStringLiteral("导出PDF"), QDir::home().filePath(fileNameFor(doc_.name)),
                                            QStringLiteral("PDF文件 (*.pdf)"));
    if (path.isEmpty()) return;
    // The test ignores case, so "a.PDF" stays as it is while "a" becomes "a.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    // Works from the document alone, so page ranges and copies set for the printer play no part.
    if (!exportPdf(doc_, path)) {
        common::error(QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path));
        return;
    }
    common::warning(QStringLiteral("PDF文件已保存：") + QDir::toNativeSeparators(path));
}

}  // namespace reports
