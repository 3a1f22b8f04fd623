// The program's costs on a generated shop, each beside the raw SQLCipher
// statements doing the same work in the same run on the same file.
// Usage: mry_bench --shop=<file> [benchmark options]; scripts/bench.sh runs it.
#include <benchmark/benchmark.h>

#include "paired.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "common/Clock.h"
#include "common/SheetFile.h"
#include "common/Messages.h"
#include "common/modal.h"
#include "common/Session.h"
#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "data/Sqlite.h"
#include "goods/GoodsImport.h"
#include "members/MemberImport.h"
#include "members/MemberLookup.h"
#include "members/MemberQuery.h"
#include "members/memberlist.h"
#include "members/memberpage.h"
#include "prepaid/StoredValueRecharge.h"
#include "reports/Comprehensive.h"
#include "reports/TableExport.h"
#include "reports/hyxftj.h"
#include "reports/statspage.h"
#include "reports/zhtj.h"
#include "common/datebox.h"
#include "common/grid.h"
#include <QRadioButton>
#include <QTabWidget>
#include "sales/Checkout.h"
#include "sales/TicketLines.h"
#include "shell/Settings.h"
#include "shell/Startup.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "shell/windows.h"

namespace {

// Filled in by main before a figure runs. The program's connection and the raw one both open this
// file with this key, so the two sides differ only in the code above SQLCipher.
QString shop;
QString key;
// The one connection under every RawStatement. main opens it before the figures and closes it
// after them, so a statement must be built inside a figure and not at namespace scope, where raw
// would still be null.
sqlite3* raw = nullptr;
// The divisor in cardAt, so it has to be counted before a figure asks for a card, and the shop
// needs at least one member besides card 0000.
qint64 memberCount = 0;

// Linux gives the resident size as a line such as "VmRSS:   204800 kB". Cutting the six characters
// of the label, trimming and taking the first word leaves 204800, and dividing by 1024 gives 200
// MB.
double residentMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    // Without /proc the figure is 0, not an error, so the timings still come out.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The program's resident memory: the process's, less the page cache of the
// benchmark's own raw connection, which the program does not have.
void resident(benchmark::State& s) {
    // used stays 0 while there is no raw connection, and the subtraction then changes nothing.
    // SQLite reports bytes, hence two divisions by 1024, where the kernel's kB figure needed one.
    int used = 0, highest = 0;
    if (raw) sqlite3_db_status(raw, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    s.counters["rss_MB"] = residentMb() - used / (1024.0 * 1024.0);
}

// Answers every message with OK, so no box waits for a person.
class Quiet : public common::Messages {
public:
    bool show(const QString&, const QString&, common::MsgIcon, bool) override { return true; }
};

// Closes every dialog at once, so the daily reminders after a login do not wait.
class NoDialogs : public common::ModalRunner {
public:
    // The dialog is never executed. The caller gets the answer it would get had the operator
    // dismissed it, so whatever hangs on an accepted dialog does not happen in a figure.
    int run(QDialog&) override { return QDialog::Rejected; }
};

// Opens a connection in the order SQLCipher needs: file, key, first read, settings. The caller
// owns the handle and closes it with sqlite3_close_v2. openRawAndClose times this whole sequence,
// so a step added here also changes the raw side of Open_data and Start_screen.
sqlite3* openRaw() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(shop.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const QByteArray k = key.toUtf8();
    // The key has to be given before the first statement touches the file. The call only stores it
    // and does not test it against the file.
    sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
    // The first real read. SQLCipher derives the key and decrypts the first page here, so without
    // this line that cost would slip into a later statement.
    sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    // The text comes from data::Connection, so a setting changed there reaches the raw side too,
    // and the comparison does not drift.
    sqlite3_exec(db, data::Connection::settingsSql(), nullptr, nullptr, nullptr);
    // The program's connection is open on the same file in the same process. A raw statement that
    // meets its lock tries again for up to two seconds before it gives up as busy.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// Owns one statement prepared on raw. Figures prepare it once, outside the rounds, then bind and
// step it in each round; read and run both end in a reset, which makes it ready for new values but
// keeps the old bindings. A copy would finalize the same handle twice, so the vectors below hold
// it by unique_ptr.
struct RawStatement {
    sqlite3_stmt* st = nullptr;
    explicit RawStatement(const QString& sql) {
        const QByteArray s = sql.toUtf8();
        sqlite3_prepare_v2(raw, s.constData(), static_cast<int>(s.size()), &st, nullptr);
    }
    ~RawStatement() { sqlite3_finalize(st); }
    void text(int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy at once. It is needed because the bytes
        // of b are gone when this method returns, well before the statement is stepped. Parameter
        // numbers start at 1.
        sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    void integer(int i, qint64 v) { sqlite3_bind_int64(st, i, v); }
    // Steps up to limit rows, touching every column as a reader would; the
    // whole numbers of one column kept in *kept when asked.
    qint64 read(qint64 limit = -1, int keep = -1, std::vector<qint64>* kept = nullptr) {
        // A negative limit reads to the end. bytes has no meaning as a number; it only gives each
        // column read a use, so that the compiler cannot drop the reads.
        qint64 rows = 0, bytes = 0;
        // The limit is tested before the step, so a limit of 40 makes 40 steps and does not fetch
        // a 41st row. A limit of 0 steps nothing at all.
        while ((limit < 0 || rows < limit) && sqlite3_step(st) == SQLITE_ROW) {
            const int n = sqlite3_column_count(st);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                // Adding only the lowest bit uses the value but keeps large keys from overflowing
                // the sum.
                case SQLITE_INTEGER: bytes += sqlite3_column_int64(st, c) & 1; break;
                case SQLITE_FLOAT: bytes += sqlite3_column_double(st, c) > 0; break;
                case SQLITE_TEXT:
                    // The text is asked for before its length: this call settles the UTF-8 form,
                    // and sqlite3_column_bytes then gives the size of that form.
                    sqlite3_column_text(st, c);
                    bytes += sqlite3_column_bytes(st, c);
                    break;
                default: break;
                }
            }
            // keep counts columns from 0 and must name a real one whenever kept is given. The
            // default of -1 goes only with a null kept.
            if (kept) kept->push_back(sqlite3_column_int64(st, keep));
            ++rows;
        }
        // Needed above all when the limit stopped the loop early: a statement left in mid-read
        // would keep its read lock on the file and stand in the way of later writes.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(bytes);
        return rows;
    }
    void run() {
        // An insert or update does all its work in the first step and returns no row, so the loop
        // ends at once. For a select it walks through the rows without reading their columns.
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    }
};

// Spreads successive lookups over the whole card range, so neighbouring rounds do not profit from
// the same page. With 10000 members, i = 0, 1, 2 give 80000001, 80007920 and 80005839, the last
// from 15838 mod 10000 = 5838. As 7919 is prime, no card repeats before all have had a turn,
// unless the member count is a multiple of 7919. The shop's cards must run from 80000001 without
// gaps.
QString cardAt(qint64 i) { return QString::number(80000001 + (i * 7919) % memberCount); }

// Used for the program's grid reads and as the limit of the raw reads, so both sides of a list
// figure always stop at the same row.
constexpr int kScreenful = 40;

// Reads the first screenful of a data set the way the grid asks for it.
void readScreenful(data::Dataset& ds) {
    // The data set must be open already. Going row by row lets a lazily read set stop at the row
    // with index 39, where going column by column would ask for that row in the first pass.
    const int cols = static_cast<int>(ds.columns().size());
    for (int r = 0; r < kScreenful; ++r)
        for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(ds.value(r, c));
}

// ---- open and key -------------------------------------------------------

void openRawAndClose() { sqlite3_close_v2(openRaw()); }

void Open_data(benchmark::State& s) {
    paired::run(s,
                {.program =
                     [] {
                         // The connection is local to the round, so its destruction is timed too,
                         // as the close is on the raw side.
                         data::Connection c;
                         c.open(shop, key);
                     },
                 .raw = openRawAndClose},
                {.least = 10, .seconds = 0});
    resident(s);
}

// ---- lookup by card and the member page's statements --------------------

void Lookup_data(benchmark::State& s) {
    RawStatement st(QStringLiteral("select * from [会员信息] where [会员卡号]=?"));
    // Each side has its own counter, so both walk through the same cards in the same order. One
    // shared counter would give the two sides different members, and their times would not
    // compare.
    qint64 i = 0, j = 0;
    paired::run(s, {.program = [&] { benchmark::DoNotOptimize(members::MemberLookup::find(cardAt(i++))); },
                    .raw =
                        [&] {
                            st.text(1, cardAt(j++));
                            st.read();
                        }});
    resident(s);
}

// main fills these in once the data module exists. They are the module's own data sets, so a
// figure that opens them leaves its last card's rows in them.
data::Dataset* pageLists[4];
const char* const pageParams[4] = {"hykh", "hykh", "hykh", "hykh"};

void MemberPage_data(benchmark::State& s) {
    std::vector<std::unique_ptr<RawStatement>> st;
    // The statement text is taken from the data set itself, so both sides run the same SQL even
    // after the module's query is changed.
    for (data::Dataset* ds : pageLists) st.push_back(std::make_unique<RawStatement>(ds->sql()));
    qint64 i = 0, j = 0;
    auto program = [&] {
        const QString card = cardAt(i++);
        for (data::Dataset* ds : pageLists) {
            // The set is closed before its parameter changes and then opened again, so every round
            // runs the query for the new card.
            ds->close();
            ds->setParam(QStringLiteral("hykh"), card);
            ds->open();
            ds->fetchAll();
        }
    };
    auto rawSide = [&] {
        const QString card = cardAt(j++);
        for (auto& one : st) {
            // The statements differ in their parameters, so each is asked for its own. SQLite
            // returns the name with its colon, while setParam above takes it without. Any
            // parameter other than the card is a date and gets today at midnight; the zeros in the
            // format are plain characters, not fields.
            const int n = sqlite3_bind_parameter_count(one->st);
            for (int p = 1; p <= n; ++p) {
                if (QByteArray(sqlite3_bind_parameter_name(one->st, p)) == ":hykh")
                    one->text(p, card);
                else
                    one->text(p, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
            }
            one->read();
        }
    };
    paired::run(s, {.program = program, .raw = rawSide});
    resident(s);
}

// ---- the member list ------------------------------------------------------

// The member list's statement in a data set of its own: the figures of the
// data layer leave the grid out (the screen figures below take it in).
data::Dataset& list() {
    // Built at the first call and not earlier, because dm() only works after main has set the
    // module. The set then lives on and is shared by the list and search figures, so each of them
    // has to leave it closed and without a filter for the next.
    static data::Dataset ds(dm().mainADOC, QStringLiteral("bench_hyxx"), dm().ADODS_hyxx.sql());
    return ds;
}

void ListFirstScreen_data(benchmark::State& s) {
    data::Dataset& ds = list();
    // The set is shared, so a filter left on it would shorten the program's read but not the raw
    // one.
    ds.clearFilter();
    RawStatement st(dm().ADODS_hyxx.sql());
    paired::run(s, {.program =
                        [&] {
                            ds.open();
                            readScreenful(ds);
                        },
                    .raw = [&] { st.read(kScreenful); }});
    ds.close();
    resident(s);
}

void OrderedRead_data(benchmark::State& s) {
    data::Dataset& ds = list();
    ds.clearFilter();
    RawStatement st(dm().ADODS_hyxx.sql());
    qint64 rows = 0;
    paired::run(s, {.program =
                        [&] {
                            ds.open();
                            ds.fetchAll();
                        },
                    .raw = [&] { rows = st.read(); }});
    // Taken before the close below, while the set still holds its rows. The comparison guards the
    // figure: if the program's set and the bare statement disagree on the number of rows, the
    // times measure different work and the figure is marked as failed.
    s.counters["rows"] = ds.fetchedCount();
    if (rows != ds.fetchedCount()) s.SkipWithError("the raw side read another number of rows");
    resident(s);
    ds.close();
}

// Typed texts of the quick search: Chinese, Latin in another case, digits of cards.
const char* const kTyped[] = {"李丽", "LILY", "0099"};

// The member list's statement with a condition before its order.
QString listWhere(const QString& condition) {
    // Looks for the last "order by", so one inside a subquery is left alone. The list's statement
    // must end in such an order, written in lower case, and have no where of its own at the outer
    // level, or the result is not valid SQL. For example "select * from t order by n" with
    // condition c becomes "select * from t where c order by n".
    const QString sql = dm().ADODS_hyxx.sql();
    const qsizetype order = sql.lastIndexOf(QStringLiteral("order by"));
    return sql.left(order) + QStringLiteral(" where ") + condition + QLatin1Char(' ') + sql.mid(order);
}

// Runs a filter on the member list and reads what the grid first shows,
// beside the raw statement reading as much.
void searchList(benchmark::State& s, const data::Filter& f, RawStatement& st, const std::function<void()>& bind) {
    // The list is opened once, before the rounds, so a round times only the change of filter and
    // the first screenful after it. bind belongs to the raw round, since handing over the typed
    // text is part of that side's work.
    data::Dataset& ds = list();
    ds.open();
    paired::run(s, {.program =
                        [&] {
                            ds.setFilter(f);
                            readScreenful(ds);
                        },
                    .raw =
                        [&] {
                            bind();
                            st.read(kScreenful);
                        }});
    // The filter goes before the set is closed, so that the next user of the shared list sees all
    // members again.
    ds.clearFilter();
    ds.close();
    resident(s);
}

void QuickSearch_data(benchmark::State& s) {
    // The argument registered in main is an index into kTyped. The text is UTF-8 and has to be
    // decoded for the program, while the label takes the bytes as they are.
    const QString typed = QString::fromUtf8(kTyped[s.range(0)]);
    s.SetLabel(kTyped[s.range(0)]);
    // ?1 stands in both conditions but is one parameter, so a single bind serves card and name.
    // lower is applied to both sides of each comparison: "LILY" becomes "lily" and finds a name
    // stored as "Lily", while Chinese text passes through unchanged.
    RawStatement st(listWhere(QStringLiteral("instr(lower([会员卡号]),lower(?1))>0 or instr(lower([会员姓名]),lower(?1))>0")));
    searchList(s, members::MemberQuery::quick(typed), st, [&] { st.text(1, typed); });
}

void Advanced_data(benchmark::State& s) {
    // These three criteria are repeated as literals in the raw statement below, which is why its
    // bind function is empty. A change to one has to be made in the other.
    members::AdvancedCriteria c;
    c.name = QStringLiteral("丽");
    c.balance = std::pair(QStringLiteral(">"), QStringLiteral("800"));
    c.phone = QStringLiteral("139");
    RawStatement st(listWhere(QStringLiteral("instr([会员姓名],'丽')>0 and [卡内余额]>800 and instr([联系电话],'139')>0")));
    searchList(s, members::MemberQuery::advanced(c), st, [] {});
}

// ---- a 10-line commit ---------------------------------------------------

QStringList tenGoods() {
    // Ordered by key, so the two calls in Commit_data return the same goods in the same order. A
    // shop with fewer goods gives a shorter list.
    QStringList numbers;
    data::Dataset g(dm().mainADOC, QStringLiteral("goods"),
                    QStringLiteral("select [商品编号] from [商品信息] order by [编号] limit 10"));
    for (g.open(); !g.eof(); g.next()) numbers.append(g.field(QStringLiteral("商品编号")).toString());
    return numbers;
}

// Days no generated sale uses, one per commit, so no day runs out of numbers.
QDate commitDay(qint64 i) { return QDate(2090, 1, 1).addDays(i); }
// Shared by both sides and kept outside the figure, because the library may call a figure more
// than once. Started at 0 again, it would hand out days already used, and the raw side would write
// the same ticket number twice.
qint64 commits = 0;

void closeLists() {
    for (data::Dataset* d : dm().catalogue()) d->close();
}

// The program's lists read lazily and keep the file shared; a raw write
// could never commit beside them, so they are closed before each raw round.
void closeAllLists() {
    // list() is the benchmark's own data set and is closed by name here, after those of the
    // module's catalogue.
    closeLists();
    list().close();
}

// A write's round waits on the disk's flushes, which vary far more than the
// work itself: many rounds keep the median of the rounds' ratios steady.
constexpr paired::Rounds kWriteRounds{.least = 200};

void Commit_data(benchmark::State& s) {
    // The ticket is filled once, before the rounds: one each of the goods from tenGoods, at a rate
    // of 1. The total is therefore the plain sum of their prices, and the payment below matches it
    // exactly.
    sales::TicketLines::clear();
    double total = 0;
    for (const QString& n : tenGoods()) {
        const auto g = sales::Goods::byNumber(n);
        sales::TicketLines::append(n, g->name, g->price, 1, 1, sales::LineAmounts::atRate(g->price, 1, 1));
        total += g->price;
    }
    // Looked up once and used by both sides, so each round of either books on the same member.
    // cardAt(3) has to exist in the shop, as the result is used without a test.
    const auto m = members::MemberLookup::find(cardAt(3));
    auto program = [&] {
        sales::NewTicket t;
        t.card = m->card;
        t.memberName = m->name;
        t.discountMethod = m->discountMethod;
        t.level = m->level;
        t.date = commitDay(commits++);
        t.amount = total;
        t.pointsBase = 1;
        t.payment = sales::Payment::single(QStringLiteral("现金"), total);
        benchmark::DoNotOptimize(sales::Checkout::commitNew(t, QStringLiteral("超级用户"), QDateTime::currentDateTime()));
    };
    // The raw side reads what the program must read: the member, the day's
    // last number, the points settings, the discount method (for its cash
    // back), the lines with their goods keys and special points, the goods
    // by their keys (in sixteen places), the member again and the levels
    // (for an automatic level); the level itself is written in every
    // round, the program writes it when it changes.
    const QStringList goods = tenGoods();
    const QString card = cardAt(3);
    RawStatement member(QStringLiteral("select * from [会员信息] where [会员卡号]=?"));
    RawStatement last(QStringLiteral("select max([消费编号]) from [会员消费] where [消费日期]>=?1 and [消费日期]<=?2"));
    RawStatement settings(QStringLiteral("select * from [积分设置]"));
    RawStatement method(QStringLiteral("select * from [优惠方式] where [优惠名称]=?"));
    // The goods key is the eighth column, index 7, and the raw round below collects it under that
    // number. A column added in front of it has to move that index as well.
    RawStatement lines(
        QStringLiteral("select l.[编号],l.[商品编号],l.[商品名称],l.[单价],l.[打折率],l.[数量],l.[合计金额],"
                       "(select g.[编号] from [商品信息] g where g.[商品编号]=l.[商品编号] order by g.[编号] limit 1),"
                       "(select s.[编号] from [积分商品] s where s.[商品编号]=l.[商品编号] order by s.[编号] limit 1),"
                       "(select s.[所得积分] from [积分商品] s where s.[商品编号]=l.[商品编号] order by s.[编号] limit 1) "
                       "from [临时消费商品] l order by l.[编号]"));
    RawStatement items(QStringLiteral("select * from [商品信息] where [编号] in (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    RawStatement levels(QStringLiteral("select * from [储值卡等级] order by [编号]"));
    // Sets the level to itself: the row is written, but the member is the same after every round.
    RawStatement level(QStringLiteral("update [会员信息] set [会员卡等级]=[会员卡等级] where [会员卡号]=?"));
    RawStatement stock(QStringLiteral("update [商品信息] set [数量]=[数量]-1 where [商品编号]=?"));
    RawStatement line(QStringLiteral(
        "insert into [消费商品] ([消费编号],[会员卡号],[会员姓名],[优惠方式],[会员卡等级],[消费日期],[商品编号],[商品名称],"
        "[单价],[数量],[合计金额],[折扣率],[折后金额],[所得积分],[操作员],[标记编号],[所属类别]) "
        "values (?1,?2,'x','不优惠','普通会员',?3,?4,'x',10,1,10,1,10,0,'超级用户',1,'x')"));
    RawStatement sale(QStringLiteral(
        "insert into [会员消费] ([消费编号],[会员卡号],[会员姓名],[会员卡等级],[消费日期],[消费金额],[所得积分],[操作员],"
        "[消费备注],[付款方式],[结帐状态],[储值卡],[现金],[信用卡],[消费次数],[支付宝],[微信],[代金券]) "
        "values (?1,?2,'x','普通会员',?3,100,100,'超级用户','','现金','已结帐',0,100,0,0,0,0,0)"));
    // Copies whatever staff rows the open ticket has. With none there, the statement runs but
    // inserts nothing.
    RawStatement commission(QStringLiteral(
        "insert into [员工提成] ([员工姓名],[提成比例],[日期],[消费编号],[会员卡号],[会员姓名],[数量],[消费金额],[提成类别],"
        "[标记编号]) select [员工姓名],[提成比例],?1,?2,?3,'x',[数量],[消费金额],[提成类别],[标记编号] from [临时员工提成]"));
    RawStatement update(QStringLiteral(
        "update [会员信息] set [卡内余额]=[卡内余额],[累计消费]=[累计消费]+100,[会员积分]=[会员积分]+100 where [会员卡号]=?"));
    // Only noted during the rounds and reported after them, so the error call does not sit inside
    // the measured work.
    bool failed = false;
    auto rawSide = [&] {
        const QDate day = commitDay(commits++);
        // The day has no other sale, so its first number can be written without counting on:
        // 2090-01-05 gives 20900105001.
        const QString number = day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
        const QString when = day.toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
        // Takes the write lock at the start, before the reads. A plain begin would start as a
        // reader and could be refused when its first update asks for the lock.
        sqlite3_exec(raw, "begin immediate", nullptr, nullptr, nullptr);
        member.text(1, card);
        member.read();
        // The dates are stored as text in this same form, so comparing strings from 00:00:00 to
        // 23:59:59 covers the whole day.
        last.text(1, day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        last.text(2, day.toString(QStringLiteral("yyyy-MM-dd 23:59:59")));
        last.read();
        settings.read();
        method.text(1, m->discountMethod);
        method.read();
        std::vector<qint64> keys;
        lines.read(-1, 7, &keys);
        // Fills the sixteen places from fewer keys by repeating the last one: with ten lines,
        // places 1 to 10 take the ten keys and 11 to 16 take the tenth again. A key repeated in an
        // "in" list does not return its row twice. There must be at least one line to repeat.
        for (int i = 0; i < 16; ++i) items.integer(i + 1, keys[std::min<size_t>(static_cast<size_t>(i), keys.size() - 1)]);
        items.read();
        for (const QString& g : goods) {
            stock.text(1, g);
            stock.run();
            line.text(1, number);
            line.text(2, card);
            line.text(3, when);
            line.text(4, g);
            line.run();
        }
        sale.text(1, number);
        sale.text(2, card);
        sale.text(3, when);
        sale.run();
        commission.text(1, when);
        commission.text(2, number);
        commission.text(3, card);
        commission.run();
        member.text(1, card);
        member.read();
        update.text(1, card);
        update.run();
        levels.read();
        level.text(1, card);
        level.run();
        // If the commit is refused, the transaction is still open. The rollback ends it, since
        // otherwise the next round's begin would fail inside the old one.
        if (sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed = true;
            sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
        }
    };
    paired::run(s, {.program = program, .raw = rawSide, .beforeRaw = closeAllLists}, kWriteRounds);
    if (failed) s.SkipWithError("a raw commit failed");
    resident(s);
}

// ---- a stored-value top-up -------------------------------------------------

void TopUp_data(benchmark::State& s) {
    closeLists();
    // This counter and j below both start at 0, so the two sides top up the same members in the
    // same order.
    qint64 i = 0;
    auto program = [&] {
        prepaid::StoredValueRecharge::Request r;
        r.card = cardAt(i++);
        // Two amounts, 100 and 20. The raw side mirrors them as literals: the balance rises by
        // 120, and the journal row has 100 paid and 120 credited. A change here must be carried
        // into both raw statements.
        r.amounts = {100, 20};
        r.method = QStringLiteral("现金");
        r.operatorName = QStringLiteral("超级用户");
        r.now = QDateTime(QDate(2090, 1, 1), QTime(10, 0));
        try {
            benchmark::DoNotOptimize(prepaid::StoredValueRecharge::book(r));
        } catch (const std::exception&) {
            // a card that is not usable books nothing, as at the desk
        }
    };
    RawStatement member(QStringLiteral("select * from [会员信息] where [会员卡号]=?"));
    RawStatement settings(QStringLiteral("select * from [积分设置]"));
    RawStatement update(
        QStringLiteral("update [会员信息] set [卡内余额]=[卡内余额]+120,[会员积分]=[会员积分] where [会员卡号]=?"));
    RawStatement journal(QStringLiteral(
        "insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[付款方式],[交费金额],[实际到账],[操作员],[备注],[充值类型]) "
        "values (?1,'x','普通会员','2090-01-01 10:00:00','现金',100,120,'超级用户','','储值充值')"));
    qint64 j = 0;
    bool failed = false;
    auto rawSide = [&] {
        const QString card = cardAt(j++);
        sqlite3_exec(raw, "begin immediate", nullptr, nullptr, nullptr);
        member.text(1, card);
        member.read();
        settings.read();
        update.text(1, card);
        update.run();
        journal.text(1, card);
        journal.run();
        if (sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failed = true;
            sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
        }
    };
    paired::run(s, {.program = program, .raw = rawSide, .beforeRaw = closeAllLists}, kWriteRounds);
    if (failed) s.SkipWithError("a raw top-up failed");
    resident(s);
}

// ---- statistics --------------------------------------------------------------

// Binds :time1 and :time2, wherever they stand.
void bindRange(RawStatement& st, const reports::Bounds& b) {
    // Parameters are matched by name because a statement may use one bound several times or put
    // the second first; SQLite gives a repeated name one number. The names come back with their
    // colon. A parameter with another name is left as it is.
    const int n = sqlite3_bind_parameter_count(st.st);
    for (int p = 1; p <= n; ++p) {
        const QByteArray name(sqlite3_bind_parameter_name(st.st, p));
        if (name == ":time1") st.text(p, b.time1);
        if (name == ":time2") st.text(p, b.time2);
    }
}

// The day of the shop's last sale: the statistics look back from it.
QDate lastSaleDay() {
    // The cut at 2090 leaves out the sales Commit_data has written, which lie on days from
    // 2090-01-01 on. It works on text: "2025-03-07 ..." sorts before "2090", while "2090-01-01
    // ..." sorts after it, being longer with the same start. In a shop without sales the result is
    // an invalid date.
    const QString t =
        dm().mainADOC.scalar(QStringLiteral("select max([消费日期]) from [会员消费] where [消费日期]<'2090'")).toString();
    return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
}

// A year's consumption ranking, every row read as the report totals them.
void Ranking_data(benchmark::State& s) {
    closeLists();
    const QDate to = lastSaleDay();
    data::Query& q = dm().ADOQ_hyxfph;
    RawStatement st(dm().ADOQ_hyxfph.sql());
    paired::run(s,
                {.program =
                     [&] {
                         // The range is one year with both ends included: for a last sale on
                         // 2025-03-07 it runs from 2024-03-08 00:00:00 to 2025-03-07 23:59:59.
                         q.close();
                         q.setParam(QStringLiteral("time1"), QDateTime(to.addYears(-1).addDays(1), QTime(0, 0)));
                         q.setParam(QStringLiteral("time2"), QDateTime(to, QTime(23, 59, 59)));
                         q.open();
                         q.fetchAll();
                     },
                 .raw =
                     [&] {
                         // Bound by position here, unlike in bindRange, so :time1 has to come
                         // before :time2 in the ranking's statement.
                         st.text(1, to.addYears(-1).addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
                         st.text(2, to.toString(QStringLiteral("yyyy-MM-dd 23:59:59")));
                         st.read();
                     }},
                {.least = 5});
    s.counters["rows"] = q.fetchedCount();
    q.close();
    resident(s);
}

// The comprehensive statistics' "统计" over "当月数据".
void Comprehensive_data(benchmark::State& s) {
    closeLists();
    // Computed once and handed to both sides, so the program's totals and the bare statements
    // cover exactly the same period.
    const reports::Bounds b = reports::periodBounds(reports::Period::Month, lastSaleDay());
    // The program's own statements, run bare.
    std::vector<std::unique_ptr<RawStatement>> st;
    for (const QString& sql : reports::takingsStatements()) st.push_back(std::make_unique<RawStatement>(sql));
    paired::run(s, {.program = [&] { benchmark::DoNotOptimize(reports::takings(b)); },
                    .raw =
                        [&] {
                            for (auto& one : st) {
                                bindRange(*one, b);
                                one->read();
                            }
                        }});
    resident(s);
}

// ---- through the screens, offscreen --------------------------------------

// The main window shown on one of its pages, as the operator sees it.
void showPage(QWidget* page) {
    // The page may or may not sit in a stack; the cast gives null when it does not, and then
    // showing the window is enough. The pending events are handled here, so that the first layout
    // and paint are not charged to the first round.
    mainForm->resize(1280, 720);
    mainForm->show();
    if (auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget())) stack->setCurrentWidget(page);
    QApplication::processEvents();
}

void CardEnter_screen(benchmark::State& s) {
    showPage(memberPage);
    RawStatement lookup(QStringLiteral("select * from [会员信息] where [会员卡号]=?"));
    std::vector<std::unique_ptr<RawStatement>> st;
    for (data::Dataset* ds : pageLists) st.push_back(std::make_unique<RawStatement>(ds->sql()));
    qint64 i = 0, j = 0;
    paired::run(s, {.program =
                        [&] {
                            // Enters the card as an operator does: text in the box, then Return.
                            // repaint draws at once, whereas update would only queue the drawing,
                            // and it would fall outside the round.
                            memberPage->cardBox->setText(cardAt(i++));
                            QTest::keyClick(memberPage->cardBox, Qt::Key_Return);
                            memberPage->repaint();
                        },
                    .raw =
                        [&] {
                            const QString card = cardAt(j++);
                            lookup.text(1, card);
                            lookup.read();
                            for (auto& one : st) {
                                const int n = sqlite3_bind_parameter_count(one->st);
                                for (int p = 1; p <= n; ++p) one->text(p, card);
                                one->read();
                            }
                        }});
    resident(s);
}

// Beside the raw statement reading the first screenful.
void OpenMemberList_screen(benchmark::State& s) {
    showPage(memberListPage);
    RawStatement st(dm().ADODS_hyxx.sql());
    paired::run(s,
                {.program =
                     [] {
                         memberListPage->load();
                         memberListPage->repaint();
                     },
                 .raw = [&] { st.read(kScreenful); }},
                {.least = 5, .seconds = 0});
    resident(s);
}

void QuickSearch_screen(benchmark::State& s) {
    showPage(memberListPage);
    // The list is loaded before the rounds, so a round times the search alone.
    memberListPage->load();
    const QString typed = QString::fromUtf8(kTyped[s.range(0)]);
    // There is no raw side here: the same search is set beside its bare statement in
    // QuickSearch_data, and this figure adds the box, the key and the painting.
    paired::run(s,
                {.program =
                     [&] {
                         memberListPage->searchEdit->setText(typed);
                         QTest::keyClick(memberListPage->searchEdit, Qt::Key_Return);
                         memberListPage->repaint();
                     }},
                {.least = 5, .seconds = 0});
    s.SetLabel(kTyped[s.range(0)]);
    resident(s);
}

// Start to the login window: the database opened and keyed, the windows
// made, the login window painted. Each round starts from nothing.
// Beside the raw connection's open and key.
void Start_screen(benchmark::State& s) {
    paired::run(s,
                {.program =
                     [] {
                         // The database is opened before the windows are made, the same order main
                         // uses.
                         dm().mainADOC.open(shop, key);
                         shell::createWindows();
                         LoginForm->show();
                         LoginForm->repaint();
                     },
                 .raw = openRawAndClose,
                 .beforeProgram =
                     [] {
                         // Undoes the round before it, or main's own setup ahead of the first:
                         // first the windows, then the connection they work on. As this runs
                         // before a round and not after it, the last round leaves the windows and
                         // an open database for the figures that follow.
                         shell::destroyWindows();
                         dm().mainADOC.close();
                     }},
                {.least = 3, .seconds = 0, .warmUp = 0});
    // isVisible is true only when the window is shown as well, so this is read while the login
    // window is still up.
    s.counters["hint_shown"] = LoginForm->hintLabel->isVisible() ? 1 : 0;
    resident(s);
}

void Login_screen(benchmark::State& s) {
    paired::run(s,
                {.program =
                     [] {
                         // The shop must still have the super user's initial password. main_shown
                         // below is 1 only if the main window is up after the last round, which
                         // tells a real login from a refused one.
                         LoginForm->passwordEdit->setText(shell::Settings::initialSuperUserPassword());
                         LoginForm->loginButton->click();
                         mainForm->repaint();
                     },
                 .beforeProgram =
                     [] {
                         // Puts the login window back in front, so each round starts where an
                         // operator would.
                         mainForm->hide();
                         LoginForm->show();
                     }},
                {.least = 3, .seconds = 0, .warmUp = 0});
    s.counters["main_shown"] = mainForm->isVisible() ? 1 : 0;
    resident(s);
}

// ---- spreadsheet imports ---------------------------------------------------

// Each run imports fresh numbers, so no row collides with an earlier run.
int importRuns = 0;

// Run 3, row 5 becomes goods number "I3-5". The stock is i mod 3, so every third row has none: of
// 20000 rows 6667 have stock 0 and 13333 need a movement. The nine columns and their order are
// relied on by the raw side of ImportGoods_data.
QList<QVariantList> goodsSheet(int rows, int run) {
    QList<QVariantList> out;
    for (int i = 0; i < rows; ++i)
        out.append({QStringLiteral("I%1-%2").arg(run).arg(i), QStringLiteral("导入商品%1").arg(i),
                    QString::number(6900000000000LL + i), QStringLiteral("500ml"), QStringLiteral("瓶"), 38.5, 20.0,
                    double(i % 3), QStringLiteral("洗护用品")});
    return out;
}

// Run 2, row 7 becomes card "M2-7" with phone "13900000007", the row number padded to eight
// digits. The balance is i mod 500, so of 100000 members 200 start with nothing and 99800 need an
// opening-balance row. Each has the same date of birth, which the raw statements of
// ImportMembers_data repeat as literals.
QList<QVariantList> memberSheet(int rows, int run) {
    QList<QVariantList> out;
    for (int i = 0; i < rows; ++i)
        out.append({QStringLiteral("M%1-%2").arg(run).arg(i), QStringLiteral("会员%1").arg(i), QStringLiteral("女"),
                    QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')), QString(), QStringLiteral("1980-05-06"),
                    QStringLiteral("普通会员"), QStringLiteral("不优惠"), double(i % 500), double(i % 100),
                    QStringLiteral("2020-01-02"), QString()});
    return out;
}

// The titles are only numbered, 列1, 列2 and so on; columns must equal the width of the rows. The
// file goes into the caller's temporary directory and is removed with it, so dir has to outlive
// every read of the path.
QString writeSheet(const QTemporaryDir& dir, const QString& name, int columns, const QList<QVariantList>& rows) {
    QStringList titles;
    for (int c = 0; c < columns; ++c) titles.append(QStringLiteral("列%1").arg(c + 1));
    const QString path = dir.filePath(name);
    reports::exportTable(path, titles, rows);
    return path;
}

// 20 000 goods from .xlsx: reading the file, checking and booking every row.
constexpr paired::Rounds kImportRounds{.least = 3, .seconds = 0, .warmUp = 0};

void ImportGoods_data(benchmark::State& s) {
    closeLists();
    QTemporaryDir dir;
    QString path;
    QList<QVariantList> rows;
    RawStatement goods(QStringLiteral(
        "insert into [商品信息] ([商品编号],[商品名称],[商品条码],[规格型号],[单位],[预售单价],[进货单价],[数量],"
        "[最低折扣],[提成比例/金额],[提成类别],[所属类别]) values (?1,?2,?3,?4,?5,?6,?7,?8,0,0,1,?9)"));
    RawStatement movement(QStringLiteral(
        "insert into [商品进退单] ([日期],[商品编号],[数量],[操作员],[备注]) values ('2025-03-07 00:00:00',?1,?2,'超级用户','')"));
    auto rawSide = [&] {
        // One transaction for the whole sheet. Without it each insert would commit by itself and
        // wait for the disk 20000 times.
        sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
        for (const QVariantList& r : rows) {
            // Sheet columns count from 0 and parameters from 1, hence c + 1. Columns 0 to 4 and 8
            // are text; 5, 6 and 7 are the two prices and the stock and are bound as numbers, so
            // that they are stored as such.
            for (int c : {0, 1, 2, 3, 4, 8}) goods.text(c + 1, r[c].toString());
            for (int c : {5, 6, 7}) sqlite3_bind_double(goods.st, c + 1, r[c].toDouble());
            goods.run();
            // Goods that come in without stock get no movement row.
            if (r[7].toDouble() != 0) {
                movement.text(1, r[0].toString());
                sqlite3_bind_double(movement.st, 2, r[7].toDouble());
                movement.run();
            }
        }
        sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr);
    };
    paired::run(
        s,
        {.program =
             [&] {
                 // Reading the file is part of the program's round. The raw side gets its rows
                 // ready in memory, so its time is that of the inserts alone.
                 const common::SheetRead read = common::readSheet(path);
                 benchmark::DoNotOptimize(goods::GoodsImport::run(read.rows, QStringLiteral("超级用户"), QDate(2025, 3, 7)));
             },
         .raw = rawSide,
         .beforeProgram = [&] { path = writeSheet(dir, QStringLiteral("goods.xlsx"), 9, goodsSheet(20000, ++importRuns)); },
         .beforeRaw =
             [&] {
                 closeAllLists();
                 rows = goodsSheet(20000, ++importRuns);
             }},
        kImportRounds);
    resident(s);
}

// 100 000 members from .csv: the editor's checks, the member row, the
// opening-balance row and the birthday reminder of each.
void ImportMembers_data(benchmark::State& s) {
    closeLists();
    QTemporaryDir dir;
    QString path;
    QList<QVariantList> rows;
    // Asks whether the card is taken, a check for every row. The answer is not used, since the
    // generated numbers are new; the query is there for its cost.
    RawStatement taken(QStringLiteral("select 1 from [会员信息] where [会员卡号]=?1"));
    RawStatement member(QStringLiteral(
        "insert into [会员信息] ([会员卡号],[会员姓名],[性别],[联系电话],[联系地址],[出生日期],[生日格式],[会员卡等级],"
        "[优惠方式],[卡内余额],[会员积分],[加入日期],[当前状态],[累计消费],[剩余次数],[会员折扣]) "
        "values (?1,?2,?3,?4,?5,?6,'05-06',?7,?8,?9,?10,?11,'可用',0,0,1)"));
    RawStatement journal(QStringLiteral(
        "insert into [会员充值] ([会员卡号],[会员姓名],[会员卡等级],[交费日期],[付款方式],[交费金额],[实际到账],[操作员],[备注],[充值类型]) "
        "values (?1,?2,?3,'2025-03-07 09:00:00','导入',0,?4,'超级用户','','期初余额')"));
    RawStatement reminder(QStringLiteral(
        "insert into [事件提醒] ([会员卡号],[会员姓名],[提醒状态],[提醒方式],[提醒格式],[提醒时间],[提醒内容],[联系结果]) "
        "values (?1,?2,'1:未联系','5:生日提醒','0506','生日前6天','生日提醒','')"));
    auto rawSide = [&] {
        sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
        for (const QVariantList& r : rows) {
            taken.text(1, r[0].toString());
            taken.run();
            // The first eight columns are text and go to ?1 to ?8. Balance and points follow as
            // numbers in ?9 and ?10, and the joining date, column 10, as text in ?11. The sheet's
            // last column, which is empty, has no place in the statement.
            for (int c = 0; c < 8; ++c) member.text(c + 1, r[c].toString());
            sqlite3_bind_double(member.st, 9, r[8].toDouble());
            sqlite3_bind_double(member.st, 10, r[9].toDouble());
            member.text(11, r[10].toString());
            member.run();
            // A member with a balance of 0 gets no opening-balance row. Otherwise the row takes
            // card and name, the level from column 6 and the balance.
            if (r[8].toDouble() != 0) {
                for (int c : {0, 1}) journal.text(c + 1, r[c].toString());
                journal.text(3, r[6].toString());
                sqlite3_bind_double(journal.st, 4, r[8].toDouble());
                journal.run();
            }
            // Unconditional, since every generated member has a date of birth.
            for (int c : {0, 1}) reminder.text(c + 1, r[c].toString());
            reminder.run();
        }
        sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr);
    };
    paired::run(s,
                {.program =
                     [&] {
                         const common::SheetRead read = common::readSheet(path);
                         benchmark::DoNotOptimize(members::MemberImport::run(
                             read.rows, QDateTime(QDate(2025, 3, 7), QTime(9, 0)), QStringLiteral("超级用户")));
                     },
                 .raw = rawSide,
                 .beforeProgram =
                     [&] { path = writeSheet(dir, QStringLiteral("members.csv"), 12, memberSheet(100000, ++importRuns)); },
                 .beforeRaw =
                     [&] {
                         closeAllLists();
                         rows = memberSheet(100000, ++importRuns);
                     }},
                kImportRounds);
    resident(s);
}

// ---- statistics ----------------------------------------------------------

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Binds :time1 and :time2 (wherever they stand) to whole days.
void bindRange(RawStatement& st, const QDate& from, const QDate& to) { bindRange(st, reports::wholeDays(from, to)); }

// A year's consumption ranking: dates typed, "查询" clicked on the ranking
// page, the grid painted with its first screenful; the raw side reads as
// many rows as the grid did.
void YearRanking_screen(benchmark::State& s) {
    closeLists();
    // Taken from the program's clock and held for the whole figure, so both sides keep the same
    // year even if midnight passes between rounds.
    const QDate today = common::clock().today();
    hyxftjForm->resize(1024, 768);
    hyxftjForm->prepare();
    hyxftjForm->show();
    reports::StatsPage* page = hyxftjForm->page(2);
    hyxftjForm->tabs->setCurrentWidget(page);
    QApplication::processEvents();
    RawStatement st(dm().ADOQ_hyxfph.sql());
    paired::run(s,
                {.program =
                     [&] {
                         page->fromBox->setText(dayText(today.addYears(-1).addDays(1)));
                         page->toBox->setText(dayText(today));
                         page->queryButton->click();
                         page->grid->repaint();
                     },
                 .raw =
                     [&] {
                         bindRange(st, today.addYears(-1).addDays(1), today);
                         // The count is asked for again in every raw round, because the grid
                         // decides how many rows it fetches and this is known only once the page
                         // has been queried.
                         st.read(page->spec().master->fetchedCount());
                     }},
                {.least = 5, .seconds = 0});
    // Has to come before closeData, while the list is still open. Closing it afterwards lets go of
    // the file, which an open list would keep shared.
    s.counters["rows"] = page->spec().master->recordCount();
    hyxftjForm->hide();
    page->closeData();
    resident(s);
}

// The comprehensive statistics: "当月数据" and "统计", every figure set and
// both lists of the period opened, the list in view with the rows its grid
// reads to fill it, the one on the page not shown with its first row only
// (not painted: the raw side paints nothing either). The raw side runs the
// program's own statements and reads each list as far as the program did.
void MonthFigures_screen(benchmark::State& s) {
    closeLists();
    zhtjForm->resize(1024, 768);
    zhtjForm->prepare();
    zhtjForm->show();
    QApplication::processEvents();
    const QDate today = common::clock().today();
    const QDate first(today.year(), today.month(), 1);
    std::vector<std::unique_ptr<RawStatement>> sums;
    for (const QString& sql : reports::takingsStatements()) sums.push_back(std::make_unique<RawStatement>(sql));
    RawStatement lines(dm().ADOQ_spxfmx.sql());
    RawStatement topUps(dm().ADOQ_hycz.sql());
    // Pairs each raw statement with the data set it imitates; the set's fetched count becomes the
    // limit of the raw read.
    const std::pair<RawStatement*, data::Dataset*> lists[] = {{&lines, &dm().ADOQ_spxfmx}, {&topUps, &dm().ADOQ_hycz}};
    paired::run(s,
                {.program =
                     [] {
                         zhtjForm->monthButton->setChecked(true);
                         zhtjForm->computeButton->click();
                     },
                 .raw =
                     [&] {
                         for (auto& one : sums) {
                             bindRange(*one, first, today);
                             one->read();
                         }
                         for (const auto& [list, shown] : lists) {
                             bindRange(*list, first, today);
                             list->read(shown->fetchedCount());
                         }
                     }},
                {.least = 15, .seconds = 0});
    // Both counts are read before the sets are closed below. They show how many rows the two
    // timings cover.
    s.counters["lines_read"] = dm().ADOQ_spxfmx.fetchedCount();
    s.counters["topups_read"] = dm().ADOQ_hycz.fetchedCount();
    zhtjForm->hide();
    for (data::Dataset* ds : {&dm().ADOQ_spxfmx, &dm().ADOQ_hycz}) ds->close();
    resident(s);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is made, so it must be set before that.
    // It lets the screen figures run without a display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // --cache_kb=N tries another page cache than the connection's own, to
    // choose it by measurement.
    QByteArray cache;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shop=", 7) == 0) shop = QString::fromLocal8Bit(argv[i] + 7);
        if (std::strncmp(argv[i], "--cache_kb=", 11) == 0) cache = QByteArray("pragma cache_size=-") + (argv[i] + 11);
    }
    // Takes the library's own options out of argv. The two options above stay in it, but they have
    // been read by now.
    benchmark::Initialize(&argc, argv);
    if (shop.isEmpty()) {
        std::fprintf(stderr, "usage: mry_bench --shop=<file> [benchmark options]\n");
        return 2;
    }
    QApplication app(argc, argv);
    key = shell::Settings::databasePassword();
    // quiet and noDialogs are locals and are handed over as pointers, so both are taken back at
    // the end of main before they go out of scope. They are installed before the windows exist, so
    // no box can open during a figure.
    Quiet quiet;
    common::setMessages(&quiet);
    NoDialogs noDialogs;
    common::setModalRunner(&noDialogs);
    TglossdeskDMForm module;
    // dm() is used by the windows and by most figures, so the module has to be in place and its
    // database open before either starts.
    setDm(&module);
    module.mainADOC.open(shop, key);
    raw = openRaw();
    if (!cache.isEmpty()) {
        // Given to both connections, so that a trial cache size does not favour one side.
        module.mainADOC.execute(QString::fromLatin1(cache));
        sqlite3_exec(raw, cache.constData(), nullptr, nullptr, nullptr);
    }
    // Card 0000 is left out because it does not belong to the numbered range that cardAt draws
    // from.
    memberCount =
        module.mainADOC.scalar(QStringLiteral("select count(*) from [会员信息] where [会员卡号]<>'0000'")).toLongLong();
    common::setCurrentOperator(QStringLiteral("超级用户"));
    shell::createWindows();
    pageLists[0] = &module.ADOQ_xfxx;
    pageLists[1] = &module.ADOQ_jfhsp;
    pageLists[2] = &module.ADOQ_gzd;
    pageLists[3] = &module.ADOQ_xfdqtx;
    // Set once for the whole run: MemberPage_data changes only the card, and this date stays as it
    // is.
    module.ADOQ_xfdqtx.setParam(QStringLiteral("rq"), common::clock().today());

    // Each figure runs its program side and its raw side in alternating
    // rounds (bench/paired.h); the table at the end gives their medians and
    // the median of the rounds' ratios.
    using Figure = void (*)(benchmark::State&);
    // The library runs figures in the order they are added, and the order matters. Start_screen
    // leaves a fresh login window for Login_screen, and the imports stand last because they add
    // 20000 goods or 100000 members per round, which the list and ranking figures would otherwise
    // have to read.
    const std::pair<const char*, Figure> figures[] = {
        {"Open_data", Open_data},
        {"Lookup_data", Lookup_data},
        {"MemberPage_data", MemberPage_data},
        {"ListFirstScreen_data", ListFirstScreen_data},
        {"OrderedRead_data", OrderedRead_data},
        {"QuickSearch_data", QuickSearch_data},
        {"Advanced_data", Advanced_data},
        {"Commit_data", Commit_data},
        {"TopUp_data", TopUp_data},
        {"Ranking_data", Ranking_data},
        {"Comprehensive_data", Comprehensive_data},
        {"CardEnter_screen", CardEnter_screen},
        {"OpenMemberList_screen", OpenMemberList_screen},
        {"QuickSearch_screen", QuickSearch_screen},
        {"Start_screen", Start_screen},
        {"Login_screen", Login_screen},
        {"YearRanking_screen", YearRanking_screen},
        {"MonthFigures_screen", MonthFigures_screen},
        {"ImportGoods_data", ImportGoods_data},
        {"ImportMembers_data", ImportMembers_data},
    };
    for (const auto& [name, fn] : figures) {
        // The quick searches run once for each typed text.
        if (fn == QuickSearch_data || fn == QuickSearch_screen)
            for (int t = 0; t < 3; ++t) paired::add(name, fn)->Arg(t);
        else
            paired::add(name, fn);
    }
    paired::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The raw statements were locals of the figures and are finalized by now. The windows go next,
    // while the module and the application they depend on still exist.
    sqlite3_close_v2(raw);
    shell::destroyWindows();
    common::setMessages(nullptr);
    common::setModalRunner(nullptr);
    return 0;
}
