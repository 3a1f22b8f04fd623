// Goods rules: the category editor and the category panel's commands.
#pragma once
#include <QString>
#include <optional>

#include "common/Refusal.h"

namespace goods {

// The rules of the category editor and of the category panel's commands.
class CategoryEditor {
public:
    enum Field { Name };  // a refused save concerns the name
    static common::Check add(const QString& code, const QString& name);
    static common::Check modify(qint64 id, const QString& code, const QString& name);
    static void remove(qint64 id);

    // The reserved category may be neither modified nor deleted (a warning).
    static common::Check refusalToModify(const QString& name);
    static common::Check refusalToDelete(const QString& name);
};

}  // namespace goods
