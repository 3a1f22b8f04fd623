// Creates a shop of a given size in a new database file, made as mkdb makes
// it, for measuring the program at the size a busy shop reaches. The same
// seed and sizes always give the same file contents.
// Usage: genshop [--size small|large] [--members N] [--goods N] [--sales N]
//                [--lines N] [--seed N] [--today yyyy-mm-dd] <path>
//        genshop [the same options] --server <path>
// With --server the shop of the file (made first when it is missing) is
// copied row for row into the PostgreSQL database of the deployment
// settings, which must have no tables of the program yet.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>
#include <vector>

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/ServerCopy.h"
#include "points/PointsAccrual.h"
#include "shell/Settings.h"

namespace {

// These defaults are the small shop; members, goods and sales must be at least 1 and lines at
// least as many as sales, which main() checks.
struct Sizes {
    qint64 members = 10000, goods = 2000, sales = 30000, lines = 100000;
};

// pick() takes an index modulo the list's length, so adding, removing or moving an entry in these
// lists changes the shop that a given seed produces.
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱",
                                 "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯"};
const char* const kGiven[] = {"丽", "娜", "敏", "静", "秀英", "芳", "婷", "雪", "燕", "霞", "玲", "桂英", "丹", "萍",
                              "红", "娟", "琳", "慧", "强",   "伟", "磊", "洋", "勇", "军", "杰", "涛",   "明", "超"};
const char* const kLatin[] = {"Lily", "Amy", "Coco", "Tony", "Kevin", "Grace", "Vivian", "Jack"};
const char* const kCategories[] = {"护肤品", "彩妆",     "洗护",     "美发用品", "香水",     "美甲", "精油",
                                   "面膜",   "身体护理", "男士护理", "洗车用品", "汽车美容", "饰品", "礼盒",
                                   "器械",   "养生",     "茶饮",     "卡券",     "其它"};
const char* const kServices[] = {"面部护理", "深层清洁", "补水疗程", "肩颈按摩", "全身精油", "剪发",     "烫发",
                                 "染发",     "美甲",     "美睫",     "精洗车",   "打蜡",     "内饰清洗", "镀晶"};
const char* const kProducts[] = {"玫瑰精华", "保湿乳液", "洁面乳", "修护面霜", "眼霜", "防晒霜", "洗发水",
                                 "护发素",   "沐浴露",   "口红",   "粉底液",   "香薰", "车蜡",   "玻璃水"};
const char* const kUnits[] = {"瓶", "盒", "支", "套", "件"};
const char* const kEmployees[] = {"小美", "小丽", "阿杰", "小芳", "阿强", "小雪", "小敏", "阿伟"};
const char* const kEvents[] = {"年卡到期", "疗程到期", "保养到期"};
const char* const kPayments[] = {"现金", "微信", "支付宝", "信用卡"};

// Levels added to the two seeded ones, with their point bands and rates.
struct Level {
    const char* code;
    const char* name;
    // Factors on the price, not reductions: 0.95 charges 95 yuan for 100.
    double service, product;
    // Both ends belong to the band, so the next level starts one point higher.
    qint64 from, to;
};
// The bands join without a gap from 0 up; levelFor() relies on that and on the top level being the
// fourth entry.
const Level kLevels[] = {
    {"01", "普通会员", 1, 1, 0, 999},
    {"02", "银卡会员", 0.95, 0.98, 1000, 4999},
    {"03", "金卡会员", 0.88, 0.95, 5000, 19999},
    {"04", "钻石会员", 0.8, 0.9, 20000, 99999999},
};

QString text(const char* s) { return QString::fromUtf8(s); }

// The array's length is deduced as N, so a list can grow without a count to update. One call uses
// up exactly one random number.
template <size_t N>
const char* pick(const char* const (&list)[N], std::mt19937_64& rng) {
    return list[rng() % N];
}

