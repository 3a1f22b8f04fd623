// Statistics page: the shared frame of the statistics windows.
#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "data/Filter.h"
#include "reports/ReportDocument.h"
#include "reports/StatsReport.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace common {
class DateBox;
class Grid;
}
namespace data {
class Dataset;
}

namespace reports {

// A drop-down criterion: its first entry means no restriction; the others are
// read again each time the screen opens.
struct ListCriterion {
    QString caption;        // "会员类型："
    QString noRestriction;  // "所有类型"
    std::function<QStringList()> values;
    QString column;
};

// A text criterion: the column (any of the columns) contains the trimmed text.
struct TextCriterion {
    QString caption;
    QStringList columns;
};

// How a page's dates work.
enum class PageDates {
    Range,   // two boxes bound as :time1 / :time2 of the range query
    Filter,  // two boxes that may stay empty, filtering a date column of all rows
    None,    // no dates: the rows are read once when the screen opens
};

// The printed list of a page: title, the criterion printed on the criteria
// line (by caption; empty for none), the range caption of the date line
// (empty for none) and the columns.
struct PageReport {
    QString title;
    QString criteriaCaption;
    QString dateCaption;
    QList<ListColumn> columns;
};

struct PageSpec {
    QString tab;
    PageDates dates = PageDates::Range;
    QString dateCaption;  // "消费日期："
    QString dateColumn;   // PageDates::Filter
    QList<ListCriterion> lists;
    QList<TextCriterion> texts;
    data::Dataset* master = nullptr;
    QStringList hiddenMaster;
    QString detailCaption;  // caption bar over the detail grid
    data::Dataset* detail = nullptr;
    QString detailKey;  // master column whose value is the detail's :xfbh
    PageReport report;
    bool exportable = true;
};

// One page of a statistics screen, written once for all of them: a criteria
// panel, "查询" "打印" "导出" "退出", the result grid and an optional detail
// grid. The range query runs in the database for whole days; the criteria
// then filter the rows read, each "查询" starting unfiltered.
class StatsPage : public QWidget {
    Q_OBJECT
public:
    explicit StatsPage(PageSpec spec, QWidget* parent = nullptr);

    // Opening: lists refilled and on their first entries, texts empty, dates
    // today (empty for PageDates::Filter), the query run unfiltered.
    void reset(const QDate& today);
    // "查询": false (previous result kept) when a date box holds no date.
    bool query();
    void print();
    void exportRows();
    // "退出" and closing: filters dropped, data sets closed.
    void closeData();

    const PageSpec& spec() const { return spec_; }
    common::DateBox* fromBox = nullptr;
    common::DateBox* toBox = nullptr;
    QList<QComboBox*> listBoxes;
    QList<QLineEdit*> textBoxes;
    QPushButton* queryButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* exitButton = nullptr;
    common::Grid* grid = nullptr;
    common::Grid* detailGrid = nullptr;

    QComboBox* list(const QString& caption) const;
    QLineEdit* text(const QString& caption) const;
    // The report as "打印" hands it to the preview.
    ReportDocument report();

Q_SIGNALS:
    void exitRequested();

private:
    void openDetail();
    data::Filter criteriaFilter() const;
    PageSpec spec_;
};

// A statistics screen: one page or several in tabs. Reused: each opening
// from the hub resets every page to today and shows the first.
class StatsWindow : public QDialog {
    Q_OBJECT
public:
    StatsWindow(const QString& caption, QWidget* parent = nullptr);
    StatsPage* addPage(PageSpec spec);
    // Reset every page for today and show the screen modally.
    void prepare();
    void showModal();
    StatsPage* page(int i) const { return pages_.value(i); }
    QTabWidget* tabs = nullptr;

protected:
    void done(int r) override;
    // Extra widgets of a screen (a chart page) reset here too.
    virtual void resetExtra() {}
    virtual void closeExtra() {}

private:
    QList<StatsPage*> pages_;
};

}  // namespace reports
