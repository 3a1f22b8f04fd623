#include "common/Session.h"

#include "data/Scratch.h"

namespace common {

namespace {
QString current;
}

const QString& currentOperator() { return current; }
void setCurrentOperator(const QString& name) { current = name; }

QStringList operatorNames() {
    // Table order: without the row id the engine walks the name index instead.
    return data::listColumn(QStringLiteral("select [操作人员] from [操作人员] order by rowid"), QStringLiteral("操作人员"));
}

}  // namespace common