// Formats a day and a second of that day as the text the tables store: 45296 seconds give
// 12:34:56. The second must lie between 0 and 86399.
QString dateText(const QDate& d, int secondsOfDay) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), secondsOfDay / 3600,
                  secondsOfDay / 60 % 60, secondsOfDay % 60);
    return QString::fromLatin1(buf);
}

// Amounts stay whole cents in memory and become yuan where they are bound or handed to the points
// rules, so running totals gather no rounding errors.
double yuan(qint64 cents) { return static_cast<double>(cents) / 100.0; }
// Cents of a rate applied to an amount, to the nearest cent.
qint64 rated(qint64 cents, double rate) { return static_cast<qint64>(static_cast<double>(cents) * rate + 0.5); }

// A member as built up in memory. Balance and spent are in cents and grow with the sales, as do
// the points; the row is written at the end, when they are final. The level is not kept here but
// derived from the points.
struct Member {
    QString card, name, phone, address, birth, birthMd;
    QDate joined;
    QString sex;
    qint64 balance = 0, spent = 0, points = 0;
    bool storedValue = false;
};

// The price is in cents. The count sold gathers pieces during the sales, and writeStock() works
// out the stock from it; it stays 0 for services.
struct Goods {
    QString number, name, category;
    qint64 price = 0;
    double minRate = 1, commission = 0;
    bool service = false;
    qint64 sold = 0;
};

// Finds the band by a linear search: 1200 points fall in 1000 to 4999, level 02. Points beyond the
// last band get the top level.
const Level& levelFor(qint64 points) {
    for (const Level& l : kLevels)
        if (points >= l.from && points <= l.to) return l;
    return kLevels[3];
}

// Fills an empty, seeded database. Goods and members are first drawn into vectors, the sales then
// pick from those vectors by index and update their running totals, and the member rows and stock
// are written from the totals. One random engine serves all steps, so the order of the draws is
// part of the result.
class Generator {
public:
    // Keeps a reference to the connection, which has to outlive the generator. The recharge
    // statement is prepared on it during construction, so the schema must exist by then.
    Generator(data::Connection& c, const Sizes& s, quint64 seed, const QDate& today)
        : c_(c), s_(s), rng_(seed), today_(today) {}

