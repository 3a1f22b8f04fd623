#include "common/Permission.h"

#include "common/Messages.h"
#include "common/Session.h"
#include "data/FunctionCatalogue.h"
#include "data/GlossdeskDM.h"

namespace common {

bool CheckPermission(const QString& functionName) {
    if (currentOperator() == kSuperUser) return true;
    data::Query& q = dm().ADOQ_findgzqx;
    q.close();
    q.setParam(QStringLiteral("czry"), currentOperator());
    q.setParam(QStringLiteral("gnmc"), functionName);
    q.open();
    const bool allowed = !q.isEmpty() && q.field(QStringLiteral("操作权限")).toBool();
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
