/*
 * Reads and changes the operators and their right rows in the database, without any user
 * interface. Adding an operator copies the function catalogue into right rows that are all off;
 * setRight then switches single rows, and removing deletes both kinds of row. Adding and removing
 * each use one transaction, so the two tables change together. The changes to existing operators
 * return silently for the super user.
 */
#include "maintenance/OperatorRights.h"

#include "common/Session.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/PasswordHash.h"
#include "data/Sql.h"

namespace maintenance {

QStringList listedOperators() {
    QStringList names;
    for (const QVariantMap& r : data::sql::rows(dm().ADODS_gzry.sql()))
        names.append(r.value(QStringLiteral("操作人员")).toString());
    return names;
}

// In the order the rows were written, which is the catalogue's.
QList<RightRow> rightsOf(const QString& name) {
    // A name without right rows gives an empty list.
    QList<RightRow> rights;
    for (const QVariantMap& r : data::sql::rows(
             QStringLiteral(
                 "select [系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry order by rowid"),
             {{QStringLiteral("czry"), name}}))
        rights.append({r.value(QStringLiteral("系统功能类别")).toString(), r.value(QStringLiteral("系统功能名称")).toString(),
                       r.value(QStringLiteral("操作权限")).toBool()});
    return rights;
}

common::Check addOperator(const QString& typedName, const QString& typedPassword, const QString& typedConfirm) {
    using common::refuse;
    // Trimming comes before the tests, so blanks alone count as empty, and the trimmed name is the
    // one stored in both tables.
    const QString name = typedName.trimmed();
    const QString password = typedPassword.trimmed();
    if (name.isEmpty()) return refuse(QStringLiteral("操作人员不能为空！"), OperatorField::Name);
    if (password.isEmpty()) return refuse(QStringLiteral("操作密码不能为空！"), OperatorField::Password);
    // Both sides are compared trimmed: "abc " and "abc" agree, and "abc" is what gets hashed.
    if (password != typedConfirm.trimmed())
        return refuse(QStringLiteral("两次密码不同,请重新输入！"), OperatorField::Mismatch);
    // The name column ignores letter case, and the query sees "超级用户".
    if (data::sql::row(dm().ADOQ_findsamery.sql(), {{QStringLiteral("czry"), name}}))
        return refuse(QStringLiteral("请输入不同的操作人员！"), OperatorField::Duplicate);
    // One commit follows both inserts, so an operator is not committed without the right rows that
    // setRight needs to find.
    data::Transaction t(dm().mainADOC);
    data::sql::execute(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:czry,:mm)"),
                       {{QStringLiteral("czry"), name}, {QStringLiteral("mm"), data::PasswordHash::hash(password)}});
    // A catalogue of 30 functions gives 30 rows with the right 0. Inserting in catalogue order
    // lets rightsOf restore that order by rowid.
    data::sql::execute(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                      "select :czry,[系统功能类别],[系统功能名称],0 from [操作权限集合表] order by rowid"),
                       {{QStringLiteral("czry"), name}});
    t.commit();
    return std::nullopt;
}

void removeOperator(const QString& name) {
    if (name.compare(common::kSuperUser, Qt::CaseInsensitive) == 0) return;
    const QVariantMap p{{QStringLiteral("czry"), name}};
    data::Transaction t(dm().mainADOC);
    // The right rows go before the operator they belong to, and a failure in either statement
    // skips the commit.
    data::sql::execute(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"), p);
    data::sql::execute(QStringLiteral("delete from [操作人员] where [操作人员]=:czry"), p);
    t.commit();
}

void setRight(const QString& name, const QString& function, bool allowed) {
    if (name.compare(common::kSuperUser, Qt::CaseInsensitive) == 0) return;
    // The category is not part of the condition, so the function name has to identify the right by
    // itself.
    data::sql::execute(
        QStringLiteral("update [工作人员操作权限] set [操作权限]=:qx where [操作人员]=:czry and [系统功能名称]=:gnmc"),
        {{QStringLiteral("qx"), allowed ? 1 : 0}, {QStringLiteral("czry"), name}, {QStringLiteral("gnmc"), function}});
}

}  // namespace maintenance
