/*
 * Decides whether the current operator may go on and shows the refusal itself, so callers only
 * have to stop on false.
 */
#include "common/Permission.h"

#include "common/Messages.h"
#include "common/Session.h"
#include "data/FunctionCatalogue.h"
#include "data/GlossdeskDM.h"
#include "data/Sql.h"

namespace common {

bool CheckPermission(const QString& functionName) {
    // The super user passes without a lookup, so needs no rights rows.
    if (currentOperator() == kSuperUser) return true;
    const auto right = data::sql::row(dm().ADOQ_findgzqx.sql(),
                                      {{QStringLiteral("czry"), currentOperator()}, {QStringLiteral("gnmc"), functionName}});
    // No row for this operator and function counts as not allowed.
    const bool allowed = right && right->value(QStringLiteral("操作权限")).toBool();
    if (allowed) return true;
    const data::GuardedFunction* f = data::findGuardedFunction(functionName);
    error(f ? f->refusal : QStringLiteral("对不起，您无权进行") + functionName + QStringLiteral("操作！"));
    return false;
}

bool RequireSuperUser() {
    if (currentOperator() == kSuperUser) return true;
    warning(QStringLiteral("只有超级用户可执行此功能！"));
    return false;
}

}  // namespace common
