#pragma once
#include <QString>
#include <optional>

namespace goods {

// The rules of the category editor and of the category panel's commands.
// A refusal is the message to show; the focus goes to the name.
class CategoryEditor {
public:
    static std::optional<QString> add(const QString& code, const QString& name);
    static std::optional<QString> modify(qint64 id, const QString& code, const QString& name);
    static void remove(qint64 id);

    // The reserved category may be neither modified nor deleted: the warning
    // to show, or nothing when the category may be changed.
    static std::optional<QString> refusalToModify(const QString& name);
    static std::optional<QString> refusalToDelete(const QString& name);
};

}  // namespace goods
