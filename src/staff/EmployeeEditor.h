#pragma once
#include <QString>
#include <optional>

namespace staff {

// The fields of the dialog "员工设置" as typed.
struct EmployeeForm {
    QString name;
    QString position;
    QString phone;
    QString address;
    QString remark;
};

// The rules of the employee editor. A refusal is the message to show; the
// focus goes to the name.
class EmployeeEditor {
public:
    static std::optional<QString> add(const EmployeeForm& form);
    // The name cannot be changed once the employee exists (commission rows
    // refer to the name), so the row is found by its key.
    static std::optional<QString> modify(qint64 id, const EmployeeForm& form);
    // Commission rows that carry the name stay.
    static void remove(qint64 id);
};

}  // namespace staff