    // The order is fixed by the data: sales() needs goods and members, and the last two steps need
    // the totals that sales() leaves. One transaction spans them all, which also spares SQLite a
    // commit for every row.
    void run() {
        data::Transaction t(c_);
        settings();
        goods();
        members();
        sales();
        writeMembers();
        writeStock();
        t.commit();
    }

private:
    void settings() {
        for (const Level& l : kLevels) {
            // Level 01 already has a row, so just the upper end of its band is set, to 999; the
            // other levels are inserted.
            if (QByteArray(l.code) == "01") {
                data::Statement up(c_, QStringLiteral("update [储值卡等级] set [积分区间（下）]=? where [会员卡编号]='01'"));
                up.bind(1, l.to);
                up.exec();
                continue;
            }
            data::Statement st(c_, QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],"
                                                  "[积分区间（上）],[积分区间（下）]) values (?,?,?,?,?,?)"));
            st.bind(1, text(l.code));
            st.bind(2, text(l.name));
            st.bind(3, l.service);
            st.bind(4, l.product);
            // Despite their names, the （上） column takes the lower end of the band and the （下）
            // column the upper end.
            st.bind(5, l.from);
            st.bind(6, l.to);
            st.exec();
        }
        // sales() draws from this same list for its commission rows, so the names there have a
        // matching employee.
        for (const char* e : kEmployees) {
            data::Statement st(c_, QStringLiteral("insert into [员工信息] ([员工姓名],[职务],[联系电话],[联系地址],[备注]) "
                                                  "values (?,'美容师','','','')"));
            st.bind(1, text(e));
            st.exec();
        }
        for (const char* e : kEvents) {
            data::Statement st(c_, QStringLiteral("insert into [事件名称] ([事件名称]) values (?)"));
            st.bind(1, text(e));
            st.exec();
        }
        // Code 01 is left out: the 19 names get 02 to 20, padded to two digits.
        int code = 2;
        for (const char* name : kCategories) {
            data::Statement st(c_, QStringLiteral("insert into [商品类别] ([类别编号],[类别名称]) values (?,?)"));
            st.bind(1, QStringLiteral("%1").arg(code++, 2, 10, QLatin1Char('0')));
            st.bind(2, text(name));
            st.exec();
        }
    }

    // Inserts the goods and keeps them for the sales. The stock goes in as 0; writeStock()
    // replaces it for products, and services keep it.
    void goods() {
        data::Statement st(
            c_, QStringLiteral(
                    "insert into [商品信息] ([商品编号],[商品名称],[预售单价],[数量],[最低折扣],[进货单价],[所属类别],[单位],"
                    "[商品条码],[规格型号],[提成比例/金额],[提成类别]) values (?,?,?,0,?,?,?,?,?,?,?,0)"));
        goods_.reserve(static_cast<size_t>(s_.goods));
        for (qint64 i = 0; i < s_.goods; ++i) {
            Goods g;
            // One in five is a service, starting with the first: 60 goods hold 12 services.
            g.service = i % 5 == 0;
            if (g.service) {
                g.number = QStringLiteral("FW%1").arg(i, 6, 10, QLatin1Char('0'));
                g.name = text(pick(kServices, rng_)) + QString::number(i);
                g.category = QStringLiteral("服务类");
                // Whole yuan from 30 to 599, in cents.
                g.price = (30 + static_cast<qint64>(rng_() % 570)) * 100;
            } else {
                g.number = QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'));
                g.name = text(pick(kProducts, rng_)) + QString::number(i);
                g.category = text(pick(kCategories, rng_));
                // From 5 to 799 yuan, with half a yuan added in about half the cases.
                g.price = (5 + static_cast<qint64>(rng_() % 795)) * 100 + (rng_() % 2) * 50;
            }
            // One of six values from 0.5 to 1.0 in steps of a tenth.
            g.minRate = 0.5 + static_cast<double>(rng_() % 6) / 10.0;
            g.commission = g.service ? 0.1 : 0.05;
            st.bind(1, g.number);
            st.bind(2, g.name);
            st.bind(3, yuan(g.price));
            st.bind(4, g.minRate);
            // The purchase price is six tenths of the sale price, in whole cents: 1050 gives 630.
            st.bind(5, yuan(g.price * 6 / 10));
            st.bind(6, g.category);
            // A service draws no unit, so it uses fewer random numbers than a product; changing
            // this shifts everything drawn afterwards.
            st.bind(7, g.service ? QStringLiteral("次") : text(pick(kUnits, rng_)));
            // 69 and eleven digits make 13: the goods with i = 6 get 6910000000006. Services have
            // no bar code.
            st.bind(8, g.service ? QString() : QStringLiteral("69%1").arg(10000000000LL + i, 11, 10, QLatin1Char('0')));
            st.bind(9, g.service ? QString() : QStringLiteral("%1ml").arg(50 * (1 + i % 6)));
            st.bind(10, g.commission);
            st.exec();
            goods_.push_back(std::move(g));
        }
    }

    // Draws the members into memory without writing a row; writeMembers() does that after the
    // sales.
    void members() {
        members_.reserve(static_cast<size_t>(s_.members));
        const int span = static_cast<int>(historyDays());
        for (qint64 i = 0; i < s_.members; ++i) {
            Member m;
            m.card = QString::number(80000001 + i);
            m.name = text(pick(kSurnames, rng_)) + text(pick(kGiven, rng_));
            if (i % 20 == 7) m.name = text(pick(kLatin, rng_)) + m.name;  // a few go by an English name too
            m.sex = rng_() % 5 == 0 ? QStringLiteral("男") : QStringLiteral("女");
            m.phone = QStringLiteral("13%1").arg(static_cast<qint64>(rng_() % 1000000000), 9, 10, QLatin1Char('0'));
            m.address = QStringLiteral("滨江路%1号").arg(1 + rng_() % 999);
            const QDate birth = QDate(1960, 1, 1).addDays(static_cast<qint64>(rng_() % 16000));
            m.birth = dateText(birth, 0);
            m.birthMd = birth.toString(QStringLiteral("MM-dd"));
            // Spreads the joining dates evenly and in index order: of 10000 members over 1095
            // days, i = 5000 joins on day 547. sales() relies on a lower index never meaning a
            // later date.
            m.joined = start().addDays(static_cast<qint64>(i * span / std::max<qint64>(1, s_.members)));
            // About half the members pay from a card balance; the rest use the other payment
            // methods.
            m.storedValue = rng_() % 2 == 0;
            members_.push_back(std::move(m));
        }
    }

    // At least three years, and longer when there would be over 900 sales a day on average,
    // because a sale number has three digits for the day's count. 300000 sales need 334 days and
    // so keep 1095; 2000000 need 2223.
    qint64 historyDays() const { return std::max<qint64>(3 * 365, (s_.sales + 899) / 900); }
    QDate start() const { return today_.addDays(-historyDays()); }

    // Writes the recharge row and raises the balance by the same amount, so the two agree. The
    // level named is the one the member's points give at this moment.
    void recharge(Member& m, qint64 cents, const QString& when) {
        rechargeSt_.bind(1, m.card);
        rechargeSt_.bind(2, m.name);
        rechargeSt_.bind(3, text(levelFor(m.points).name));
        rechargeSt_.bind(4, when);
        rechargeSt_.bind(5, yuan(cents));
        rechargeSt_.bind(6, yuan(cents));
        rechargeSt_.exec();
        m.balance += cents;
    }

    // Writes the sales in date order with their lines, commissions and held bills, and updates the
    // members' and goods' running totals on the way. Discounts depend on points earned in earlier
    // sales, so the sales cannot be made out of order.
    void sales() {
        // Parameters are numbered by question mark, not by column: the literals for operator and
        // note are skipped, so parameter 8 is the payment method, the tenth column.
        data::Statement sale(
            c_,
            QStringLiteral(
                "insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[所得积分],[操作员],"
                "[消费备注],[付款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数],[支付宝],[微信],[代金券]) "
                "values (?,?,?,?,?,?,?,'超级用户','',?,?,?,?,?,0,?,?,0)"));
        // The points of a line are a literal 0; points are recorded on the sale as a whole.
        data::Statement line(
            c_,
            QStringLiteral(
                "insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],[商品编号],[商品名称],"
                "[单价],[数量],[合计金额],[折扣率],[折后金额],[所得积分],[操作员],[标记编号],[所属类别]) "
                "values (?,?,?,'不优惠',?,?,?,?,?,?,?,?,?,0,'超级用户',?,?)"));
        data::Statement commission(
            c_, QStringLiteral(
                    "insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],[消费金额],"
                    "[提成类别],[标记编号]) values (?,?,?,?,?,?,?,?,0,?)"));
        data::Statement held(
            c_,
            QStringLiteral(
                "insert into [挂帐单] ([挂帐单号],[挂帐时间],[挂帐金额],[会员卡号],[会员姓名],[联系电话],[联系地址],[备注信息]) "
                "values (?,?,?,?,?,?,?,'')"));

        // Members join at first recharge.
        for (Member& m : members_)
            if (m.storedValue) recharge(m, (1 + static_cast<qint64>(rng_() % 4)) * 50000, dateText(m.joined, 36000));

        // Also the divisor for the dates and for joinedBy below; historyDays() is at least 1095,
        // so it cannot be zero.
        const qint64 days = historyDays();
        QDate day;
        int seq = 0;
        qint64 linesDone = 0;
        for (qint64 k = 0; k < s_.sales; ++k) {
            // The days run from the one after the start and do not go backwards: with 30000 sales
            // over 1095 days, k = 0 falls on day 1, k = 15000 on day 548 and the last on day 1095,
            // which is today.
            const QDate d = start().addDays(1 + k * days / s_.sales);
            // The count restarts with each new day. The first sale gets here too, because day
            // starts as a null date. As a day does not come back, no number is used twice.
            if (d != day) {
                day = d;
                seq = 0;
            }
            const QString number = d.toString(QStringLiteral("yyyyMMdd")) +
                                   QStringLiteral("%1").arg(++seq, 3, 10, QLatin1Char('0'));
            // Between 09:00:00 and 19:59:59. The time is drawn freely, so a higher number on the
            // same day may carry an earlier time.
            const QString when = dateText(d, 32400 + static_cast<int>(rng_() % 39600));
            // Members who had joined by then, or a walk-in customer.
            qint64 joinedBy = s_.members * (d.toJulianDay() - start().toJulianDay()) / days + 1;
            // On the last day the formula gives one more than there are members, which would be
            // past the vector's end. On day 1 of 1095 with 10000 members it gives 10, so the pick
            // is among the first ten, who joined on day 0.
            joinedBy = std::clamp<qint64>(joinedBy, 1, s_.members);
            // About one sale in ten has no member; m is null then and has to be checked before
            // each use below.
            Member* m = rng_() % 10 == 0 ? nullptr : &members_[static_cast<size_t>(rng_() % joinedBy)];
            const QString card = m ? m->card : QStringLiteral("0000");
            const QString name = m ? m->name : QStringLiteral("无卡客户");
            // Taken before this sale's points are added, so the level reached earlier sets the
            // discount for all of its lines.
            const Level& level = m ? levelFor(m->points) : kLevels[0];
            const QString levelName = m ? text(level.name) : QStringLiteral("无卡客户");

            // Differences of rounded-down running totals, which add up to exactly the requested
            // lines. 2500 lines over 900 sales give 2, 3, 3, 3 and so on. With at least as many
            // lines as sales, no sale is empty.
            const qint64 count = (k + 1) * s_.lines / s_.sales - k * s_.lines / s_.sales;
            qint64 total = 0;
            for (qint64 j = 1; j <= count; ++j) {
                // A reference, so that the count sold is raised in the vector itself. The same
                // goods may turn up twice in a sale; j tells the lines apart.
                Goods& g = goods_[static_cast<size_t>(rng_() % goods_.size())];
                const qint64 qty = g.service ? 1 : 1 + static_cast<qint64>(rng_() % 3);
                const double rate = m ? (g.service ? level.service : level.product) : 1.0;
                const qint64 gross = g.price * qty;
                // Rounded line by line, and the total adds up the rounded amounts, so a sale
                // equals the sum of its lines to the cent. Three at 50 yuan and rate 0.98 are
                // 15000 cents gross and 14700 net.
                const qint64 net = rated(gross, rate);
                total += net;
                if (!g.service) g.sold += qty;
                line.bind(1, number);
                line.bind(2, card);
                line.bind(3, name);
                line.bind(4, levelName);
                line.bind(5, when);
                line.bind(6, g.number);
                line.bind(7, g.name);
                line.bind(8, yuan(g.price));
                line.bind(9, qty);
                line.bind(10, yuan(gross));
                line.bind(11, rate);
                line.bind(12, yuan(net));
                line.bind(13, j);
                line.bind(14, g.category);
                line.exec();
                // Services alone earn a commission row. It stores the rate and the discounted
                // amount, not the commission itself, and j ties it to its sale line.
                if (g.service) {
                    commission.bind(1, text(pick(kEmployees, rng_)));
                    commission.bind(2, g.commission);
                    commission.bind(3, dateText(d, 0));
                    commission.bind(4, number);
                    commission.bind(5, card);
                    commission.bind(6, name);
                    commission.bind(7, qty);
                    commission.bind(8, yuan(net));
                    commission.bind(9, j);
                    commission.exec();
                }
            }
            linesDone += count;

            // One sale in 300 is left unpaid, the first at k = 150. A walk-in sale is not held,
            // since the bill needs a member's phone and address.
            const bool isHeld = m && k % 300 == 150;
            qint64 points = 0;
            // A held sale earns no points. The amount spent is passed as it stood before this
            // sale, which is added further down.
            if (m && !isHeld) {
                // The seeded points settings: every whole yuan earns a point.
                const auto a = points::PointsAccrual::consumption(yuan(total), yuan(m->spent), yuan(total), 0, 0, 1);
                points = a.points;
            }
            // Drawn even if a card payment replaces it below, so the number of draws does not
            // depend on how the sale is paid.
            QString method = text(pick(kPayments, rng_));
            qint64 stored = 0;
            if (m && !isHeld && m->storedValue) {
                // Tops up by the next full 1000 yuan above the total, so the balance cannot go
                // below zero: a total of 1234.56 yuan brings in 2000. This has to come before the
                // subtraction.
                if (m->balance < total) recharge(*m, ((total / 100000) + 1) * 100000, when);
                stored = total;
                method = QStringLiteral("储值卡");
                m->balance -= total;
            }
            // A held sale counts towards the amount spent although it brings no points.
            if (m) {
                m->spent += total;
                m->points += points;
            }
            // What was paid by other means than the card: nothing for a held or card sale, else
            // the full total.
            const qint64 other = isHeld || stored ? 0 : total;
            sale.bind(1, number);
            sale.bind(2, card);
            sale.bind(3, name);
            sale.bind(4, levelName);
            sale.bind(5, when);
            sale.bind(6, yuan(total));
            sale.bind(7, points);
            // A held sale is entered as cash, but its payment columns stay at 0 because both
            // stored and other are 0.
            sale.bind(8, isHeld ? QStringLiteral("现金") : method);
            sale.bind(9, isHeld ? QStringLiteral("挂单") : QStringLiteral("已结帐"));
            sale.bind(10, yuan(stored));
            // At most one of the payment columns is filled, and for a settled sale it holds the
            // whole total.
            sale.bind(11, method == QStringLiteral("现金") ? yuan(other) : 0.0);
            sale.bind(12, method == QStringLiteral("信用卡") ? yuan(other) : 0.0);
            sale.bind(13, method == QStringLiteral("支付宝") ? yuan(other) : 0.0);
            sale.bind(14, method == QStringLiteral("微信") ? yuan(other) : 0.0);
            sale.exec();
            // The held bill carries the number of its sale, so the two rows can be matched. m is
            // not null here, as isHeld requires a member.
            if (isHeld) {
                held.bind(1, number);
                held.bind(2, when);
                held.bind(3, yuan(total));
                held.bind(4, card);
                held.bind(5, name);
                held.bind(6, m->phone);
                held.bind(7, m->address);
                held.exec();
            }
        }
        std::fprintf(stderr, "genshop: %lld sales, %lld lines\n", static_cast<long long>(s_.sales),
                     static_cast<long long>(linesDone));
    }

    // Writes the member rows with the balance, spending, points and level the sales have led to,
    // along with the reminders. Running it before sales() would store just the starting values.
    void writeMembers() {
        data::Statement st(
            c_,
            QStringLiteral(
                "insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[会员密码],[优惠方式],[会员积分],[当前状态],[卡内余额],"
                "[累计消费],[剩余次数],[是否永久],[自动升级],[备注],[性别],[出生日期],[生日格式],[单位职业],[联系电话],[固定电话],"
                "[电子邮件],[证件类型],[证件号码],[联系地址],[其它信息],[加入日期],[介绍人],[会员照片],[备注信息],[会员折扣],[积分余额]) "
                "values (?,?,?,'','不优惠',?,'可用',?,?,0,1,1,'',?,?,?,'',?,'','',?,?,?,'',?,'','','',1,0)"));
        data::Statement birthday(
            c_,
            QStringLiteral(
                "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
                "values (?,?,'1:未联系','5:生日提醒',?,'生日前3天','生日提醒','')"));
        data::Statement expiry(
            c_, QStringLiteral("insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values (?,?,?,'')"));
        // Runs along with the loop so that extra details go to fixed positions, not to random
        // members.
        qint64 i = 0;
        for (const Member& m : members_) {
            st.bind(1, m.card);
            st.bind(2, m.name);
            st.bind(3, text(levelFor(m.points).name));
            st.bind(4, m.points);
            st.bind(5, yuan(m.balance));
            st.bind(6, yuan(m.spent));
            st.bind(7, m.sex);
            st.bind(8, m.birth);
            st.bind(9, m.birthMd);
            st.bind(10, m.phone);
            // Every third member has an identity card number: 3301 and fourteen digits, 18
            // characters in all. Both fields test the same condition and so are filled or left
            // empty together.
            st.bind(11, i % 3 == 0 ? QStringLiteral("身份证") : QString());
            st.bind(12, i % 3 == 0 ? QStringLiteral("3301%1").arg(i, 14, 10, QLatin1Char('0')) : QString());
            st.bind(13, m.address);
            st.bind(14, dateText(m.joined, 0));
            st.exec();
            if (i % 5 < 2) {  // two members in five keep a birthday reminder
                birthday.bind(1, m.card);
                birthday.bind(2, m.name);
                // Drops the dash: a birthday of 03-07 is stored here as 0307.
                birthday.bind(3, QString(m.birthMd.left(2) + m.birthMd.right(2)));
                birthday.exec();
            }
            if (i % 20 == 3) {
                expiry.bind(1, m.card);
                expiry.bind(2, text(pick(kEvents, rng_)));
                // From 30 days before today to 369 days after, so some have already run out.
                expiry.bind(3, dateText(today_.addDays(static_cast<qint64>(rng_() % 400) - 30), 0));
                expiry.exec();
            }
            ++i;
        }
    }

    // Stock: what came in, less what the sales took out.
    void writeStock() {
        data::Statement in(
            c_, QStringLiteral(
                    "insert into [商品进退单] ([日期],[商品编号],[数量],[操作员],[备注]) values (?,?,?,'超级用户','入库')"));
        data::Statement up(c_, QStringLiteral("update [商品信息] set [数量]=? where [商品编号]=?"));
        // Goods come in on the start day, one day before the first sale.
        const QString first = dateText(start(), 0);
        for (const Goods& g : goods_) {
            // Services have no stock and get no receipt row.
            if (g.service) continue;
            // Rounds the count sold up past the next hundred and adds 50: 230 sold means 350
            // received and 120 left. The rest is between 51 and 150, so no product runs out.
            const qint64 received = (g.sold / 100 + 1) * 100 + 50;
            in.bind(1, first);
            in.bind(2, g.number);
            in.bind(3, received);
            in.exec();
            up.bind(1, received - g.sold);
            up.bind(2, g.number);
            up.exec();
        }
    }

    data::Connection& c_;
    Sizes s_;
    // A single sequence of numbers feeds every draw; an additional draw anywhere changes all that
    // come after it, though the seed is the same.
    std::mt19937_64 rng_;
    QDate today_;
    std::vector<Member> members_;
    std::vector<Goods> goods_;
    // Its initialiser uses c_, so it has to be declared after it: members are initialised in the
    // order of declaration.
    data::Statement rechargeSt_{
        c_,
        QStringLiteral(
            "insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[付款方式],[交费金额],[实际到账],[操作员],[备注],"
            "[充值类型]) values (?,?,?,?,'现金',?,?,'超级用户','','储值充值')")};
};

