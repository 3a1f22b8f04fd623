// Staff rules: the employee editor's checks and writes.
#pragma once
#include <QString>
#include <optional>

#include "common/Refusal.h"

namespace staff {

// The fields of the dialog "员工设置" as typed.
struct EmployeeForm {
    QString name;
    QString position;
    QString phone;
    QString address;
    QString remark;
};

// The rules of the employee editor.
class EmployeeEditor {
public:
    enum Field { Name };  // a refused save concerns the name
    static common::Check add(const EmployeeForm& form);
    // The name cannot be changed once the employee exists (commission rows
    // refer to the name), so the row is found by its key.
    static common::Check modify(qint64 id, const EmployeeForm& form);
    // Commission rows that carry the name stay.
    static void remove(qint64 id);
};

}  // namespace staff
