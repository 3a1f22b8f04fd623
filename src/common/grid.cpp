#include "common/grid.h"

#include <QEvent>
#include <QHeaderView>
#include <algorithm>
#include <optional>
#include <QPainter>

#include "common/Command.h"
#include "common/Messages.h"
#include "common/editdialog.h"
#include "data/Dataset.h"
#include "data/DateText.h"
#include "data/Money.h"

namespace common {

DatasetModel::DatasetModel(data::Dataset& ds, QObject* parent) : QAbstractTableModel(parent), ds_(ds) {
    connect(&ds_, &data::Dataset::reset, this, &DatasetModel::onReset);
    connect(&ds_, &data::Dataset::rowsAppended, this, &DatasetModel::onAppended);
    connect(&ds_, &data::Dataset::cellChanged, this, [this](int r, int c) {
        if (r < rows_) Q_EMIT dataChanged(index(r, c), index(r, c));
    });
    rows_ = ds_.fetchedCount();
    columns_ = ds_.columns();
    cols_ = static_cast<int>(columns_.size());
}

// A list reopened over the same columns (the member page's lists at every
// card) replaces its rows only: the view keeps its header, widths and hidden
// columns instead of laying them out again.
void DatasetModel::onReset() {
    if (cols_ > 0 && ds_.columns() == columns_) {
        replacing_ = true;
        if (rows_ > 0) {
            beginRemoveRows({}, 0, rows_ - 1);
            rows_ = 0;
            endRemoveRows();
        }
        if (const int n = ds_.fetchedCount(); n > 0) {
            beginInsertRows({}, 0, n - 1);
            rows_ = n;
            endInsertRows();
        }
        replacing_ = false;
        Q_EMIT rowsReplaced();
        return;
    }
    beginResetModel();
    rows_ = ds_.fetchedCount();
    columns_ = ds_.columns();
    cols_ = static_cast<int>(columns_.size());
    endResetModel();
}

void DatasetModel::onAppended(int, int last) {
    if (last < rows_) return;
    // A column set changed underneath (reopen with new SQL) resets instead.
    if (ds_.columns() != columns_) {
        onReset();
        return;
    }
    beginInsertRows({}, rows_, last);
    rows_ = last + 1;
    endInsertRows();
}

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

bool DatasetModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && ds_.canFetchMore(); }
void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) fetchRows(256);
}

void DatasetModel::fetchRows(int rows) {
    if (ds_.canFetchMore()) ds_.fetchMore(rows);
}

QString DatasetModel::displayText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return data::Money::shortest(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // Dates stored without a time of day show as the day alone.
        if (s.size() == 19 && s.endsWith(QStringLiteral(" 00:00:00")) && data::DateText::parse(s)) return s.left(10);
        return s;
    }
    return v.toString();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    const QString col = ds_.columns().value(index.column());
    const QVariant v = ds_.value(index.row(), index.column());
    if (boolColumns_.contains(col)) {
        if (role == Qt::CheckStateRole) return v.toBool() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) return {};
    }
    const bool money = moneyColumns_.contains(col) || data::Money::isMoneyColumn(col);
    if (role == Qt::DisplayRole) {
        if (money && !v.isNull()) return data::Money::fixed2(v.toDouble());
        return displayText(v);
    }
    if (role == Qt::EditRole) return v;
    if (role == Qt::TextAlignmentRole) {
        // Amounts and other figures line up on their last digit.
        const bool figure = money || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                            v.typeId() == QMetaType::Int;
        return int((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (o == Qt::Horizontal && role == Qt::DisplayRole) return ds_.columns().value(section);
    if (o == Qt::Vertical && role == Qt::DisplayRole) return {};
    return QAbstractTableModel::headerData(section, o, role);
}

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (option.state & QStyle::State_Selected) {
        p->save();
        p->fillRect(option.rect, QColor(50, 255, 50));
        p->setPen(QColor(255, 50, 50));
        const QRect r = option.rect.adjusted(2, 2, -2, 0);
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        p->drawText(r, (align ? align : Qt::AlignLeft) | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
        p->restore();
        return;
    }
    QStyledItemDelegate::paint(p, option, index);
    p->save();
    p->setPen(QColor(255, 150, 50));
    p->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    p->drawLine(option.rect.topRight(), option.rect.bottomRight());
    p->restore();
}

void GridDelegate::setMeasuring(bool on) {
    measuring_ = on;
    measured_.clear();
}

// The model gives a text, an alignment and, in yes/no columns, a check mark:
// within one column the same text is the same size.
QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!measuring_ || index.data(Qt::CheckStateRole).isValid()) return QStyledItemDelegate::sizeHint(option, index);
    const QPair<int, QString> key{index.column(), index.data(Qt::DisplayRole).toString()};
    auto known = measured_.constFind(key);
    if (known == measured_.cend()) known = measured_.insert(key, QStyledItemDelegate::sizeHint(option, index));
    return *known;
}