// The shop of the file, row for row, into the server's database, made as
// mkdb --server makes it.
int toServer(const QString& path, const QDate& today, const QElapsedTimer& timer) {
    // The schema has to exist on the server before the rows are copied. A database error in one of
    // the steps is printed and gives exit status 1.
    try {
        data::Connection file;
        file.open(path, shell::Settings::databasePassword());
        data::Connection c;
        c.openServer(shell::Settings::serverAddress());
        data::Schema::createOnServer(c, shell::Settings::initialSuperUserPassword(), today);
        data::copyToServer(file, c);
        // Fresh statistics, so the server plans for the shop's sizes at once.
        c.runServerText("analyze");
        std::fprintf(stderr, "genshop: %s copied to %s in %.1f s\n", qPrintable(path), qPrintable(c.path()),
                     timer.elapsed() / 1000.0);
    } catch (const data::DbError& e) {
        std::fprintf(stderr, "genshop: %s\n", e.text().toUtf8().constData());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    Sizes sizes;
    quint64 seed = 20240601;
    // Dates are counted back from this day, so a repeatable shop needs the same --today as well as
    // the same seed.
    QDate today = QDate::currentDate();
    QString path;
    auto usage = [] {
        std::fprintf(stderr,
                     "usage: genshop [--size small|large] [--members N] [--goods N] [--sales N] [--lines N] "
                     "[--seed N] [--today yyyy-mm-dd] [--server] <path>\n");
        return 2;
    };
    // Taken out before the loop because it has no value; the loop expects one after each remaining
    // option.
    const bool server = args.removeAll(QStringLiteral("--server")) > 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        if (!a.startsWith(QStringLiteral("--"))) {
            // A second path is an error, not a replacement for the first.
            if (!path.isEmpty()) return usage();
            path = a;
            continue;
        }
        if (i + 1 >= args.size()) return usage();
        const QString v = args[++i];
        bool ok = true;
        if (a == QStringLiteral("--size")) {
            // Large replaces all four counts, so single counts have to come after it: --size large
            // --members 500 keeps the 500. Small changes nothing.
            if (v == QStringLiteral("large"))
                sizes = Sizes{100000, 20000, 300000, 1000000};
            else if (v != QStringLiteral("small"))
                return usage();
        } else if (a == QStringLiteral("--members")) {
            sizes.members = v.toLongLong(&ok);
        } else if (a == QStringLiteral("--goods")) {
            sizes.goods = v.toLongLong(&ok);
        } else if (a == QStringLiteral("--sales")) {
            sizes.sales = v.toLongLong(&ok);
        } else if (a == QStringLiteral("--lines")) {
            sizes.lines = v.toLongLong(&ok);
        } else if (a == QStringLiteral("--seed")) {
            seed = v.toULongLong(&ok);
        } else if (a == QStringLiteral("--today")) {
            // In Qt's date format MM is the month and mm the minutes. A date that does not exist,
            // such as 2025-02-30, is invalid and leads to the usage text.
            today = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"));
            ok = today.isValid();
        } else {
            return usage();
        }
        if (!ok) return usage();
    }
    // The generator divides by the sales and takes remainders by the goods, so zero is refused
    // here; fewer lines than sales would leave sales without a line.
    if (path.isEmpty() || sizes.members < 1 || sizes.goods < 1 || sizes.sales < 1 || sizes.lines < sizes.sales)
        return usage();
    QElapsedTimer timer;
    timer.start();
    // A file made before is the server's shop as it stands.
    if (server && QFileInfo::exists(path)) return toServer(path, today, timer);
    // Without --server an existing file is an error and is left as it is.
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "genshop: %s exists; not overwritten\n", qPrintable(path));
        return 1;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        data::Schema::createDatabase(path, shell::Settings::databasePassword(), shell::Settings::initialSuperUserPassword(),
                                     today);
        data::Connection c;
        c.open(path, shell::Settings::databasePassword());
        // The generator is a temporary, gone at the end of this statement together with its
        // prepared recharge statement, before the connection is closed.
        Generator(c, sizes, seed, today).run();
        c.close();
    } catch (const data::DbError& e) {
        // Removes the half-made file; otherwise the next run would stop because the file exists.
        QFile::remove(path);
        std::fprintf(stderr, "genshop: %s\n", e.text().toUtf8().constData());
        return 1;
    }
    std::fprintf(stderr, "genshop: %s in %.1f s\n", qPrintable(path), timer.elapsed() / 1000.0);
    // A shop just made goes on to the server when that was asked for, and the exit status is then
    // that of the copy. The timer keeps running, so the time printed there includes making the
    // file.
    return server ? toServer(path, today, timer) : 0;
}
