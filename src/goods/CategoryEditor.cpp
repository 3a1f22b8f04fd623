#include "goods/CategoryEditor.h"

#include "data/Scratch.h"
#include "goods/GoodsEditor.h"

namespace goods {

namespace {

std::optional<QString> write(const QString& sql, const QString& code, const QString& name, QVariantMap params) {
    if (name.trimmed().isEmpty()) return QStringLiteral("类别名称不能为空！");
    params.insert(QStringLiteral("lbbh"), code.trimmed());
    params.insert(QStringLiteral("lbmc"), name.trimmed());
    data::execChange(sql, params);
    return std::nullopt;
}

}  // namespace

std::optional<QString> CategoryEditor::add(const QString& code, const QString& name) {
    return write(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values (:lbbh,:lbmc)"), code, name, {});
}

std::optional<QString> CategoryEditor::modify(qint64 id, const QString& code, const QString& name) {
    return write(QStringLiteral("update [商品类别] set [类别编号]=:lbbh,[类别名称]=:lbmc where [编号]=:bh"), code, name,
                 {{QStringLiteral("bh"), id}});
}

void CategoryEditor::remove(qint64 id) {
    data::execChange(QStringLiteral("delete from [商品类别] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
}

std::optional<QString> CategoryEditor::refusalToModify(const QString& name) {
    if (isServiceCategory(name)) return QStringLiteral("[服务类]是系统保留类别，不能被修改！");
    return std::nullopt;
}

std::optional<QString> CategoryEditor::refusalToDelete(const QString& name) {
    if (isServiceCategory(name)) return QStringLiteral("[服务类]是系统保留类别，不能被删除！");
    return std::nullopt;
}

}  // namespace goods