Grid::Grid(QWidget* parent) : QTableView(parent) {
    delegate_ = new GridDelegate(this);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(12);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void Grid::bind(data::Dataset& ds, const QHash<QString, int>& widths, bool hideKey) {
    delete model_;
    model_ = new DatasetModel(ds, this);
    widths_ = widths;
    hideKey_ = hideKey;
    setModel(model_);
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::applyLayout);
    // Rows read later (a filter, a scroll) widen a fitted column, never narrow it.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!fit_ || settling_ || model_->replacing()) return;
        if (deferred())
            pending_ = true;
        else
            fitColumns(true);
    });
    // Like the data set it shows, a grid with rows always has a current row:
    // after a reopen it is the first one.
    connect(model_, &QAbstractItemModel::modelReset, this, &Grid::showDatasetRow);
    connect(model_, &DatasetModel::rowsReplaced, this, [this] {
        if (deferred()) {
            pending_ = true;
            refitWholeColumns();
            showDatasetRow();
            return;
        }
        layOutRows();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
        if (!settling_ && !model_->replacing()) fitWholeColumns(first);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (cur.isValid()) model_->dataset().moveTo(cur.row());
    });
    applyLayout();
    showDatasetRow();
}

void Grid::setFitToContents(bool fit) {
    fit_ = fit;
    // Measured over the rows in view: those the operator looks at first.
    verticalHeader()->setResizeContentsPrecision(fit ? 0 : 1000);
    applyLayout();
}

void Grid::applyLayout() {
    if (!model_) return;
    const QStringList& cols = model_->dataset().columns();
    for (int i = 0; i < cols.size(); ++i) {
        setColumnHidden(i, (hideKey_ && cols[i] == QStringLiteral("编号")) || hidden_.contains(cols[i]));
        const int w = widths_.value(cols[i], 0);
        if (w > 0) setColumnWidth(i, w);
    }
    if (fit_ && deferred()) {
        pending_ = true;
    } else if (fit_) {
        // The rows a first look shows are read before they are measured.
        settling_ = true;
        fillViewport();
        settling_ = false;
        fitColumns(false);
    }
    fitWholeColumns(0);
}

bool Grid::deferred() const { return fit_ && !isVisible() && window() != this; }

// A new result: the rows in view read, then measured afresh.
void Grid::layOutRows() {
    pending_ = false;
    if (fit_) {
        settling_ = true;
        fillViewport();
        settling_ = false;
        fitColumns(false);
    }
    refitWholeColumns();
    showDatasetRow();
}

void Grid::showEvent(QShowEvent* e) {
    if (pending_ && model_) layOutRows();
    QTableView::showEvent(e);
}

namespace {
// Columns whose values are read digit by digit (a card number, a phone
// number): a cut one is a wrong one, so they are never narrower than their
// longest value.
bool readWhole(const QString& column) {
    static const QStringList names = {QStringLiteral("会员卡号"), QStringLiteral("联系电话"), QStringLiteral("固定电话"),
                                      QStringLiteral("介绍人")};
    return names.contains(column);
}
}  // namespace

void Grid::fitWholeColumns(int firstRow) {
    if (!model_) return;
    const QStringList& cols = model_->dataset().columns();
    const QFontMetrics fm(font());
    const QFontMetrics header(horizontalHeader()->font());
    // Card and phone numbers are digits: their width is the sum of the
    // digits' own, which costs no text layout per row (a member page's lists
    // are refitted at every card).
    int ascii[128] = {};
    const auto advance = [&](const QString& text) {
        int w = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u >= 128) return fm.horizontalAdvance(text);
            if (!ascii[u]) ascii[u] = fm.horizontalAdvance(ch) + 1;
            w += ascii[u] - 1;
        }
        return w;
    };
    for (int c = 0; c < cols.size(); ++c) {
        if (!readWhole(cols[c]) || isColumnHidden(c)) continue;
        int needed = 0;
        if (firstRow == 0) {
            auto w = headerWidths_.constFind(cols[c]);
            if (w == headerWidths_.cend()) w = headerWidths_.insert(cols[c], header.horizontalAdvance(cols[c]) + 12);
            needed = *w;
        }
        for (int r = firstRow; r < model_->rowCount(); ++r)
            needed = std::max(needed, advance(model_->index(r, c).data().toString()) + 12);
        if (needed > columnWidth(c)) setColumnWidth(c, needed);
    }
}

void Grid::refitWholeColumns() {
    const QStringList& cols = model_->dataset().columns();
    for (int c = 0; c < cols.size(); ++c) {
        if (!readWhole(cols[c]) || isColumnHidden(c)) continue;
        const int w = widths_.value(cols[c], 0);
        setColumnWidth(c, w > 0 ? w : horizontalHeader()->defaultSectionSize());
    }
    fitWholeColumns(0);
}

void Grid::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        headerWidths_.clear();
        headerHints_.clear();
    }
    QTableView::changeEvent(e);
}

