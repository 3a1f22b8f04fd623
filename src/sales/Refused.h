#pragma once
#include <QString>
#include <stdexcept>

namespace sales {

// Refusals that a rule raises when it finds, at commit, what the screen
// checks before: the screen shows the text, nothing is written.
class Refused : public std::runtime_error {
public:
    explicit Refused(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace sales
