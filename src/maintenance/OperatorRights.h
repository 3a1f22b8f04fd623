// Operators and their rights, for the rights screen.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "common/Refusal.h"

namespace maintenance {

// The fields a refused new operator concerns. A duplicate name empties all
// three fields, differing passwords both password fields.
enum class OperatorField { Name, Password, Duplicate, Mismatch };

struct RightRow {
    QString category;  // [系统功能类别]
    QString function;  // [系统功能名称]
    bool allowed = false;
    bool operator==(const RightRow&) const = default;
};

// Every operator but "超级用户", in table order.
QStringList listedOperators();
// The operator's rights rows in table order.
QList<RightRow> rightsOf(const QString& name);

// Adds an operator with the hash of the trimmed password and one right row,
// off, per catalogue function; the name is compared trimmed and without
// regard to letter case, "超级用户" included.
common::Check addOperator(const QString& name, const QString& password, const QString& confirm);
// Removes the operator with all their rights. "超级用户" is never removed.
void removeOperator(const QString& name);
// Stores one right of an operator. "超级用户" keeps every right.
void setRight(const QString& name, const QString& function, bool allowed);

}  // namespace maintenance