void Grid::fitColumns(bool growOnly) {
    const QStringList& cols = model_->dataset().columns();
    delegate_->setMeasuring(true);
    // A fitted column stays readable without taking the whole window.
    constexpr int kWidest = 480;
    for (int i = 0; i < cols.size() && i < model_->columnCount({}); ++i) {
        if (isColumnHidden(i) || widths_.value(cols[i], 0) > 0) continue;
        auto hint = headerHints_.constFind(cols[i]);
        if (hint == headerHints_.cend()) hint = headerHints_.insert(cols[i], horizontalHeader()->sectionSizeHint(i));
        const int w = std::min(kWidest, std::max(sizeHintForColumn(i), *hint) + 8);
        if (!growOnly || w > columnWidth(i)) setColumnWidth(i, w);
    }
    delegate_->setMeasuring(false);
}

void Grid::updateGeometries() {
    QTableView::updateGeometries();
    fillViewport();
}

// Qt reads further rows only when the last row's cell in column 0 is in view;
// with the key column 0 hidden that cell has no rectangle, and a grid would
// stop at its first row. Read on while the last row's top is in view.
// Only the rows that fit are read: a search scans the table no further
// than its first screenful of matches.
void Grid::fillViewport() {
    if (!model_ || deferred()) return;
    while (model_->canFetchMore({})) {
        const int last = model_->rowCount() - 1;
        const int bottom = last >= 0 ? rowViewportPosition(last) + rowHeight(last) : 0;
        if (last >= 0 && bottom > viewport()->height()) break;
        const int height = std::max(1, verticalHeader()->defaultSectionSize());
        const int before = model_->rowCount();
        model_->fetchRows(std::max(1, (viewport()->height() - bottom) / height + 1));
        if (model_->rowCount() == before) break;
    }
}

void Grid::showDatasetRow() {
    if (!model_ || model_->rowCount() == 0) return;
    const int row = std::min(model_->dataset().recNo(), model_->rowCount() - 1);
    int col = 0;
    while (col < model_->columnCount() - 1 && isColumnHidden(col)) ++col;
    setCurrentIndex(model_->index(row, col));
}

void Grid::setHiddenColumns(const QStringList& columns) {
    hidden_ = columns;
    applyLayout();
}

int Grid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool moveToCurrentRow(data::Dataset& ds, const Grid* grid) {
    if (!ds.isOpen() || ds.isEmpty()) return false;
    ds.moveTo(std::max(0, grid->currentRow()));
    return !ds.eof();
}

namespace {

QVariantMap rowValues(data::Dataset& ds, int row) {
    QVariantMap r;
    for (int c = 0; c < ds.columns().size(); ++c) r.insert(ds.columns()[c], ds.value(row, c));
    return r;
}

// The one sequence of a deletion: the row, its check, the question (none
// when not asked; empty for the usual one), the removal as one command.
bool removeSteps(const QVariantMap& row, const RowCheck& check, const RowRemoval& remove,
                 const std::optional<QString>& question) {
    if (row.isEmpty()) return false;
    if (check) {
        Check refusal;
        if (!runCommand([&] { refusal = check(row); }) || refused(refusal)) return false;
    }
    if (question && !(question->isEmpty() ? confirmDelete() : confirmDelete(*question))) return false;
    return runCommand([&] { remove(row); });
}

}  // namespace

bool deleteCurrentRow(data::Dataset& ds, const Grid* grid, AskFirst ask, const RowCheck& check) {
    if (!ds.isOpen() || ds.isEmpty()) return false;
    const int row = std::max(0, grid->currentRow());
    return removeSteps(
        rowValues(ds, row), check, [&](const QVariantMap&) { ds.deleteRow(row); },
        ask == AskFirst::Yes ? std::optional<QString>(QString()) : std::nullopt);
}

QVariantMap currentRecord(const Grid* grid, NoneChosen none) {
    if (!grid->datasetModel()) return {};
    data::Dataset& ds = grid->datasetModel()->dataset();
    if (!ds.isOpen() || ds.isEmpty()) return {};
    int row = grid->currentRow();
    if (row < 0 && none == NoneChosen::FirstRow) row = 0;
    if (row < 0) return {};
    return rowValues(ds, row);
}

QVariantMap cursorRecord(data::Dataset& ds) {
    if (!ds.isOpen() || ds.isEmpty() || ds.eof()) return {};
    return rowValues(ds, ds.recNo());
}

bool removeRecord(const QVariantMap& row, const RowCheck& check, const RowRemoval& remove, const QString& question) {
    return removeSteps(row, check, remove, question);
}

bool removeCurrentRecord(const Grid* grid, const RowRemoval& remove, const QString& question, NoneChosen none) {
    return removeSteps(currentRecord(grid, none), {}, remove, question);
}

bool removeCurrentRecord(const Grid* grid, const RowCheck& check, const RowRemoval& remove, const QString& question,
                         NoneChosen none) {
    return removeSteps(currentRecord(grid, none), check, remove, question);
}

QVariant Grid::currentValue(const QString& column) const {
    const int r = currentRow();
    if (r < 0 || !model_) return {};
    return model_->dataset().value(r, model_->dataset().columnIndex(column));
}

}  // namespace common
