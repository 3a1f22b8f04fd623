// 综合统计 window: the takings of a day, a month or a range.
#pragma once
#include <QDialog>
#include <QList>
#include <optional>

#include "reports/Comprehensive.h"
#include "reports/ReportDocument.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace common {
class DateBox;
class Grid;
}

// Comprehensive statistics "综合统计": the takings of a day, a month or a
// range on one page, with the goods lines and the top-ups of the period.
class TzhtjForm : public QDialog {
    Q_OBJECT
public:
    explicit TzhtjForm(QWidget* parent = nullptr);
    // Opening: "当日数据", dates today and disabled, both lists empty, every
    // figure "0.00".
    void prepare();
    void showModal();
    // "统计": false when a date box holds no date (nothing changes).
    bool compute();
    void print();

    QRadioButton* todayButton = nullptr;
    QRadioButton* monthButton = nullptr;
    QRadioButton* rangeButton = nullptr;
    common::DateBox* fromBox = nullptr;
    common::DateBox* toBox = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* exitButton = nullptr;
    QTabWidget* tabs = nullptr;
    common::Grid* salesGrid = nullptr;
    common::Grid* topUpGrid = nullptr;
    QLabel* periodLabel = nullptr;    // "统计时间：..."
    QLabel* operatorLabel = nullptr;  // "操作员：..."
    QList<QLabel*> figures;           // caption + value, in layout order

    // The summary sheet "综合统计数据" as printed from the page "综合数据".
    reports::ReportDocument summarySheet() const;

protected:
    void done(int r) override;

private:
    void showFigures(const QList<QPair<QString, QString>>& texts);
    QString periodLine(const QString& caption) const;
    void exportPage();
    std::optional<reports::Takings> shown_;  // the figures of the last "统计"
};

inline TzhtjForm* zhtjForm = nullptr;
