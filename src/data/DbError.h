#pragma once
#include <QString>
#include <stdexcept>

namespace data {

// The one exception of the data layer: carries the database engine's own text,
// which is what the operator is shown.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace data
