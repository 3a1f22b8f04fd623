/*
 * Builds amount boxes on top of numericBox, reads them as numbers, and runs an action when a box
 * loses the focus.
 */
#include "common/formkeys.h"

#include <QEvent>

#include "common/NumberText.h"
#include "common/editdialog.h"

namespace common {

namespace {

class Leave : public QObject {
public:
    Leave(QLineEdit* e, std::function<void()> action) : QObject(e), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) action_();
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

QLineEdit* moneyEdit(QWidget* parent, bool readOnly, const QString& emptyText) {
    auto* e = new QLineEdit(parent);
    numericBox(e, 2, emptyText);
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    return e;
}

std::optional<double> numberOf(const QLineEdit* edit) { return parseNumber(edit->text()); }

// Each call adds one more filter, owned by the box. Qt asks the filter installed last first, so on
// a moneyEdit box the action runs before an empty text is replaced.
void onLeave(QLineEdit* edit, std::function<void()> action) { edit->installEventFilter(new Leave(edit, std::move(action))); }

}  // namespace common
