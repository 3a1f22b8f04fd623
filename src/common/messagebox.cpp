/*
 * Shows one message over the active window, waits for the answer and returns true only for "确定".
 */
#include "common/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace common {

bool QtMessages::show(const QString& caption, const QString& text, MsgIcon icon, bool okCancel) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    if (okCancel) box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // The clicked button is compared because exec() gives no standard code for custom buttons.
    // Escape counts as "取消" when that is there, and as "确定" when it is alone.
    return box.clickedButton() == ok;
}

}  // namespace common
