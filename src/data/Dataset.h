// Data layer: the named query and data set (ADOQ_*, ADODS_*) that grids and lists read.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <string>
#include <vector>

#include "data/Connection.h"
#include "data/Filter.h"

struct sqlite3_stmt;

namespace data {

// A named query or data set of the data module (ADOQ_*, ADODS_*). Parameters
// are bound by name (":hykh"); rows are read lazily as a grid scrolls or a
// loop walks to EOF; a filter narrows the rows read and stays in force across
// close and reopen until taken out.
class Dataset : public QObject {
    Q_OBJECT
public:
    Dataset(Connection& c, const QString& name, const QString& sql = {}, QObject* parent = nullptr);
    ~Dataset() override;

    const QString& name() const { return name_; }
    Connection& connection() const { return c_; }

    void setSql(const QString& sql);  // closes the dataset first
    const QString& sql() const { return sql_; }
    // The text the open data set ran: its statement narrowed by its filter.
    const QString& statement() const { return runSql_; }
    // The name may be given with or without its leading colon. Dates go
    // through the canonical date text.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { params_.clear(); }

    void open();
    // Opens each of the data sets (all of one connection) as open() does; on
    // a server their statements go in one trip, not one trip each.
    static void openTogether(const std::vector<Dataset*>& sets);
    void execSql();  // statements that return no rows
    void close();
    bool isOpen() const { return open_; }
    // close() when open, then open() with the same SQL and parameters
    void reopen();

    // Cursor over the rows that pass the filter.
    int recordCount();  // reads every row
    bool isEmpty();
    bool eof();
    void first() { cur_ = 0; }
    void next() { ++cur_; }
    int recNo() const { return cur_; }
    void moveTo(int row) { cur_ = row; }
    // Value of a column of the current row; an unknown column raises DbError.
    QVariant field(const QString& column);

    // Columns and cells, for grid models.
    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& column) const;
    int fetchedCount() const { return static_cast<int>(visible_.size()); }
    // Not while the engine is inside a statement of this connection (a
    // repaint during a long query must not step another statement).
    bool canFetchMore() const;
    void fetchMore(int rows = 256);
    void fetchAll();
    QVariant value(int row, int column);

    void setFilter(const Filter& f);
    void clearFilter() { setFilter(Filter()); }
    const Filter& filter() const { return filter_; }

    // In-place editing of a data set over one table (select ... from [T]).
    const QString& baseTable() const { return baseTable_; }
    // Appends a row by column position of the table (a null value lets an
    // auto key number itself); the data set is reread and the cursor stands
    // on the new row.
    void appendRow(const QVariantList& valuesByPosition);
    void setValue(int row, const QString& column, const QVariant& value);
    void deleteRow(int row);

Q_SIGNALS:
    void reset();                            // opened, closed, filtered, row deleted
    void rowsAppended(int first, int last);  // more rows read
    void cellChanged(int row, int column);

private:
    friend class Connection;
    void prepareAndBind();
    bool stepOne();  // reads one raw row; false at the end
    void finalize();
    void detectBaseTable();
    void applyFilter();
    void closeRows(bool release);
    void releaseRoom();

    Connection& c_;
    QString name_;
    QString sql_;
    QString execSql_;                           // the statement with the row id for editing
    QString pushHead_, pushWhere_, pushOrder_;  // where a filter goes into the statement
    QString runSql_;                            // execSql_ narrowed by the filter: the text actually run
    QVariantMap filterParams_;
    QString baseTable_;
    QString detectedFor_;  // the text baseTable_ and execSql_ were worked out from
    QVariantMap params_;
    Filter filter_;

    QString preparedFor_;  // the text stmtSql_ and paramKeys_ belong to
    std::vector<QString> paramKeys_;
    QByteArray stmtSql_;  // the text stmt_ was prepared from, its key in the cache
    sqlite3_stmt* stmt_ = nullptr;
    Connection::NamesPtr names_;        // kept with stmt_ in the cache
    Connection::NamesPtr columnsFrom_;  // the names columns_ was made from
    // On a server the statement's rows arrive whole and are taken into the
    // cells as they are asked for, as the file engine's steps are.
    pg::Result result_;
    int resultRow_ = 0;
    std::vector<int> serverFields_;  // the result's field of each column shown
    void runOnServer(const QString& sql);
    pg::Params serverParams(const server::Translated& t) const;
    void startOpen();
    void takeServerRows();
    void startReading();
    bool stepServer();
    int firstRc_ = -1;  // the step open() took ahead, not yet read
    bool open_ = false;
    bool atEnd_ = true;
    QStringList columns_;
    struct Cell {
        qint64 value = 0;  // the number, or where the bytes start in text_
        int size = 0;      // bytes of text or blob
        qint8 type = 5;    // the engine's type code; 5 is null
    };
    QVariant cellValue(int row, int column) const;
    void setCell(int row, int column, const QVariant& v);
    std::vector<Cell> cells_;  // rows_ x columns_
    std::string text_;
    int rows_ = 0;
    std::vector<qint64> rowids_;
    std::vector<int> visible_;  // the rows shown, by position among those read
    int cur_ = 0;
};

// The data module names a query ADOQ_* and a data set ADODS_*; both are this class.
using Query = Dataset;

}  // namespace data
