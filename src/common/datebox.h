// Shared screen piece: the date box, a line edit with a calendar pop-up.
#pragma once
#include <QDate>
#include <QLineEdit>

namespace common {

// A date box: a line edit showing "yyyy-MM-dd" with a calendar pop-up
// (the button at its right, or Alt+Down). The text may be empty or not a
// date; the screen that reads it decides what that means.
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(const QString& accessibleName, QWidget* parent = nullptr);
    void setDate(const QDate& d);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void popUp();
};

}  // namespace common
