/*
 * Adds, rewrites and deletes rows of 商品类别 and words the refusals for the reserved category. add
 * and modify share one write that checks and trims the name. modify and remove do not test for the
 * reserved category themselves, so the caller asks refusalToModify or refusalToDelete first.
 */
#include "goods/CategoryEditor.h"

#include "data/Sql.h"
#include "goods/GoodsEditor.h"

namespace goods {

namespace {

// params arrives by value with what the statement needs beyond code and name, such as the key bh
// of an update. An empty code is accepted; only the name is required.
common::Check write(const QString& sql, const QString& code, const QString& name, QVariantMap params) {
    if (name.trimmed().isEmpty()) return common::refuse(QStringLiteral("类别名称不能为空！"), CategoryEditor::Name);
    params.insert(QStringLiteral("lbbh"), code.trimmed());
    params.insert(QStringLiteral("lbmc"), name.trimmed());
    data::sql::execute(sql, params);
    return std::nullopt;
}

}  // namespace

common::Check CategoryEditor::add(const QString& code, const QString& name) {
    return write(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values (:lbbh,:lbmc)"), code, name, {});
}

common::Check CategoryEditor::modify(qint64 id, const QString& code, const QString& name) {
    return write(QStringLiteral("update [商品类别] set [类别编号]=:lbbh,[类别名称]=:lbmc where [编号]=:bh"), code, name,
                 {{QStringLiteral("bh"), id}});
}

void CategoryEditor::remove(qint64 id) {
    data::sql::execute(QStringLiteral("delete from [商品类别] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
}

common::Check CategoryEditor::refusalToModify(const QString& name) {
    if (isServiceCategory(name))
        return common::refuse(QStringLiteral("[服务类]是系统保留类别，不能被修改！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

common::Check CategoryEditor::refusalToDelete(const QString& name) {
    if (isServiceCategory(name))
        return common::refuse(QStringLiteral("[服务类]是系统保留类别，不能被删除！"), -1, common::MsgIcon::Warning);
    return std::nullopt;
}

}  // namespace goods
