/*
 * Trims what was typed, checks the name and writes one row of [员工信息] with bound parameters. Both
 * saves draw their values from columns(). A refusal returns before the write, and std::nullopt
 * means the statement was executed.
 */
#include "staff/EmployeeEditor.h"

#include "data/Sql.h"

namespace staff {

namespace {

const common::Refusal kNameEmpty = common::refuse(QStringLiteral("员工姓名不能为空！"), EmployeeEditor::Name);

// The keys are the placeholder names of both the insert and the update, so a column added to
// either statement needs its key here. modify() adds "bh" itself.
QVariantMap columns(const EmployeeForm& f) {
    return {{QStringLiteral("ygxm"), f.name.trimmed()},
            {QStringLiteral("zw"), f.position.trimmed()},
            {QStringLiteral("lxdh"), f.phone.trimmed()},
            {QStringLiteral("lxdz"), f.address.trimmed()},
            {QStringLiteral("bz"), f.remark.trimmed()}};
}

}  // namespace

common::Check EmployeeEditor::add(const EmployeeForm& form) {
    const QString name = form.name.trimmed();
    if (name.isEmpty()) return kNameEmpty;
    // The search uses the trimmed name, the form in which names are stored: " 张三 " is refused when
    // "张三" exists.
    if (data::sql::row(QStringLiteral("select * from [员工信息] where [员工姓名]=:ygxm"), {{QStringLiteral("ygxm"), name}}))
        return common::refuse(QStringLiteral("该员工姓名已存在！"), Name);
    data::sql::execute(QStringLiteral("insert into [员工信息] ([员工姓名],[职务],[联系电话],[联系地址],[备注]) "
                                      "values(:ygxm,:zw,:lxdh,:lxdz,:bz)"),
                       columns(form));
    return std::nullopt;
}

common::Check EmployeeEditor::modify(qint64 id, const EmployeeForm& form) {
    if (form.name.trimmed().isEmpty()) return kNameEmpty;
    QVariantMap params = columns(form);
    params.insert(QStringLiteral("bh"), id);
    data::sql::execute(QStringLiteral("update [员工信息] set [员工姓名]=:ygxm,[职务]=:zw,[联系电话]=:lxdh,"
                                      "[联系地址]=:lxdz,[备注]=:bz where [编号]=:bh"),
                       params);
    return std::nullopt;
}

void EmployeeEditor::remove(qint64 id) {
    data::sql::execute(QStringLiteral("delete from [员工信息] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
}

}  // namespace staff
