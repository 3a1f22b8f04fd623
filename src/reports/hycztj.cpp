/*
 * Sets up two statistics windows, each by filling one PageSpec and handing it to addPage. A spec
 * joins the captions, the criteria, the data set from the shared data module and the printed
 * report, and it must be complete before that call.
 */
#include "reports/hycztj.h"

#include "data/GlossdeskDM.h"

using reports::ListColumn;
using reports::PageSpec;

ThycztjForm::ThycztjForm(QWidget* parent) : StatsWindow(QStringLiteral("会员充值统计"), parent) {
    PageSpec p;
    p.tab = QStringLiteral("会员充值统计");
    p.dateCaption = QStringLiteral("充值日期：");
    // Each entry holds a caption, the choice that restricts nothing, a function giving the other
    // choices and the column they apply to.
    p.lists = {{QStringLiteral("交费类型："), QStringLiteral("所有类型"),
                [] {
                    return QStringList{QStringLiteral("储值充值"), QStringLiteral("计次充值")};
                },
                QStringLiteral("充值类型")},
               {QStringLiteral("付款方式："), QStringLiteral("所有方式"),
                [] {
                    return QStringList{QStringLiteral("现金"), QStringLiteral("微信"), QStringLiteral("支付宝")};
                },
                QStringLiteral("付款方式")}};
    p.texts = {{QStringLiteral("会员卡号："), {QStringLiteral("会员卡号")}}};
    p.master = &dm().ADOQ_hycz;
    // Title and columns are the ones topUpReport uses, so both print the same list.
    p.report = {reports::kTopUpTitle, {}, QStringLiteral("充值时间："), reports::topUpColumns()};
    addPage(p);
}

TdhsptjForm::TdhsptjForm(QWidget* parent) : StatsWindow(QStringLiteral("兑换商品统计"), parent) {
    PageSpec p;
    p.tab = QStringLiteral("兑换商品统计");
    p.dateCaption = QStringLiteral("兑换日期：");
    // One box finds a member by part of the card number or of the name.
    p.texts = {{QStringLiteral("会员卡号："), {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}}};
    p.master = &dm().ADOQ_dhsptj;
    QList<ListColumn> columns = reports::plainColumns({QStringLiteral("会员卡号"), QStringLiteral("会员姓名"),
                                                       QStringLiteral("兑换日期"), QStringLiteral("商品编号"),
                                                       QStringLiteral("商品名称")});
    // Appended apart from the plain columns because it carries a total with its own prefix; the
    // points column follows it to keep the printed order.
    columns << ListColumn::total(QStringLiteral("兑换数量"), {}, QStringLiteral("数量合计："))
            << ListColumn::plain(QStringLiteral("兑换分数"));
    p.report = {QStringLiteral("兑换商品统计表"), {}, QStringLiteral("兑换时间："), columns};
    addPage(p);
}
