// 商品类别设置 window: adds or renames a goods category.
#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The category editor "商品类别设置".
class TsplbForm : public QDialog {
    Q_OBJECT
public:
    explicit TsplbForm(QWidget* parent = nullptr);

    // Each runs the editor modally; true when a row was saved.
    bool addCategory();
    bool modifyCategory(qint64 id, const QString& code, const QString& name);

    QLineEdit* codeEdit = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void save();
    bool adding_ = true;
    qint64 id_ = 0;
};

extern TsplbForm* splbForm;
