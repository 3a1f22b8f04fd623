// The spreadsheet import dialogs: a file field with its picker, a note, and
// "导入" that reads the file, checks every row and books all or nothing.
#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

#include "common/ImportRows.h"
#include "common/Refusal.h"

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;

namespace common {

// "导入数据" with "正在导入，请稍候......" and a bar over the rows.
class ImportProgressWindow {
public:
    ImportProgressWindow();
    ~ImportProgressWindow();
    void show(int done, int total);

private:
    QProgressDialog* dialog_;
};

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    struct Texts {
        QString caption;      // window title
        QString note;         // the red bold note
        QString missingFile;  // "导入" with an empty file field
    };
    // Books the rows of a read sheet; a refusal lists the refused rows.
    using Import = std::function<Check(const QList<QStringList>& sheet, const ImportProgress& progress)>;

    ImportDialog(const Texts& texts, QWidget* parent = nullptr);
    // Opens the dialog with the file field empty; true when rows were imported.
    bool run();
    // Templates and examples sit in "模板文件" beside the program, or in the
    // share directory of an installed program.
    static QString templateDir();

    QLabel* titleLabel = nullptr;
    QLineEdit* fileEdit = nullptr;
    QPushButton* chooseButton = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    virtual Check importSheet(const QList<QStringList>& sheet, const ImportProgress& progress) = 0;
    // Reopens the lists that show what was imported.
    virtual void reopenLists() = 0;

private:
    void chooseFile();
    void importClick();
    Texts texts_;
    bool imported_ = false;
};

// The file filter of the pickers: .xls first and the default.
QString spreadsheetFilter();

}  // namespace common
