// Shared look of the maintenance dialogs.
#pragma once
#include <QString>
#include <QStringList>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace maintenance {

QLabel* redTitle(const QString& text, QWidget* parent);
// The read-only note in red on pale yellow, one line per entry.
QTextEdit* redNote(const QStringList& lines, QWidget* parent);

// The backup and restore dialogs: the red title, a captioned path field
// with its picker button, and the command and "取消" buttons below.
struct PathDialog {
    QLineEdit* edit;
    QPushButton* choose;
    QPushButton* ok;
    QPushButton* cancel;
};
PathDialog layOutPathDialog(QDialog* dialog, const QString& title, const QString& fieldCaption, const QString& chooseCaption,
                            const QString& okCaption);

}  // namespace maintenance
