// 打印预览 window: the print preview every document goes through.
#pragma once
#include <QDialog>
#include <QPrinter>
#include <functional>

#include "reports/ReportDocument.h"
#include "reports/ReportLayout.h"

class QAction;
class QLabel;
class QIcon;
class QScrollArea;
class QSlider;
class QToolBar;

namespace reports {

class PageCanvas;

// The print preview every document goes through ("打印预览"). One window per
// preview: it lays the report out once, shows one page at a time on a green
// background, and prints, sets up the printer or writes a PDF from the same
// layout. It starts at page 1 with the zoom slider at 33 (66 %).
class TVornPreview : public QDialog {
    Q_OBJECT
public:
    explicit TVornPreview(const ReportDocument& doc, QWidget* parent = nullptr);
    ~TVornPreview() override;

    const ReportDocument& document() const { return doc_; }
    const Layout& layout() const { return layout_; }
    int currentPage() const { return page_; }  // from 1
    int pageCount() const { return static_cast<int>(layout_.pages.size()); }
    double zoomPercent() const { return zoom_; }
    QSlider* zoomSlider() const { return slider_; }
    // The page as shown, for its size in pixels.
    QWidget* pageWidget() const;
    QScrollArea* pageArea() const { return area_; }
    // The printer "打印" prints on: the report's paper and copies until the
    // set-up changes them.
    QPrinter& printer() { return printer_; }
    // The tool-bar action whose hint is the given text, or nullptr.
    QAction* action(const QString& hint) const;

    void fitPage();
    void fitWidth();
    void actualSize();
    void showPage(int page);  // clamped to the report's pages
    // The printer set-up: its button says "确定", since printing stays with
    // "打印". True when the operator confirmed it.
    bool setUpPrinter();
    // Prints on the printer the set-up chose, else the print system's default;
    // with neither it asks which printer. Says so when the print system does
    // not print the report.
    void printReport();
    void exportToPdf();

private:
    void preparePrinter();
    QAction* addTool(QToolBar* bar, const QString& hint, const QIcon& icon, std::function<void()> slot);
    void addZoomTools(QToolBar* bar);
    void addPageTools(QToolBar* bar);
    void addOutputTools(QToolBar* bar);
    void buildPageArea();
    bool runPrintDialog(const QString& okText);
    bool printsToFile() const;
    void printToFile();
    void setZoom(double percent, bool moveSlider);
    void refresh();

    ReportDocument doc_;
    Layout layout_;
    QPrinter printer_;
    bool queueChosen_ = false;  // by the operator, in this preview or an earlier one
    int page_ = 1;
    double zoom_ = 66;
    QScrollArea* area_ = nullptr;
    PageCanvas* canvas_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* zoomLabel_ = nullptr;
    QLabel* pageLabel_ = nullptr;
};

}  // namespace reports
