// Data layer: the data module TglossdeskDMForm with the connection and every named query.
#pragma once
#include <QList>
#include <QString>

#include "data/Connection.h"
#include "data/Dataset.h"

// SQL of the objects whose text is set at run time or shared with another.
namespace sqltext {
// Expiry reminders joined with their member.
inline const QString kExpiryJoin = QStringLiteral(
    "select [到期提醒].[编号],[到期提醒].[到期时间] as [提醒时间],[会员信息].[会员姓名],[到期提醒].[事件名称] as [提醒名称],[会员信息].[联系电话],[会员信息].[联系地址],[到期提醒].[备注] as [提醒备注] from [到期提醒],[会员信息]");
// ADOQ_xfdqtx: one member, one day (:hykh, :rq).
inline const QString kXfdqtx =
    kExpiryJoin +
    QStringLiteral(
        " where [到期提醒].[会员卡号]=[会员信息].[会员卡号] and [到期提醒].[会员卡号]=:hykh and [到期提醒].[到期时间]=:rq");
// ADOQ_dqtx: the expiry list window, a range of days (:rq1, :rq2).
inline const QString kDqtx = QStringLiteral(
    "select [到期提醒].[会员卡号],[会员信息].[会员姓名],[到期提醒].[事件名称] as [提醒名称],[到期提醒].[到期时间] as [提醒时间],[会员信息].[联系电话],[会员信息].[联系地址],[到期提醒].[备注] as [提醒备注] from [到期提醒],[会员信息]"
    " where [到期提醒].[会员卡号]=[会员信息].[会员卡号] and [到期提醒].[到期时间]>=:rq1 and [到期提醒].[到期时间]<=:rq2");
// ADODS_tmptc: the commission split as amounts or as rates.
inline const QString kTmptcAmount = QStringLiteral("select [员工姓名],[提成金额] from [临时提成]");
// Both commission texts read the same column of 临时提成 and differ only in its heading. 提成金额 is one
// of the names in Money::isMoneyColumn and 提成比例(%) is not, so the heading also decides whether the
// values count as money. Code that reads the field by name must use the heading of the text now
// set.
inline const QString kTmptcRate = QStringLiteral("select [员工姓名],[提成金额] as [提成比例(%)] from [临时提成]");
}  // namespace sqltext

// The data module: the one connection and every named query and data set of
// the program. Screens reach the database only through these objects.
class TglossdeskDMForm {
public:
    // Text and connection of each query come from the initialisers below; the constructor body
    // only collects their addresses, which is possible because the members are complete by then.
    TglossdeskDMForm();
    // Closes the connection while the query objects still exist: members are destroyed after the
    // destructor body has run.
    ~TglossdeskDMForm();
    // A copy would carry catalogue_ pointers into the original's members, and its queries would
    // not be tied to its own connection, so copying and assignment are ruled out.
    TglossdeskDMForm(const TglossdeskDMForm&) = delete;
    TglossdeskDMForm& operator=(const TglossdeskDMForm&) = delete;

    // Every named object in catalogue order. There are no shared scratch
    // objects: a one-off statement runs through data/Sql.h, so a nested use
    // can never replace the text under a loop.
    const QList<data::Dataset*>& catalogue() const { return catalogue_; }
    // Returns nullptr for an unknown name. The pointer leads to a member of this module, so it
    // ends with the module and must not be deleted.
    data::Dataset* find(const QString& name) const;

    // Must stay declared ahead of the queries: members are built in order of declaration and each
    // initialiser below passes this connection on. For the same reason it is destroyed after them.
    data::Connection mainADOC;

