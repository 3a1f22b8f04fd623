// Shared: the session, CurrentOperator, the operator who is working.
#pragma once
#include <QString>

namespace common {

// CurrentOperator: the operator who is working. Held for the login window
// for the whole run; set by login and shift change; read by the permission
// gate and by every command that records its operator.
const QString& currentOperator();
void setCurrentOperator(const QString& name);

inline const QString kSuperUser = QStringLiteral("超级用户");

}  // namespace common
