// Data layer: the catalogue of guarded function names and their refusal messages.
#pragma once
#include <QList>
#include <QString>

namespace data {

// The guarded functions of the program: group (as stored in the catalogue
// table), function name and the refusal message the gate shows. The one
// place these texts live.
struct GuardedFunction {
    QString group;
    QString name;
    QString refusal;
};

const QList<GuardedFunction>& guardedFunctions();
// nullptr for a name that is not guarded
const GuardedFunction* findGuardedFunction(const QString& name);

}  // namespace data
