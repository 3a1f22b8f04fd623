/*
 * Holds a fixed table of operations that need a right, each row with its area, its operation and
 * the sentence shown on refusal, and finds a row by name. The search runs over the same list that
 * callers can walk, so a row added to the table is found without further change.
 */
#include "data/FunctionCatalogue.h"

namespace data {

// Returns a reference to one list shared by all callers; it is const, so the rows cannot be
// altered through it.
const QList<GuardedFunction>& guardedFunctions() {
    // Built on the first call and kept until the program ends; the language makes that first
    // construction happen once even if threads meet here. The three texts of a row are told apart
    // only by position, so their order must follow the members of GuardedFunction. The refusal is
    // written out in full because it cannot always be formed from the operation: the row for 其它操作
    // words it as 会员其它操作.
    static const QList<GuardedFunction> list = {
        {QStringLiteral("会员管理"), QStringLiteral("添加会员"), QStringLiteral("对不起，您无权进行添加会员操作！")},
        {QStringLiteral("会员管理"), QStringLiteral("修改会员"), QStringLiteral("对不起，您无权进行修改会员操作！")},
        {QStringLiteral("会员管理"), QStringLiteral("删除会员"), QStringLiteral("对不起，您无权进行删除会员操作！")},
        {QStringLiteral("会员管理"), QStringLiteral("其它操作"), QStringLiteral("对不起，您无权进行会员其它操作！")},
        {QStringLiteral("会员管理"), QStringLiteral("会员续费"), QStringLiteral("对不起，您无权进行会员续费操作！")},
        {QStringLiteral("会员管理"), QStringLiteral("计次卡续费"), QStringLiteral("对不起，您无权进行计次卡续费操作！")},
        {QStringLiteral("消费管理"), QStringLiteral("增加消费"), QStringLiteral("对不起，您无权进行增加消费操作！")},
        {QStringLiteral("消费管理"), QStringLiteral("计次消费"), QStringLiteral("对不起，您无权进行计次消费操作！")},
        {QStringLiteral("消费管理"), QStringLiteral("删除消费"), QStringLiteral("对不起，您无权进行删除消费操作！")},
        {QStringLiteral("消费管理"), QStringLiteral("会员退货"), QStringLiteral("对不起，您无权进行会员退货操作！")},
        {QStringLiteral("消费管理"), QStringLiteral("挂帐取单"), QStringLiteral("对不起，您无权进行挂帐取单操作！")},
        {QStringLiteral("消费管理"), QStringLiteral("挂帐删除"), QStringLiteral("对不起，您无权进行挂帐删除操作！")},
        {QStringLiteral("兑换商品"), QStringLiteral("增加兑换商品"), QStringLiteral("对不起，您无权进行增加兑换商品操作！")},
        {QStringLiteral("兑换商品"), QStringLiteral("修改兑换商品"), QStringLiteral("对不起，您无权进行修改兑换商品操作！")},
        {QStringLiteral("兑换商品"), QStringLiteral("删除兑换商品"), QStringLiteral("对不起，您无权进行删除兑换商品操作！")},
        {QStringLiteral("事件提醒"), QStringLiteral("添加提醒"), QStringLiteral("对不起，您无权进行添加提醒操作！")},
        {QStringLiteral("事件提醒"), QStringLiteral("修改提醒"), QStringLiteral("对不起，您无权进行修改提醒操作！")},
        {QStringLiteral("事件提醒"), QStringLiteral("删除提醒"), QStringLiteral("对不起，您无权进行删除提醒操作！")},
        {QStringLiteral("系统管理"), QStringLiteral("系统设置"), QStringLiteral("对不起，您无权进行系统设置操作！")},
        {QStringLiteral("系统管理"), QStringLiteral("操作权限"), QStringLiteral("对不起，您无权进行操作权限操作！")},
        {QStringLiteral("系统管理"), QStringLiteral("数据备份"), QStringLiteral("对不起，您无权进行数据备份操作！")},
        {QStringLiteral("系统管理"), QStringLiteral("数据恢复"), QStringLiteral("对不起，您无权进行数据恢复操作！")},
        {QStringLiteral("系统管理"), QStringLiteral("数据压缩"), QStringLiteral("对不起，您无权进行数据压缩操作！")},
        {QStringLiteral("系统管理"), QStringLiteral("数据清理"), QStringLiteral("对不起，您无权进行数据清理操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("会员情况统计"), QStringLiteral("对不起，您无权进行会员情况统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("会员消费统计"), QStringLiteral("对不起，您无权进行会员消费统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("会员充值统计"), QStringLiteral("对不起，您无权进行会员充值统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("兑换商品统计"), QStringLiteral("对不起，您无权进行兑换商品统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("库存商品统计"), QStringLiteral("对不起，您无权进行库存商品统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("商品消费统计"), QStringLiteral("对不起，您无权进行商品消费统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("综合统计"), QStringLiteral("对不起，您无权进行综合统计操作！")},
        {QStringLiteral("统计报表"), QStringLiteral("员工提成统计"), QStringLiteral("对不起，您无权进行员工提成统计操作！")},
    };
    return list;
}

// Walks the table from the top and compares the name exactly, so a blank or a different character
// means no match. The area is not looked at: two rows with one name in different areas would
// always give the first, so names must stay unique across the whole table. The pointer leads into
// the static list; the caller must not delete it.
const GuardedFunction* findGuardedFunction(const QString& name) {
    for (const GuardedFunction& f : guardedFunctions())
        if (f.name == name) return &f;
    // An unlisted name, the empty one included, gives null, so the caller has to test the result
    // before reading a row.
    return nullptr;
}

}  // namespace data
