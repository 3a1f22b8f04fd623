// Data layer: DbError, the one exception of the database layer.
#pragma once
#include <QString>
#include <stdexcept>

namespace data {

// The one exception of the data layer: carries the database engine's own text
// and its result code, from which cause() says in Chinese what went wrong.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text, int code = 0) : std::runtime_error(text.toStdString()), text_(text), code_(code) {}
    // The engine's own words (English), shown as the detail.
    const QString& text() const { return text_; }
    // The engine's extended result code; 0 when the error is the data layer's own.
    int code() const { return code_; }
    // What went wrong, in the operator's words ("磁盘空间已满").
    QString cause() const;

    enum class Kind { Other, DiskFull, ReadOnly, NotADatabase, Damaged, CannotOpen };
    Kind kind() const;

private:
    QString text_;
    int code_;
};

}  // namespace data
