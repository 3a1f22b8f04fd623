/*
 * Describes the four pages of the member consumption window and adds them in its constructor. Each
 * page has its own function that fills a PageSpec with the filters, the dataset of the data module
 * and the columns of the printed report. Criteria used by more than one page come from small
 * helpers, so a column name changes in one place for all of them. Tickets and held bills also name
 * a detail dataset and the key column that goes with it.
 */
#include "reports/hyxftj.h"

#include "common/Session.h"
#include "data/GlossdeskDM.h"
#include "reports/StatsLists.h"

using reports::ListColumn;
using reports::ListCriterion;
using reports::PageSpec;
using reports::TextCriterion;

namespace {

// The label says 会员类型 but the column filtered is 会员卡等级, and the entries are level names.
// levelNames is passed as a function, not called here.
ListCriterion levelList() {
    return {QStringLiteral("会员类型："), QStringLiteral("所有类型"), reports::levelNames, QStringLiteral("会员卡等级")};
}
ListCriterion operatorCriterion() {
    return {QStringLiteral("操作员："), QStringLiteral("所有操作员"), common::operatorNames, QStringLiteral("操作员")};
}
// The second member is a list of columns, here with a single entry.
TextCriterion cardText() { return {QStringLiteral("会员卡号："), {QStringLiteral("会员卡号")}}; }
const QString kDate = QStringLiteral("消费日期：");

// "会员消费汇总": the tickets, each with its goods lines.
PageSpec ticketsPage(TglossdeskDMForm& d) {
    // No dates value is set here, so the page keeps the default of PageSpec; the same holds for
    // the other three pages.
    PageSpec tickets;
    tickets.tab = QStringLiteral("会员消费汇总");
    tickets.dateCaption = kDate;
    tickets.lists = {levelList(),
                     operatorCriterion(),
                     {QStringLiteral("收款方式："), QStringLiteral("所有方式"),
                      [] {
                          // The payment methods are fixed in code, unlike the levels and
                          // operators, so a new method has to be added here as well. The texts
                          // have to match what the 付款方式 column holds.
                          return QStringList{QStringLiteral("现金"),     QStringLiteral("储值卡"), QStringLiteral("微信"),
                                             QStringLiteral("支付宝"),   QStringLiteral("信用卡"), QStringLiteral("代金券"),
                                             QStringLiteral("计次消费"), QStringLiteral("联合")};
                      },
                      QStringLiteral("付款方式")}};
    tickets.texts = {cardText()};
    tickets.master = &d.ADOQ_hyxfhz;
    // The same column is the detailKey below, so the query has to keep supplying it even though it
    // is listed as hidden.
    tickets.hiddenMaster = {QStringLiteral("消费编号")};
    tickets.detailCaption = QStringLiteral(" 会员消费详细记录");
    tickets.detail = &d.ADOQ_hyxfhzmx;
    tickets.detailKey = QStringLiteral("消费编号");
    // Amounts, counts and points are totalled, the member's own data is not. Of the eight payment
    // methods in the filter, four have a column here: 现金, 储值卡, 微信 and 支付宝.
    tickets.report = {QStringLiteral("会员消费汇总表"),
                      QStringLiteral("会员类型："),
                      kDate,
                      {ListColumn::plain(QStringLiteral("会员卡号")), ListColumn::plain(QStringLiteral("会员姓名")),
                       ListColumn::plain(QStringLiteral("会员等级"), QStringLiteral("会员卡等级")),
                       ListColumn::plain(QStringLiteral("消费时间"), QStringLiteral("消费日期")),
                       ListColumn::total(QStringLiteral("消费金额")), ListColumn::total(QStringLiteral("消费次数")),
                       ListColumn::total(QStringLiteral("所得积分")), ListColumn::total(QStringLiteral("现金")),
                       ListColumn::total(QStringLiteral("储值卡")), ListColumn::total(QStringLiteral("微信")),
                       ListColumn::total(QStringLiteral("支付宝"))}};
    return tickets;
}

// "会员消费明细": every goods line.
PageSpec linesPage(TglossdeskDMForm& d) {
    PageSpec lines;
    lines.tab = QStringLiteral("会员消费明细");
    lines.dateCaption = kDate;
    lines.lists = {levelList(), operatorCriterion()};
    lines.texts = {cardText(), {QStringLiteral("商品名称："), {QStringLiteral("商品名称")}}};
    lines.master = &d.ADOQ_hyxfmx;
    // Only the quantity and the discounted amount are totalled; a sum of unit prices or discount
    // rates would mean nothing.
    lines.report = {QStringLiteral("会员消费明细表"),
                    QStringLiteral("会员类型："),
                    kDate,
                    {ListColumn::plain(QStringLiteral("会员卡号")), ListColumn::plain(QStringLiteral("会员姓名")),
                     ListColumn::plain(QStringLiteral("消费日期")), ListColumn::plain(QStringLiteral("商品编号")),
                     ListColumn::plain(QStringLiteral("商品名称")), ListColumn::plain(QStringLiteral("单价")),
                     ListColumn::total(QStringLiteral("数量")), ListColumn::plain(QStringLiteral("折扣率")),
                     ListColumn::total(QStringLiteral("折后金额"))}};
    return lines;
}

// "会员消费排行": the members by what they spent.
PageSpec rankingPage(TglossdeskDMForm& d) {
    PageSpec ranking;
    ranking.tab = QStringLiteral("会员消费排行");
    ranking.dateCaption = kDate;
    // There is no operator filter here, since the rows are members rather than single sales.
    ranking.lists = {levelList()};
    ranking.texts = {cardText()};
    ranking.master = &d.ADOQ_hyxfph;
    // 会员积分 is a plain column here, while 消费次数 and 消费总额 are totalled.
    ranking.report = {QStringLiteral("会员消费排行表"),
                      QStringLiteral("会员类型："),
                      kDate,
                      {ListColumn::plain(QStringLiteral("会员卡号")), ListColumn::plain(QStringLiteral("会员姓名")),
                       ListColumn::plain(QStringLiteral("加入日期")), ListColumn::plain(QStringLiteral("优惠方式")),
                       ListColumn::plain(QStringLiteral("会员卡等级")), ListColumn::plain(QStringLiteral("会员积分")),
                       ListColumn::total(QStringLiteral("消费次数")), ListColumn::total(QStringLiteral("消费总额"))}};
    return ranking;
}

// "会员挂账查询": the held bills, each with its lines.
PageSpec heldPage(TglossdeskDMForm& d) {
    // This page sets no lists, which is why the second member of its report is empty where the
    // other pages name the level caption.
    PageSpec held;
    held.tab = QStringLiteral("会员挂账查询");
    held.dateCaption = kDate;
    held.texts = {cardText()};
    held.master = &d.ADOQ_gzdcx;
    // Listed as hidden, yet it is the first column of the printed report below. It is also the
    // detailKey, so three places have to agree on the name.
    held.hiddenMaster = {QStringLiteral("挂帐单号")};
    held.detailCaption = QStringLiteral(" 会员挂帐消费详细记录");
    held.detail = &d.ADOQ_gzdmx;
    held.detailKey = QStringLiteral("挂帐单号");
    // 挂帐金额 is the one total on this page and brings its own caption, 金额合计：, as third argument.
    held.report = {QStringLiteral("会员挂帐统计表"),
                   {},
                   kDate,
                   {ListColumn::plain(QStringLiteral("挂帐单号")), ListColumn::plain(QStringLiteral("挂帐时间")),
                    ListColumn::total(QStringLiteral("挂帐金额"), QStringLiteral("挂帐金额"), QStringLiteral("金额合计：")),
                    ListColumn::plain(QStringLiteral("会员卡号")), ListColumn::plain(QStringLiteral("会员姓名")),
                    ListColumn::plain(QStringLiteral("联系电话")), ListColumn::plain(QStringLiteral("联系地址"))}};
    return held;
}

}  // namespace

ThyxftjForm::ThyxftjForm(QWidget* parent) : StatsWindow(QStringLiteral("会员消费统计"), parent) {
    // The specs take addresses of datasets inside this object, so the reference must be to the
    // data module itself and not to a copy.
    TglossdeskDMForm& d = dm();
    addPage(ticketsPage(d));
    addPage(linesPage(d));
    addPage(rankingPage(d));
    addPage(heldPage(d));
}
