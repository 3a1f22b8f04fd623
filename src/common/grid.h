// Shared screen piece: the grid over a data set, its painting and its current-row commands.
#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVariantMap>
#include <functional>

#include "common/Refusal.h"

namespace data {
class Dataset;
}

namespace common {

// Table model over a data set. Rows are read lazily as the view scrolls, so a
// list of 100 000 members opens at once. Dates show as "yyyy-MM-dd" when
// they carry no time of day; money columns (data::Money::isMoneyColumn, and
// those a screen adds) with two decimals; other doubles in their shortest
// form; figures right-aligned; yes/no columns can be marked to show a check.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(data::Dataset& ds, QObject* parent = nullptr);

    data::Dataset& dataset() const { return ds_; }
    // Columns whose values are 0 / 1 switches, shown as check marks.
    void setBoolColumns(const QStringList& columns) { boolColumns_ = columns; }
    // Further money columns shown with two decimals.
    void setMoneyColumns(const QStringList& columns) { moneyColumns_ = columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Reads the given number of further rows (Qt's fetchMore reads a step).
    void fetchRows(int rows);

    static QString displayText(const QVariant& v);
    // While the rows of a reopen are put in place: rowsReplaced follows,
    // and a view lays itself out once then, not at each insert before it.
    bool replacing() const { return replacing_; }

Q_SIGNALS:
    // The data set was opened or closed again over the same columns: the
    // rows were replaced, the columns (and the view's header) kept.
    void rowsReplaced();

private:
    void onReset();
    void onAppended(int first, int last);
    data::Dataset& ds_;
    int rows_ = 0;
    int cols_ = 0;
    QStringList columns_;
    QStringList boolColumns_;
    QStringList moneyColumns_;
    bool replacing_ = false;
};

// The grid convention: a cell not selected gets an orange line along its
// bottom and right edges; a selected cell is filled green with red text,
// 2 pixels in from its left and top edges.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // While the columns are measured, a text met again in its column is
    // not laid out again: its size is the one just measured.
    void setMeasuring(bool on);

private:
    bool measuring_ = false;
    mutable QHash<QPair<int, QString>, QSize> measured_;
};

// A read-only grid bound to a data set: centred titles, fixed widths (by
// column name; others keep a default; card and phone numbers widen to their
// longest value), key columns "编号" hidden, row selection. The view keeps
// the dataset's cursor on its current row.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    void bind(data::Dataset& ds, const QHash<QString, int>& widths = {}, bool hideKey = true);
    DatasetModel* datasetModel() const { return model_; }
    // The current row, -1 when none.
    int currentRow() const;
    // Value of a column of the current row (null when none).
    QVariant currentValue(const QString& column) const;
    // Further columns kept hidden whenever the data set is reopened.
    void setHiddenColumns(const QStringList& columns);
    // Columns without a fixed width are sized to their caption and the rows
    // read, each time the data set is reopened (a statistics list is read
    // once and then looked at, so its figures must not be cut).
    void setFitToContents(bool fit);
    void applyLayout();

protected:
    void updateGeometries() override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void showDatasetRow();
    // A fitted grid not shown (another tab, a window not open) reads and
    // measures its rows when it is shown, not before: a list shared by two
    // windows costs only the one in view.
    bool deferred() const;
    void layOutRows();
    void fillViewport();
    void fitColumns(bool growOnly);
    void fitWholeColumns(int firstRow);
    // After the rows were replaced: the read-whole columns as a fresh layout
    // gives them, then fitted to the new rows.
    void refitWholeColumns();
    QHash<QString, int> headerWidths_;  // the title widths fitWholeColumns measured, by column
    QHash<QString, int> headerHints_;   // the header's size hint of each title, for fitColumns
    bool settling_ = false;             // rows read for a layout that measures them all afterwards
    bool pending_ = false;              // rows replaced while deferred: laid out when shown
    DatasetModel* model_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    QHash<QString, int> widths_;
    bool hideKey_ = true;
    bool fit_ = false;
    QStringList hidden_;
};

// The data set's cursor on the grid's current row (the first row when none
// is chosen); false when the data set is closed or has no such row.
bool moveToCurrentRow(data::Dataset& ds, const Grid* grid);

// The row's check before the question: a refusal is shown and nothing is
// asked. The removal of the row, run as one command.
using RowCheck = std::function<Check(const QVariantMap& row)>;
using RowRemoval = std::function<void(const QVariantMap& row)>;

enum class AskFirst { Yes, No };
// Deletes the grid's current row (the first when none is chosen) from the
// data set as one command, after the check and "您确定删除本记录吗？" unless
// told not to ask; false when nothing was deleted.
bool deleteCurrentRow(data::Dataset& ds, const Grid* grid, AskFirst ask = AskFirst::Yes, const RowCheck& check = {});

// The grid's current row as column -> value; empty when the list is closed
// or has no rows. With FirstRow the first row stands in when none is chosen.
enum class NoneChosen { Nothing, FirstRow };
QVariantMap currentRecord(const Grid* grid, NoneChosen none = NoneChosen::Nothing);
// The row the data set's cursor stands on as column -> value: a grid bound to
// it keeps the cursor on its current row (the first after a reopen), so a
// command of another window reads the chosen row here, not from the grid.
// Empty when the data set is closed, empty or past its end.
QVariantMap cursorRecord(data::Dataset& ds);

// A rule deletes a row: the check the row must pass comes first, then the
// question ("您确定删除本记录吗？" unless another is given), then the rule's
// removal with the refresh of the list. False when there is no row, the
// check refused, the operator declined or a command failed.
bool removeRecord(const QVariantMap& row, const RowCheck& check, const RowRemoval& remove,
                  const QString& question = QString());

// The same for the grid's current row.
bool removeCurrentRecord(const Grid* grid, const RowRemoval& remove, const QString& question = QString(),
                         NoneChosen none = NoneChosen::Nothing);
bool removeCurrentRecord(const Grid* grid, const RowCheck& check, const RowRemoval& remove,
                         const QString& question = QString(), NoneChosen none = NoneChosen::Nothing);

}  // namespace common