    // Operators and permissions
    data::Query ADOQ_findgzqx{
        mainADOC, QStringLiteral("ADOQ_findgzqx"),
        QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc")};
    // Reads 操作权限集合表, while ADOQ_findgzqx and ADOQ_czqx read the rows held per operator in
    // 工作人员操作权限.
    data::Dataset ADODS_gzqx{mainADOC, QStringLiteral("ADODS_gzqx"), QStringLiteral("select * from [操作权限集合表]")};
    data::Query ADOQ_findsamery{mainADOC, QStringLiteral("ADOQ_findsamery"),
                                QStringLiteral("select * from [操作人员] where [操作人员]=:czry")};
    // The operator named 超级用户 is left out, so a list filled from here never offers that name.
    data::Dataset ADODS_gzry{mainADOC, QStringLiteral("ADODS_gzry"),
                             QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>'超级用户'")};
    // All permission rows of one operator; ADOQ_findgzqx narrows the same table to a single
    // function with :gnmc.
    data::Query ADOQ_czqx{
        mainADOC, QStringLiteral("ADOQ_czqx"),
        QStringLiteral(
            "select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry")};

    // Members
    data::Query ADOQ_hykhxx{mainADOC, QStringLiteral("ADOQ_hykhxx"),
                            QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh")};
    data::Dataset ADODS_hyxx{
        mainADOC, QStringLiteral("ADODS_hyxx"),
        QStringLiteral(
            "select [会员卡号],[加入日期],[会员姓名],[性别],[优惠方式],[会员卡等级],[会员积分],[累计消费],[卡内余额],[剩余次数],[联系地址],[其它信息],[联系电话],[证件类型],[证件号码],[出生日期],[单位职业],[电子邮件],[当前状态] from [会员信息]  order by [会员卡号]")};
    // Leaves out card number '0000', which ADODS_zrhy, ADODS_xfhy and ADODS_txhy keep. The
    // comparison is with text, so the leading zeros count.
    data::Dataset ADODS_jsrxx{
        mainADOC, QStringLiteral("ADODS_jsrxx"),
        QStringLiteral(
            "select [会员卡号],[会员姓名],[加入日期],[联系电话],[联系地址] from [会员信息] where [会员卡号]<>'0000' order by [会员卡号]")};
    data::Dataset ADODS_zrhy{
        mainADOC, QStringLiteral("ADODS_zrhy"),
        QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[联系地址] from [会员信息] order by [会员卡号]")};
    // Carries 介绍人 beside the card number, so links between members can be followed from row to
    // row. Card '0000' is left out here too.
    data::Dataset ADODS_listdjhy{
        mainADOC, QStringLiteral("ADODS_listdjhy"),
        QStringLiteral("select [会员卡号],[会员姓名],[介绍人] from [会员信息] where [会员卡号]<>'0000' order by [会员卡号]")};
    // The name column is called 姓名 here and not 会员姓名 as in the other member lists; a field lookup
    // has to use that heading.
    data::Dataset ADODS_hydjxx{
        mainADOC, QStringLiteral("ADODS_hydjxx"),
        QStringLiteral(
            "select [会员卡号],[加入日期],[会员姓名] as [姓名],[性别],[优惠方式],[会员卡等级],[会员积分],[卡内余额],[累计消费],[剩余次数],[联系地址],[联系电话],[单位职业],[电子邮件],[介绍人] from [会员信息] order by [会员卡号]")};
    // 会员卡等级 appears as 会员等级, so the table's own column name does not work as a field name on this
    // data set.
    data::Dataset ADODS_xfhy{
        mainADOC, QStringLiteral("ADODS_xfhy"),
        QStringLiteral(
            "select [会员卡号],[会员姓名],[会员卡等级] as [会员等级],[联系电话],[联系地址] from [会员信息] order by [会员卡号]")};
    data::Dataset ADODS_txhy{
        mainADOC, QStringLiteral("ADODS_txhy"),
        QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[联系地址] from [会员信息] order by [会员卡号]")};
    data::Dataset ADODS_listhyxx{
        mainADOC, QStringLiteral("ADODS_listhyxx"),
        QStringLiteral("select [会员卡号],[会员姓名],[联系电话],[卡内余额],[出生日期] from [会员信息] order by [会员卡号]")};
    data::Dataset ADODS_dxhy{
        mainADOC, QStringLiteral("ADODS_dxhy"),
        QStringLiteral(
            "select [会员卡号],[加入日期],[会员姓名],[性别],[优惠方式],[会员卡等级],[会员积分],[累计消费],[卡内余额],[出生日期],[联系电话],[联系地址],[其它信息],[证件类型],[证件号码],[当前状态],[单位职业],[电子邮件],[生日格式] from [会员信息]  order by [会员卡号]")};
    data::Dataset ADODS_hyqktj{
        mainADOC, QStringLiteral("ADODS_hyqktj"),
        QStringLiteral(
            "select [会员卡号],[加入日期],[会员姓名],[性别],[优惠方式],[会员卡等级],[联系地址],[其它信息],[会员积分],[累计消费],[卡内余额],[剩余次数],[联系电话],[固定电话],[证件号码],[出生日期],[单位职业],[电子邮件],[备注] from [会员信息]  order by [会员卡号]")};
    data::Dataset ADODS_hyqk{mainADOC, QStringLiteral("ADODS_hyqk")};  // SQL set at run time
    data::Dataset ADODS_csrqtj{mainADOC, QStringLiteral("ADODS_csrqtj"),
                               QStringLiteral("select * from [出生日期统计] order by [出生日期]")};

    // Levels and discount methods
    data::Dataset ADODS_czkdj{mainADOC, QStringLiteral("ADODS_czkdj"), QStringLiteral("select * from [储值卡等级]")};
    // Same text as ADODS_czkdj but an object of its own: changing the text of one leaves the other
    // as it was.
    data::Dataset ADODS_listczkdj{mainADOC, QStringLiteral("ADODS_listczkdj"), QStringLiteral("select * from [储值卡等级]")};
    // Ordered, so that of two rows of one name the first is always the one.
    data::Query ADOQ_czkdjxx{mainADOC, QStringLiteral("ADOQ_czkdjxx"),
                             QStringLiteral("select * from [储值卡等级] where [会员卡等级]=:hykjb order by [编号]")};
    data::Dataset ADODS_yhfs{mainADOC, QStringLiteral("ADODS_yhfs"),
                             QStringLiteral("select [编号],[优惠名称],[优惠种类],[优惠说明] from [优惠方式]")};
    data::Query ADOQ_yhmcxx{mainADOC, QStringLiteral("ADOQ_yhmcxx"),
                            QStringLiteral("select * from [优惠方式] where [优惠名称]=:yhmc")};

    // Consumption and held bills
    data::Query ADOQ_xfxx{
        mainADOC, QStringLiteral("ADOQ_xfxx"),
        QStringLiteral(
            "select [消费日期],[付款方式],[消费金额],[消费次数],[现金],[储值卡],[微信],[支付宝],[信用卡],[代金券],[消费备注],[消费编号],[所得积分] from [会员消费] where [会员卡号]=:hykh order by [消费编号] DESC")};
    // The shown 单价 is the price after discount: a stored price of 20 with a rate of 0.9 gives 18.
    // 合计金额 is the stored 折后金额 and is not worked out again from that price, so the product, which
    // is not rounded here, can differ from it by a fraction when multiplied by the quantity.
    data::Query ADOQ_xfspxx{
        mainADOC, QStringLiteral("ADOQ_xfspxx"),
        QStringLiteral(
            "select [商品名称],([单价]*[折扣率]) as [单价],[数量],[折后金额] as [合计金额] from [消费商品] where [消费编号]=:xfbh ")};
    // The same goods lines as ADOQ_xfspxx with the stored columns untouched: 单价 is here the price
    // before the discount rate is applied.
    data::Query ADOQ_xfspxfbh{mainADOC, QStringLiteral("ADOQ_xfspxfbh"),
                              QStringLiteral("select * from [消费商品] where [消费编号]=:xfbh")};
    data::Dataset ADODS_tmpxfsp{mainADOC, QStringLiteral("ADODS_tmpxfsp"), QStringLiteral("select * from [临时消费商品]")};
    data::Dataset ADODS_spxx1{
        mainADOC, QStringLiteral("ADODS_spxx1"),
        QStringLiteral(
            "select [商品编号],[商品名称],[预售单价] as [单价],[数量],[最低折扣] from [商品信息] order by [商品编号]")};
    // Reads the same stock as ADODS_spxx1 under other headings: 数量 becomes 库存量 and 商品编号 becomes
    // 编号. Code shared by the two data sets cannot use one set of field names.
    data::Dataset ADODS_xzxfsp{
        mainADOC, QStringLiteral("ADODS_xzxfsp"),
        QStringLiteral(
            "select [商品编号] as [编号],[商品名称],[预售单价] as [单价],[数量] as [库存量],[最低折扣] from [商品信息]")};
    data::Query ADOQ_spbhxx{mainADOC, QStringLiteral("ADOQ_spbhxx"),
                            QStringLiteral("select * from [商品信息] where [商品编号]=:spbh")};
    // Finds goods by 商品条码, where ADOQ_spbhxx goes by 商品编号; both return the whole goods row.
    data::Query ADOQ_sptmxx{mainADOC, QStringLiteral("ADOQ_sptmxx"),
                            QStringLiteral("select * from [商品信息] where [商品条码]=:sptm")};
    data::Query ADOQ_gzd{mainADOC, QStringLiteral("ADOQ_gzd"),
                         QStringLiteral("select * from [挂帐单] where [会员卡号]=:hykh order by [挂帐单号]")};
    // Both ends of the range count, as in the other queries with :time1 and :time2. Two ranges
    // that share an end point would therefore both include a record stamped exactly at that point.
    data::Query ADOQ_hyxfhz{
        mainADOC, QStringLiteral("ADOQ_hyxfhz"),
        QStringLiteral("select * from [会员消费] where [消费日期]>=:time1 and [消费日期]<=:time2 order by [消费日期]")};
    data::Query ADOQ_hyxfhzmx{
        mainADOC, QStringLiteral("ADOQ_hyxfhzmx"),
        QStringLiteral(
            "select [商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额] from [消费商品] where [消费编号]=:xfbh order by [商品编号]")};
    // One row per goods line, not per purchase: a purchase of three articles gives three rows.
    // Name, discount method and level come from the goods line itself, whereas ADOQ_hyxfph takes
    // them from the member row.
    data::Query ADOQ_hyxfmx{
        mainADOC, QStringLiteral("ADOQ_hyxfmx"),
        QStringLiteral(
            "select [消费日期],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额],[操作员] from [消费商品] where [消费日期]>=:time1 and [消费日期]<=:time2 order by [消费日期]")};
    // One line per member, named and levelled as the member row stands now
    // (a level changed within the range does not split the member); the sum in
    // whole cents; equal sums by card number.
    data::Query ADOQ_hyxfph{
        mainADOC, QStringLiteral("ADOQ_hyxfph"),
        QStringLiteral(
            "select [会员信息].[会员卡号],[会员信息].[会员姓名],[会员信息].[加入日期],[会员信息].[优惠方式],[会员信息].[会员卡等级],[会员信息].[会员积分],count(*) as [消费次数],sum(cast(round([会员消费].[消费金额]*100) as integer))/100.0 as [消费总额] from [会员消费],[会员信息] where [会员消费].[会员卡号]=[会员信息].[会员卡号] and [消费日期]>=:time1 and [消费日期]<=:time2 group by [会员信息].[会员卡号],[会员信息].[会员姓名],[会员信息].[加入日期],[会员信息].[优惠方式],[会员信息].[会员卡等级],[会员信息].[会员积分] order by [消费总额] DESC,[会员信息].[会员卡号]")};
    data::Query ADOQ_gzdcx{
        mainADOC, QStringLiteral("ADOQ_gzdcx"),
        QStringLiteral("select * from [挂帐单] where [挂帐时间]>=:time1 and [挂帐时间]<=:time2 order by [挂帐时间]")};
    // Goods lines of a held bill are in 消费商品 like those of a purchase and are found by 消费编号. The
    // text equals that of ADOQ_hyxfhzmx, so a column changed in one list has to be changed in the
    // other as well if they are to stay alike.
    data::Query ADOQ_gzdmx{
        mainADOC, QStringLiteral("ADOQ_gzdmx"),
        QStringLiteral(
            "select [商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额] from [消费商品] where [消费编号]=:xfbh order by [商品编号]")};

    // Staff and commission
    data::Dataset ADODS_ygxx{mainADOC, QStringLiteral("ADODS_ygxx"), QStringLiteral("select * from [员工信息]")};
    data::Dataset ADODS_ygxm{mainADOC, QStringLiteral("ADODS_ygxm"), QStringLiteral("select [员工姓名] from [员工信息]")};
    data::Dataset ADODS_syyg{mainADOC, QStringLiteral("ADODS_syyg"), QStringLiteral("select * from [所有员工]")};
    // Has no text until sqltext::kTmptcAmount or sqltext::kTmptcRate is set, so it cannot be
    // opened straight after construction.
    data::Dataset ADODS_tmptc{mainADOC, QStringLiteral("ADODS_tmptc")};  // SQL set at run time
    data::Dataset ADODS_tmpygtc{mainADOC, QStringLiteral("ADODS_tmpygtc"), QStringLiteral("select * from [临时员工提成]")};
    // Reads the table 员工提成汇总. ADOQ_ygtchz, though named alike, reads the single entries of 员工提成 in
    // a range of days and does no summing itself.
    data::Dataset ADODS_ygtchz{mainADOC, QStringLiteral("ADODS_ygtchz"), QStringLiteral("select * from [员工提成汇总]")};
    data::Query ADOQ_ygtchz{
        mainADOC, QStringLiteral("ADOQ_ygtchz"),
        QStringLiteral(
            "select [员工姓名],[提成比例],[数量],[消费金额],[提成类别] from [员工提成] where [日期]>=:time1 and [日期]<=:time2")};
    // Entries of one staff member from 员工提成; the name is matched exactly, so two people with the
    // same name would share one result.
    data::Query ADOQ_ygtcmx{
        mainADOC, QStringLiteral("ADOQ_ygtcmx"),
        QStringLiteral("select * from [员工提成] where [员工姓名]=:ygxm and [日期]>=:time1 and [日期]<=:time2")};
    // Reads its own table 员工提成明细, not the 员工提成 of ADOQ_ygtcmx. It takes no parameters, so it shows
    // whatever rows that table holds at the time.
    data::Dataset ADODS_ygtcmx{mainADOC, QStringLiteral("ADODS_ygtcmx"),
                               QStringLiteral("select * from [员工提成明细] order by [日期]")};
    // Picks out one person's row of the summary table that ADODS_ygtchz lists whole.
    data::Query ADOQ_ygtchzxx{mainADOC, QStringLiteral("ADOQ_ygtchzxx"),
                              QStringLiteral("select * from [员工提成汇总] where [员工姓名]=:ygxm")};

    // Prepaid balances and count cards
    data::Query ADOQ_hycz{
        mainADOC, QStringLiteral("ADOQ_hycz"),
        QStringLiteral("select * from [会员充值] where [交费日期]>=:time1 and [交费日期]<=:time2 order by [交费日期]")};
    data::Dataset ADODS_tmpjccz{mainADOC, QStringLiteral("ADODS_tmpjccz"), QStringLiteral("select * from [临时计次充值]")};
    // Services are ordinary rows of 商品信息 under other headings, with no filter: each article in the
    // goods table is offered as a service. The 服务编号 given here is thus a 商品编号.
    data::Dataset ADODS_jcsp{
        mainADOC, QStringLiteral("ADODS_jcsp"),
        QStringLiteral(
            "select [商品编号] as [服务编号],[商品名称] as [服务名称],[预售单价] as [售价] from [商品信息] order by [商品编号]")};
    // Narrows to one service of one member; ADOQ_hyjcxx leaves out :fwbh and lists all services of
    // that member.
    data::Query ADOQ_jcczxx{mainADOC, QStringLiteral("ADOQ_jcczxx"),
                            QStringLiteral("select * from [会员计次充值] where [会员卡号]=:hykh and [服务编号]=:fwbh")};
    data::Query ADOQ_hyjcxx{mainADOC, QStringLiteral("ADOQ_hyjcxx"),
                            QStringLiteral("select * from [会员计次充值] where [会员卡号]=:hykh order by [服务编号]")};
    data::Dataset ADODS_tmpxfcs{mainADOC, QStringLiteral("ADODS_tmpxfcs"), QStringLiteral("select * from [临时消费次数]")};

    // Points and exchange
    data::Dataset ADODS_jfsz{mainADOC, QStringLiteral("ADODS_jfsz"), QStringLiteral("select * from [积分设置]")};
    data::Dataset ADODS_jfsp{mainADOC, QStringLiteral("ADODS_jfsp"), QStringLiteral("select * from [积分商品]")};
    // Looks in 积分商品, whereas ADOQ_dhspxx looks in 兑换商品. Both take :spbh, so a number found by one
    // need not exist for the other.
    data::Query ADOQ_jfspxx{mainADOC, QStringLiteral("ADOQ_jfspxx"),
                            QStringLiteral("select * from [积分商品] where [商品编号]=:spbh")};
    data::Dataset ADODS_dhsp{mainADOC, QStringLiteral("ADODS_dhsp"), QStringLiteral("select * from [兑换商品]")};
    data::Dataset ADODS_dhspqd{mainADOC, QStringLiteral("ADODS_dhspqd"),
                               QStringLiteral("select [商品编号],[商品名称],[库存数量],[兑换积分] from [兑换商品]")};
    // 编号 is SQLite's rowid, which identifies a row but not its position: after the second of three
    // rows is deleted, the numbers left are 1 and 3. Delete or update by this number, never by the
    // line in the grid.
    data::Dataset ADODS_tmpdhsp{mainADOC, QStringLiteral("ADODS_tmpdhsp"),
                                QStringLiteral("select rowid as [编号],* from [临时兑换商品] order by rowid")};
    data::Query ADOQ_dhspxx{mainADOC, QStringLiteral("ADOQ_dhspxx"),
                            QStringLiteral("select * from [兑换商品] where [商品编号]=:spbh")};
    // Ordering by rowid lists the exchanges as they were entered, even where several share one
    // date. 剩余积分 is read from the record and not calculated here.
    data::Query ADOQ_jfhsp{
        mainADOC, QStringLiteral("ADOQ_jfhsp"),
        QStringLiteral(
            "select rowid as [编号],[兑换日期],[商品编号],[商品名称],[兑换数量],[兑换分数],[剩余积分] from [兑换商品记录] where [会员卡号]=:hykh order by rowid")};
    // Covers all members in the range, unlike ADOQ_jfhsp, and so carries card number and name in
    // each row.
    data::Query ADOQ_dhsptj{
        mainADOC, QStringLiteral("ADOQ_dhsptj"),
        QStringLiteral(
            "select [会员卡号],[会员姓名],[兑换日期],[商品编号],[商品名称],[兑换数量],[兑换分数] from [兑换商品记录] where [兑换日期]>=:time1 and [兑换日期]<=:time2 order by [兑换日期]")};

    // Goods and stock
    data::Dataset ADODS_splb{mainADOC, QStringLiteral("ADODS_splb"), QStringLiteral("select * from [商品类别]")};
    // Separate object with the same text as ADODS_splb, so a new text for one does not reach the
    // other.
    data::Dataset ADODS_listsplb{mainADOC, QStringLiteral("ADODS_listsplb"), QStringLiteral("select * from [商品类别]")};
    data::Dataset ADODS_spxx{mainADOC, QStringLiteral("ADODS_spxx"),
                             QStringLiteral("select * from [商品信息] order by [商品编号]")};
    data::Dataset ADODS_spxm{mainADOC, QStringLiteral("ADODS_spxm"),
                             QStringLiteral("select [商品编号],[商品名称],[预售单价] as [单价] from [商品信息]")};
    // 库存总价 is purchase price times stock: 4 pieces at 12.5 give 50. It is not rounded in the
    // query; the heading is one of the names in Money::isMoneyColumn, so renaming it here alone
    // would stop it counting as a money column.
    data::Dataset ADODS_kcsptj{
        mainADOC, QStringLiteral("ADODS_kcsptj"),
        QStringLiteral(
            "select [商品编号],[商品名称],[单位],[预售单价],[进货单价],[数量],([进货单价]*[数量]) as [库存总价],[最低折扣],[所属类别] from [商品信息]")};
    // The prices come from the goods row as it stands now, not from the movement. An entry of 5
    // pieces at 8 shows 40, and 45 once the purchase price is changed to 9. A movement whose
    // article is no longer in 商品信息 drops out, since the join finds no partner. 数量 and 商品编号 need
    // their table name because both tables have them.
    data::Query ADOQ_spjth{
        mainADOC, QStringLiteral("ADOQ_spjth"),
        QStringLiteral(
            "select [商品进退单].[日期],[商品进退单].[商品编号],[商品名称],[进货单价] as [进价],[预售单价] as [售价],[商品进退单].[数量] as [进货数量],([商品进退单].[数量]*[进货单价]) as [进货总价],[所属类别],[操作员],[备注] from [商品进退单],[商品信息] where [日期]>=:time1 and [日期]<=:time2 and [商品进退单].[商品编号]=[商品信息].[商品编号] order by [日期]")};
    // Price, category and name are read from the sold line itself, so a later change to the goods
    // row does not alter this list, unlike ADOQ_spjth.
    data::Query ADOQ_spxfmx{
        mainADOC, QStringLiteral("ADOQ_spxfmx"),
        QStringLiteral(
            "select [消费日期],[所属类别],[商品编号],[商品名称],[单价],[数量],[折扣率],[折后金额],[操作员] from [消费商品] where [消费日期]>=:time1 and [消费日期]<=:time2 order by [消费日期]")};
    // Each amount is turned into whole cents before summing: 3.50 and 26.80 become 350 + 2680 =
    // 3030, shown as 30.3. Dividing by 100.0 and not 100 keeps the cents, as integer division
    // would cut them off. Name and category are part of the grouping, so an article sold under two
    // names in the range gives two lines.
    data::Query ADOQ_spxfhz{
        mainADOC, QStringLiteral("ADOQ_spxfhz"),
        QStringLiteral(
            "select [商品编号],[商品名称],[所属类别],sum([数量]) as [消费数量],sum(cast(round([折后金额]*100) as integer))/100.0 as [合计金额] from [消费商品] where [消费日期]>=:time1 and [消费日期]<=:time2 group by [商品编号],[商品名称],[所属类别] order by [商品编号]")};

    // Reminders
    data::Dataset ADODS_txxm{mainADOC, QStringLiteral("ADODS_txxm"), QStringLiteral("select * from [提醒项目]")};
    data::Dataset ADODS_sjtx{mainADOC, QStringLiteral("ADODS_sjtx"), QStringLiteral("select * from [事件提醒]")};
    // Highest 编号 first, so with rising numbers the entry added last stands at the top.
    data::Dataset ADODS_tmpsjtx{mainADOC, QStringLiteral("ADODS_tmpsjtx"),
                                QStringLiteral("select * from [临时事件提醒] order by [编号] DESC")};
    // The day is compared for equality, so :rq must be given in the same form as 到期时间 is stored.
    data::Query ADOQ_xfdqtx{mainADOC, QStringLiteral("ADOQ_xfdqtx"), sqltext::kXfdqtx};
    data::Dataset ADODS_tmpgrtx{mainADOC, QStringLiteral("ADODS_tmpgrtx"), QStringLiteral("select * from [临时个人提醒]")};
    // Needs no join because the caller already knows the member; the latest due time comes first.
    data::Query ADOQ_hydqtx{
        mainADOC, QStringLiteral("ADOQ_hydqtx"),
        QStringLiteral(
            "select [编号],[事件名称],[到期时间],[备注] from [到期提醒] where [会员卡号]=:hykh order by [到期时间] DESC")};
    // Takes sqltext::kDqtx, whose :rq1 and :rq2 exist only after that text is set; binding them
    // has to come afterwards.
    data::Query ADOQ_dqtx{mainADOC, QStringLiteral("ADOQ_dqtx")};  // SQL set at run time
    data::Dataset ADODS_sjmc{mainADOC, QStringLiteral("ADODS_sjmc"), QStringLiteral("select * from [事件名称]")};
    data::Dataset ADODS_mrtx{mainADOC, QStringLiteral("ADODS_mrtx"), QStringLiteral("select * from [每日提醒]")};
    // Reminders of all members due exactly at :txsj. The join drops a reminder whose card number
    // has no member row, and 会员卡号 is written with its table because both tables have it.
    data::Query ADOQ_mrdqtx{
        mainADOC, QStringLiteral("ADOQ_mrdqtx"),
        QStringLiteral(
            "select [到期提醒].[会员卡号],[会员姓名],[联系电话],[事件名称] as [提醒事件],[到期时间] as [提醒时间] from [到期提醒],[会员信息] where [到期提醒].[会员卡号]=[会员信息].[会员卡号] and [到期时间]=:txsj")};

    // SMS settings
    data::Dataset ADODS_dxsz{mainADOC, QStringLiteral("ADODS_dxsz"), QStringLiteral("select * from [短信设置]")};

private:
    // Pointers to the members above, not owned. A newly declared query must also be added to the
    // list in the constructor, or find() and a loop over catalogue() will miss it.
    QList<data::Dataset*> catalogue_;
};

// The data module of the running program (or of a test).
TglossdeskDMForm& dm();
// Registers the module for the calling thread only and does not take ownership; nullptr clears the
// entry. The module must outlive its use through dm().
void setDm(TglossdeskDMForm* module);
