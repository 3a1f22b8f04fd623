/*
 * Holds the shop's database as lists of SQL statements and builds a new database from them, either
 * as an encrypted file or on a server. Both ways go through createTables, which runs the table
 * statements, then the index statements, then the seed rows, inside a transaction its caller has
 * opened and commits. The statements are written in the file engine's dialect; the server's
 * versions are derived from the same text, and other code searches that text for table names, auto
 * keys and unique columns. A change of spelling here can therefore change behaviour elsewhere.
 */
#include "data/Schema.h"

#include <QDate>
#include <QRegularExpression>

#include "data/Connection.h"
#include "data/DateText.h"
#include "data/DbError.h"
#include "data/ServerSql.h"
#include "data/FunctionCatalogue.h"
#include "data/PasswordHash.h"

namespace data::Schema {

// Column types: text is compared without regard to case, as card numbers and
// goods numbers always were; dates are canonical text "yyyy-MM-dd hh:mm:ss";
// yes/no is 0 / 1; auto keys never come back (AUTOINCREMENT).
const QStringList& tableStatements() {
    // The spelling matters as well as the meaning, because ServerSql.cpp rewrites these texts by
    // pattern. "TEXT COLLATE NOCASE" becomes citext, a bare "TEXT" stays case-sensitive, and
    // "INTEGER PRIMARY KEY AUTOINCREMENT" becomes a bigserial key. A rowid column is put in before
    // the last ")", so that bracket has to be the one closing the column list. For [商品类别] the
    // rowid is generated from [编号]; for [会员信息], which has no auto key, it is a sequence of its
    // own.
    static const QStringList list = {
        QStringLiteral(
            "create table [会员信息] ([会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [会员卡等级] TEXT COLLATE NOCASE, [会员密码] TEXT COLLATE NOCASE, [优惠方式] TEXT COLLATE NOCASE, [会员积分] INTEGER DEFAULT 0, [当前状态] TEXT COLLATE NOCASE, [卡内余额] REAL DEFAULT 0, [累计消费] REAL DEFAULT 0, [剩余次数] INTEGER DEFAULT 0, [是否永久] INTEGER DEFAULT 0, [有效日期] TEXT, [自动升级] INTEGER DEFAULT 0, [备注] TEXT COLLATE NOCASE, [性别] TEXT COLLATE NOCASE, [出生日期] TEXT, [生日格式] TEXT COLLATE NOCASE, [单位职业] TEXT COLLATE NOCASE, [联系电话] TEXT COLLATE NOCASE, [固定电话] TEXT COLLATE NOCASE, [电子邮件] TEXT COLLATE NOCASE, [证件类型] TEXT COLLATE NOCASE, [证件号码] TEXT COLLATE NOCASE, [联系地址] TEXT COLLATE NOCASE, [其它信息] TEXT COLLATE NOCASE, [加入日期] TEXT, [介绍人] TEXT COLLATE NOCASE, [会员照片] TEXT COLLATE NOCASE, [备注信息] TEXT COLLATE NOCASE, [会员折扣] REAL DEFAULT 0, [积分余额] REAL DEFAULT 0)"),
        QStringLiteral(
            "create table [储值卡等级] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [会员卡编号] TEXT COLLATE NOCASE, [会员卡等级] TEXT COLLATE NOCASE, [服务折扣] REAL DEFAULT 0, [产品折扣] REAL DEFAULT 0, [积分区间（上）] INTEGER DEFAULT 0, [积分区间（下）] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [优惠方式] ([编号] TEXT COLLATE NOCASE, [优惠名称] TEXT COLLATE NOCASE, [优惠种类] TEXT COLLATE NOCASE, [优惠量] REAL DEFAULT 0, [累计消费] REAL DEFAULT 0, [转换现金] REAL DEFAULT 0, [优惠说明] TEXT COLLATE NOCASE, [优惠编号] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [会员消费] ([消费编号] TEXT COLLATE NOCASE, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [会员卡等级] TEXT COLLATE NOCASE, [消费日期] TEXT, [消费金额] REAL DEFAULT 0, [所得积分] INTEGER DEFAULT 0, [操作员] TEXT COLLATE NOCASE, [消费备注] TEXT COLLATE NOCASE, [付款方式] TEXT COLLATE NOCASE, [结帐状态] TEXT COLLATE NOCASE, [储值卡] REAL DEFAULT 0, [现金] REAL DEFAULT 0, [信用卡] REAL DEFAULT 0, [消费次数] INTEGER DEFAULT 0, [支付宝] REAL DEFAULT 0, [微信] REAL DEFAULT 0, [代金券] REAL DEFAULT 0)"),
        QStringLiteral(
            "create table [消费商品] ([消费编号] TEXT COLLATE NOCASE, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [优惠方式] TEXT COLLATE NOCASE, [会员卡等级] TEXT COLLATE NOCASE, [消费日期] TEXT, [商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [单价] REAL DEFAULT 0, [数量] REAL DEFAULT 0, [合计金额] REAL DEFAULT 0, [折扣率] REAL DEFAULT 0, [折后金额] REAL DEFAULT 0, [所得积分] INTEGER DEFAULT 0, [操作员] TEXT COLLATE NOCASE, [标记编号] INTEGER DEFAULT 0, [所属类别] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [挂帐单] ([挂帐单号] TEXT COLLATE NOCASE, [挂帐时间] TEXT, [挂帐金额] REAL DEFAULT 0, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [联系电话] TEXT COLLATE NOCASE, [联系地址] TEXT COLLATE NOCASE, [备注信息] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [会员充值] ([会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [会员卡等级] TEXT COLLATE NOCASE, [交费日期] TEXT, [付款方式] TEXT COLLATE NOCASE, [交费金额] REAL DEFAULT 0, [实际到账] REAL DEFAULT 0, [操作员] TEXT COLLATE NOCASE, [备注] TEXT COLLATE NOCASE, [充值类型] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [会员计次充值] ([会员卡号] TEXT COLLATE NOCASE, [服务编号] TEXT COLLATE NOCASE, [服务名称] TEXT COLLATE NOCASE, [交费金额] REAL DEFAULT 0, [可用次数] INTEGER DEFAULT 0, [交费日期] TEXT)"),
        QStringLiteral(
            "create table [积分设置] ([启用积分] INTEGER DEFAULT 0, [消费积分] REAL DEFAULT 0, [推荐奖励] INTEGER DEFAULT 0, [推荐分数] INTEGER DEFAULT 0, [累计积分] REAL DEFAULT 0, [积分规则] INTEGER DEFAULT 0, [余额累计] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [积分商品] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [所得积分] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [兑换商品] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [库存数量] INTEGER DEFAULT 0, [兑换积分] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [兑换商品记录] ([会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [兑换日期] TEXT, [商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [兑换数量] INTEGER DEFAULT 0, [兑换分数] INTEGER DEFAULT 0, [剩余积分] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [商品类别] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [类别编号] TEXT COLLATE NOCASE, [类别名称] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [商品信息] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [预售单价] REAL DEFAULT 0, [数量] REAL DEFAULT 0, [最低折扣] REAL DEFAULT 0, [进货单价] REAL DEFAULT 0, [所属类别] TEXT COLLATE NOCASE, [单位] TEXT COLLATE NOCASE, [商品条码] TEXT COLLATE NOCASE, [规格型号] TEXT COLLATE NOCASE, [提成比例/金额] REAL DEFAULT 0, [提成类别] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [商品进退单] ([日期] TEXT, [商品编号] TEXT COLLATE NOCASE, [数量] REAL DEFAULT 0, [操作员] TEXT COLLATE NOCASE, [备注] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [员工信息] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [员工姓名] TEXT COLLATE NOCASE, [职务] TEXT COLLATE NOCASE, [联系电话] TEXT COLLATE NOCASE, [联系地址] TEXT COLLATE NOCASE, [备注] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [员工提成] ([员工姓名] TEXT COLLATE NOCASE, [提成比例] REAL DEFAULT 0, [日期] TEXT, [消费编号] TEXT COLLATE NOCASE, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [数量] REAL DEFAULT 0, [消费金额] REAL DEFAULT 0, [提成类别] INTEGER DEFAULT 0, [标记编号] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [员工提成明细] ([日期] TEXT, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [消费项目] TEXT COLLATE NOCASE, [提成类型] TEXT COLLATE NOCASE, [消费总额] REAL DEFAULT 0, [提成比例] REAL DEFAULT 0, [提成金额] REAL DEFAULT 0)"),
        QStringLiteral(
            "create table [员工提成汇总] ([员工姓名] TEXT COLLATE NOCASE, [服务总额] REAL DEFAULT 0, [提成金额] REAL DEFAULT 0)"),
        QStringLiteral(
            "create table [提醒项目] ([每日提醒] INTEGER DEFAULT 0, [生日提醒] INTEGER DEFAULT 0, [生日提醒天数] INTEGER DEFAULT 0, [余额提醒] INTEGER DEFAULT 0, [余额提醒金额] REAL DEFAULT 0)"),
        QStringLiteral(
            "create table [事件提醒] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [提醒状态] TEXT COLLATE NOCASE, [提醒方式] TEXT COLLATE NOCASE, [提醒格式] TEXT COLLATE NOCASE, [提醒时间] TEXT COLLATE NOCASE, [提醒内容] TEXT COLLATE NOCASE, [联系结果] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [到期提醒] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [会员卡号] TEXT COLLATE NOCASE, [事件名称] TEXT COLLATE NOCASE, [到期时间] TEXT, [备注] TEXT COLLATE NOCASE)"),
        QStringLiteral("create table [事件名称] ([事件名称] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [每日提醒] ([会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [联系电话] TEXT COLLATE NOCASE, [提醒方式] TEXT COLLATE NOCASE, [提醒内容] TEXT COLLATE NOCASE)"),
        QStringLiteral("create table [短信设置] ([消费短信] INTEGER DEFAULT 0, [充值短信] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [用户信息] ([用户名称] TEXT COLLATE NOCASE, [联系电话] TEXT COLLATE NOCASE, [电子邮箱] TEXT COLLATE NOCASE, [公司网址] TEXT COLLATE NOCASE, [联系地址] TEXT COLLATE NOCASE)"),
        QStringLiteral("create table [操作人员] ([操作人员] TEXT COLLATE NOCASE, [操作密码] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [工作人员操作权限] ([操作人员] TEXT COLLATE NOCASE, [系统功能类别] TEXT COLLATE NOCASE, [系统功能名称] TEXT COLLATE NOCASE, [操作权限] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [操作权限集合表] ([系统功能类别] TEXT COLLATE NOCASE, [系统功能名称] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [临时消费商品] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [单价] REAL DEFAULT 0, [打折率] REAL DEFAULT 0, [数量] REAL DEFAULT 0, [折后单价] REAL DEFAULT 0, [合计金额] REAL DEFAULT 0)"),
        QStringLiteral(
            "create table [临时员工提成] ([员工姓名] TEXT COLLATE NOCASE, [提成比例] REAL DEFAULT 0, [数量] REAL DEFAULT 0, [消费金额] REAL DEFAULT 0, [提成类别] INTEGER DEFAULT 0, [标记编号] INTEGER DEFAULT 0)"),
        QStringLiteral("create table [临时提成] ([员工姓名] TEXT COLLATE NOCASE, [提成金额] REAL DEFAULT 0)"),
        QStringLiteral("create table [所有员工] ([员工姓名] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [临时计次充值] ([服务编号] TEXT COLLATE NOCASE, [服务名称] TEXT COLLATE NOCASE, [剩余次数] INTEGER DEFAULT 0, [本次交费] REAL DEFAULT 0, [本次次数] INTEGER DEFAULT 0, [交费日期] TEXT)"),
        QStringLiteral(
            "create table [临时消费次数] ([选中] INTEGER DEFAULT 0, [服务编号] TEXT COLLATE NOCASE, [服务项目] TEXT COLLATE NOCASE, [剩余次数] INTEGER DEFAULT 0, [消费次数] INTEGER DEFAULT 0, [提成员工] TEXT COLLATE NOCASE, [标记编号] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [临时兑换商品] ([商品编号] TEXT COLLATE NOCASE, [商品名称] TEXT COLLATE NOCASE, [数量] INTEGER DEFAULT 0, [兑换积分] INTEGER DEFAULT 0)"),
        QStringLiteral(
            "create table [临时事件提醒] ([编号] INTEGER DEFAULT 0, [会员卡号] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [提醒状态] TEXT COLLATE NOCASE, [提醒方式] TEXT COLLATE NOCASE, [提醒格式] TEXT COLLATE NOCASE, [提醒时间] TEXT COLLATE NOCASE, [提醒内容] TEXT COLLATE NOCASE, [联系结果] TEXT COLLATE NOCASE)"),
        QStringLiteral(
            "create table [临时个人提醒] ([编号] INTEGER DEFAULT 0, [提醒时间] TEXT COLLATE NOCASE, [会员姓名] TEXT COLLATE NOCASE, [提醒状态] TEXT COLLATE NOCASE, [提醒方式] TEXT COLLATE NOCASE, [提醒格式] TEXT COLLATE NOCASE, [提醒内容] TEXT COLLATE NOCASE, [联系结果] TEXT COLLATE NOCASE)"),
        QStringLiteral("create table [出生日期统计] ([出生日期] TEXT COLLATE NOCASE, [人数] INTEGER DEFAULT 0)"),
    };
    return list;
}

// Fast lookups by the keys the screens look rows up by, and by the date
// columns that ranges are queried on.
const QStringList& indexStatements() {
    // The unique indexes are rules and not only lookups: they refuse a second row with the same
    // card, sale, goods or operator key, and as those columns are NOCASE, "a01" collides with
    // "A01". ServerSql.cpp also reads the one-column unique ones by pattern, to know when a
    // condition can match one row at most and needs no order. Keep their form exactly "create
    // unique index [..] on [..] ([..])", or that knowledge is lost without an error.
    static const QStringList list = {
        QStringLiteral("create unique index [ix_会员信息_会员卡号] on [会员信息] ([会员卡号])"),
        QStringLiteral("create index [ix_会员信息_介绍人] on [会员信息] ([介绍人])"),
        QStringLiteral("create unique index [ix_会员消费_消费编号] on [会员消费] ([消费编号])"),
        QStringLiteral("create index [ix_会员消费_会员卡号] on [会员消费] ([会员卡号])"),
        QStringLiteral("create index [ix_会员消费_消费日期] on [会员消费] ([消费日期])"),
        QStringLiteral("create index [ix_消费商品_消费编号] on [消费商品] ([消费编号])"),
        QStringLiteral("create index [ix_消费商品_消费日期] on [消费商品] ([消费日期])"),
        QStringLiteral("create index [ix_挂帐单_会员卡号] on [挂帐单] ([会员卡号])"),
        QStringLiteral("create index [ix_挂帐单_挂帐时间] on [挂帐单] ([挂帐时间])"),
        QStringLiteral("create index [ix_会员充值_会员卡号] on [会员充值] ([会员卡号])"),
        QStringLiteral("create index [ix_会员充值_交费日期] on [会员充值] ([交费日期])"),
        QStringLiteral("create index [ix_会员计次充值_会员卡号] on [会员计次充值] ([会员卡号], [服务编号])"),
        QStringLiteral("create index [ix_积分商品_商品编号] on [积分商品] ([商品编号])"),
        QStringLiteral("create index [ix_兑换商品_商品编号] on [兑换商品] ([商品编号])"),
        QStringLiteral("create index [ix_兑换商品记录_会员卡号] on [兑换商品记录] ([会员卡号])"),
        QStringLiteral("create index [ix_兑换商品记录_兑换日期] on [兑换商品记录] ([兑换日期])"),
        QStringLiteral("create unique index [ix_商品信息_商品编号] on [商品信息] ([商品编号])"),
        QStringLiteral("create index [ix_商品信息_商品条码] on [商品信息] ([商品条码])"),
        QStringLiteral("create index [ix_商品信息_所属类别] on [商品信息] ([所属类别])"),
        QStringLiteral("create index [ix_商品进退单_日期] on [商品进退单] ([日期])"),
        QStringLiteral("create index [ix_员工提成_消费编号] on [员工提成] ([消费编号])"),
        QStringLiteral("create index [ix_员工提成_日期] on [员工提成] ([日期])"),
        QStringLiteral("create index [ix_事件提醒_会员卡号] on [事件提醒] ([会员卡号])"),
        QStringLiteral("create index [ix_到期提醒_会员卡号] on [到期提醒] ([会员卡号])"),
        QStringLiteral("create index [ix_到期提醒_到期时间] on [到期提醒] ([到期时间])"),
        QStringLiteral("create unique index [ix_操作人员_操作人员] on [操作人员] ([操作人员])"),
        QStringLiteral("create index [ix_工作人员操作权限] on [工作人员操作权限] ([操作人员], [系统功能名称])"),
    };
    return list;
}

// Joins five names written out by hand with the names found in tableStatements(), once, on the
// first call. copyToServer skips the tables listed here, so a table that belongs in the list but
// is missing from it would have its rows copied to the server.
const QStringList& workingTables() {
    static const QStringList list = [] {
        // These five lack the 临时 prefix that the search below goes by, so a new report table of
        // this kind has to be added by hand.
        QStringList l = {QStringLiteral("每日提醒"), QStringLiteral("所有员工"), QStringLiteral("员工提成明细"),
                         QStringLiteral("员工提成汇总"), QStringLiteral("出生日期统计")};
        // Captures the name between the brackets when it starts with 临时: "create table [临时提成]
        // (..." gives 临时提成, while "create table [员工提成] (..." does not match. The pattern is
        // anchored at the start and expects one space between the words, as the statements above
        // are written.
        static const QRegularExpression name(QStringLiteral("^create table \\[(临时[^\\]]*)\\]"));
        for (const QString& s : tableStatements())
            if (const auto m = name.match(s); m.hasMatch()) l.append(m.captured(1));
        return l;
    }();
    return list;
}

// Expects the tables to exist and to be empty. It opens no transaction of its own, so the caller's
// has to undo a failure halfway. Run a second time, it stops at the first insert, because card
// 0000 is already in the unique index. `today` is bound as it comes and must already be in the
// canonical date text.
void seed(Connection& c, const QString& superUserPassword, const QString& today) {
    // The level 无卡客户 and the discount 不优惠 are tied by name alone to rows inserted further down; no
    // foreign key watches over them, so a name changed in one place must be changed in the other.
    // [有效日期] and [出生日期] are not listed and stay NULL, and the remark about walk-in customers goes
    // into [其它信息], not [备注].
    c.execute(QStringLiteral(
                  "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[会员密码],[优惠方式],[会员积分],[当前状态],"
                  "[卡内余额],[累计消费],[剩余次数],[是否永久],[自动升级],[备注],[性别],[生日格式],[单位职业],[联系电话],"
                  "[固定电话],[电子邮件],[证件类型],[证件号码],[联系地址],[其它信息],[加入日期],[介绍人],[会员照片],"
                  "[备注信息],[会员折扣],[积分余额]) values ('0000','无卡客户','无卡客户','','不优惠',0,'可用',0,0,0,0,0,"
                  "'','','00-00','','','','','','','','所有的散客都用该卡号消费',:rq,'','','',1,0)"),
              {{QStringLiteral("rq"), today}});
    // The level that card 0000 names. [编号] is left out here and below, so the auto key numbers the
    // levels 1 and 2, while '00' and '01' are the codes kept in [会员卡编号].
    c.execute(QStringLiteral(
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）]) "
        "values ('00','无卡客户',1,1,0,0)"));
    // The column marked 上 holds the low end of the points range and 下 the high end: this level
    // runs from 0 to 999.
    c.execute(QStringLiteral(
        "insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],[积分区间（下）]) "
        "values ('01','普通会员',1,1,0,999)"));
    // Card 0000 refers to this row by the name 不优惠. With the factor 1 the stored formula leaves a
    // deposit as it is: 100 paid counts as 100.
    c.execute(QStringLiteral(
        "insert into [优惠方式] ([编号],[优惠名称],[优惠种类],[优惠量],[累计消费],[转换现金],[优惠说明],[优惠编号]) "
        "values ('01','不优惠','存款优惠',1,0,0,'实际款=所付存款*1',1)"));
    // The reserved category of services: it cannot be modified or deleted, so
    // a new installation must already have it.
    c.execute(QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values ('01','服务类')"));
    // This table and the three settings tables after it get exactly one row each. None of them has
    // a key or a unique index, so the database itself would accept a second row.
    c.execute(QStringLiteral(
        "insert into [积分设置] ([启用积分],[消费积分],[推荐奖励],[推荐分数],[累计积分],[积分规则],[余额累计]) "
        "values (1,1,0,0,0,1,0)"));
    // Starts with the reminders switched on: birthdays with 3 in the days column, balances with 50
    // in the amount column.
    c.execute(QStringLiteral(
        "insert into [提醒项目] ([每日提醒],[生日提醒],[生日提醒天数],[余额提醒],[余额提醒金额]) values (1,1,3,1,50)"));
    c.execute(QStringLiteral("insert into [短信设置] ([消费短信],[充值短信]) values (0,0)"));
    c.execute(QStringLiteral(
        "insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) values ('禾朗美容院','','','','')"));
    // The password goes through PasswordHash::hash before it is bound, so the text the caller
    // passed is not what the table holds.
    c.execute(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('超级用户',:mm)"),
              {{QStringLiteral("mm"), PasswordHash::hash(superUserPassword)}});
    // One row for each entry of the function catalogue, so a function added there reaches new
    // databases without a change here. These rows only list what can be granted; seed writes
    // nothing to [工作人员操作权限], where the rights of each operator are kept.
    for (const GuardedFunction& f : guardedFunctions())
        c.execute(QStringLiteral("insert into [操作权限集合表] ([系统功能类别],[系统功能名称]) values (:lb,:mc)"),
                  {{QStringLiteral("lb"), f.group}, {QStringLiteral("mc"), f.name}});
}

