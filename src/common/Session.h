// Shared: the session, CurrentOperator, the operator who is working.
#pragma once
#include <QString>
#include <QStringList>

namespace common {

// CurrentOperator: the operator who is working. Held for the login window
// for the whole run; set by login and shift change; read by the permission
// gate and by every command that records its operator.
const QString& currentOperator();
void setCurrentOperator(const QString& name);

// Every operator, in table order: the login lists and the statistics criteria.
QStringList operatorNames();

inline const QString kSuperUser = QStringLiteral("超级用户");

}  // namespace common
