/*
 * Keeps the current operator's name in one process-wide string, empty until set.
 */
#include "shell/Session.h"

namespace shell {

namespace {
QString current;
}

const QString& currentOperator() { return current; }
void setCurrentOperator(const QString& name) { current = name; }

}  // namespace shell
