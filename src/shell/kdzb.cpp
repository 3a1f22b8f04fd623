/*
 * Builds a non-modal dialog from a fixed table of steps, where each entry becomes a grid row with
 * a button and its explanation. A click runs nothing here: it emits commandChosen with the entry's
 * command, and the receiver of that signal decides what happens.
 */
#include "shell/kdzb.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/buttonrow.h"

TkdzbForm* kdzbForm = nullptr;

// The table is built on the first call and shared by reference afterwards. Caption and command may
// differ: the button "公司信息" sends the command "用户信息".
const QList<TkdzbForm::Step>& TkdzbForm::steps() {
    static const QList<Step> list = {
        {QStringLiteral("公司信息"), QStringLiteral("用户信息"),
         QStringLiteral("填写本店的名称、电话和地址，小票上打印这些信息。")},
        {QStringLiteral("操作人员和权限"), QStringLiteral("操作权限"),
         QStringLiteral("为每位前台人员建立操作人员，并勾选其工作需要的功能。")},
        {QStringLiteral("商品设置"), QStringLiteral("商品设置"), QStringLiteral("建立商品类别和商品，服务项目归入“服务类”。")},
        {QStringLiteral("员工设置"), QStringLiteral("员工设置"), QStringLiteral("登记为顾客服务的员工，用于消费提成。")},
        {QStringLiteral("更改密码"), QStringLiteral("更改密码"),
         QStringLiteral("更改超级用户的初始密码。改过之后，本窗口不再出现。")},
    };
    return list;
}

TkdzbForm::TkdzbForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("开店准备"));
    setModal(false);
    auto* intro = new QLabel(QStringLiteral("超级用户仍在使用初始密码。开始营业之前，请逐项完成下面的准备工作"
                                            "（详见菜单“操作手册”）："),
                             this);
    intro->setWordWrap(true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    int row = 0;
    for (const Step& s : steps()) {
        auto* b = new QPushButton(s.caption, this);
        b->setAccessibleDescription(s.note);
        // Push buttons in a QDialog are auto-default, so without this the Enter key could start a
        // step.
        b->setAutoDefault(false);
        b->setMinimumWidth(150);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
        auto* note = new QLabel(s.note, this);
        note->setWordWrap(true);
        grid->addWidget(b, row, 0);
        grid->addWidget(note, row, 1);
        // The lambda keeps its own copy and so does not depend on the loop variable.
        const QString command = s.command;
        connect(b, &QPushButton::clicked, this, [this, command] { Q_EMIT commandChosen(command); });
        stepButtons.append(b);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    auto* v = new QVBoxLayout(this);
    v->addWidget(intro);
    v->addLayout(grid);
    v->addLayout(common::buttonRow({closeButton}));
    // Only the width is chosen; the height follows from the layout.
    resize(560, sizeHint().height());
}