namespace {
// The order is fixed: an index needs its table, and the seed rows come last so that the unique
// indexes check them too. The statements have no "if not exists", so a table that is already there
// makes the run fail instead of being taken over. The caller must hold a transaction, or a failure
// would leave the tables made so far.
void createTables(Connection& c, const QString& superUserPassword, const QDate& today) {
    for (const QString& s : tableStatements()) c.execute(s);
    for (const QString& s : indexStatements()) c.execute(s);
    // Turns the date into the canonical text here, since seed binds a string and dates are stored
    // as text.
    seed(c, superUserPassword, DateText::fromDate(today));
}
}  // namespace

// Works on a connection of its own, which is closed again before returning; a caller that wants to
// use the new file opens it afresh. The transaction starts only after create, as it needs an open
// connection, and covers the tables, indexes and seed rows together.
void createDatabase(const QString& path, const QString& key, const QString& superUserPassword, const QDate& today) {
    Connection c;
    c.create(path, key);
    Transaction t(c);
    createTables(c, superUserPassword, today);
    // Has to come before close, while the connection the transaction works on is still open.
    t.commit();
    c.close();
}

// Unlike createDatabase, this uses the caller's connection and leaves it open. The prelude, the
// tables, the seed rows and the search indexes share one transaction, which PostgreSQL allows for
// schema changes too.
void createOnServer(Connection& c, const QString& superUserPassword, const QDate& today) {
    Transaction t(c);
    // The prelude comes first because the translated table statements use the citext type it
    // installs. Its statements are already in the server's own SQL and go through runServerText,
    // not execute. They are worded "if not exists" or "or replace", so a database that already has
    // these helpers is no obstacle.
    for (const QString& s : server::preludeStatements()) c.runServerText(s.toUtf8());
    // One table stands for the whole schema. Asking before createTables gives the user this
    // message and not the server's complaint about the first duplicate table; the throw leaves
    // before the commit, so the prelude is not kept either.
    if (c.hasTable(QStringLiteral("会员信息")))
        throw DbError(QStringLiteral("数据库中已经有本系统的数据表，不能重新建立：") + c.path());
    createTables(c, superUserPassword, today);
    // These need both earlier steps: the member table they index, and the prelude's mry_hex
    // function and pg_trgm extension that their expressions use.
    for (const QString& s : server::searchIndexStatements()) c.runServerText(s.toUtf8());
    t.commit();
}

}  // namespace data::Schema
