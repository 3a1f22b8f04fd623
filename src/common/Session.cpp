#include "common/Session.h"

namespace common {

namespace {
QString current;
}

const QString& currentOperator() { return current; }
void setCurrentOperator(const QString& name) { current = name; }

}  // namespace common
