// The program on the PostgreSQL server beside the same program on the
// encrypted file, and beside raw libpq statements doing the same work on
// the same server: lookup by card, the member page's lists, the quick
// search and a 10-line commit, each side alternating round by round with
// the one it is compared with (bench/paired.h).
// Usage: mry_server_bench --shop=<file>, the server of the deployment
// settings (MRY_PG_HOST, ...) holding the same shop (genshop --server);
// scripts/bench.sh server runs it.
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "common/Session.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/GlossdeskDM.h"
#include "data/ServerSql.h"
#include "members/MemberLookup.h"
#include "members/MemberQuery.h"
#include "sales/Checkout.h"
#include "sales/TicketLines.h"
#include "shell/Settings.h"

namespace {

qint64 memberCount = 0;
QString cardAt(qint64 i) { return QString::number(80000001 + (i * 7919) % memberCount); }
constexpr int kScreenful = 40;

// One engine's data module with what the figures need of it.
struct Desk {
    TglossdeskDMForm module;
    qint64 commits = 0;
    qint64 lookups = 0;
    qint64 pages = 0;
    data::Dataset* pageLists[4] = {&module.ADOQ_xfxx, &module.ADOQ_jfhsp, &module.ADOQ_gzd, &module.ADOQ_xfdqtx};
    std::unique_ptr<data::Dataset> list;
    double ticketTotal = 0;
    std::optional<members::ShownMember> buyer;

    void use() { setDm(&module); }
    void prepare() {
        use();
        module.ADOQ_xfdqtx.setParam(QStringLiteral("rq"), QDate::currentDate());
        list = std::make_unique<data::Dataset>(module.mainADOC, QStringLiteral("bench_hyxx"), module.ADODS_hyxx.sql());
        // The ticket of the commits: ten goods, one each, the member of card 3.
        sales::TicketLines::clear();
        data::Dataset g(module.mainADOC, QStringLiteral("goods"),
                        QStringLiteral("select [商品编号] from [商品信息] order by [编号] limit 10"));
        for (g.open(); !g.eof(); g.next()) {
            const QString n = g.field(QStringLiteral("商品编号")).toString();
            const auto goods = sales::Goods::byNumber(n);
            sales::TicketLines::append(n, goods->name, goods->price, 1, 1, sales::LineAmounts::atRate(goods->price, 1, 1));
            ticketTotal += goods->price;
        }
        buyer = members::MemberLookup::find(cardAt(3));
        list->open();
    }

    void roundTrip() { (void)module.mainADOC.scalar(QStringLiteral("select 1")); }
    void lookup() { (void)members::MemberLookup::find(cardAt(lookups++)); }
    // The page's four lists of a member, opened together (one trip to a
    // server) and read whole.
    void memberPage() {
        const QString card = cardAt(pages++);
        for (data::Dataset* ds : pageLists) {
            ds->close();
            ds->setParam(QStringLiteral("hykh"), card);
        }
        data::Dataset::openTogether({std::begin(pageLists), std::end(pageLists)});
        for (data::Dataset* ds : pageLists) ds->fetchAll();
    }
    void search(const QString& typed) {
        list->setFilter(members::MemberQuery::quick(typed));
        const int cols = static_cast<int>(list->columns().size());
        for (int r = 0; r < kScreenful; ++r)
            for (int c = 0; c < cols; ++c) (void)list->value(r, c);
    }
    void commit() {
        sales::NewTicket t;
        t.card = buyer->card;
        t.memberName = buyer->name;
        t.discountMethod = buyer->discountMethod;
        t.level = buyer->level;
        // A day no generated sale uses, one per commit, so no day runs out of numbers.
        t.date = QDate(2090, 1, 1).addDays(commits++);
        t.amount = ticketTotal;
        t.pointsBase = 1;
        t.payment = sales::Payment::single(QStringLiteral("现金"), ticketTotal);
        (void)sales::Checkout::commitNew(t, QStringLiteral("超级用户"), QDateTime::currentDateTime());
    }
};

// ---- the raw side: libpq, each statement prepared once -----------------

PGconn* raw = nullptr;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "mry_server_bench: %s: %s\n", what, PQerrorMessage(raw));
    std::exit(1);
}

struct RawStatement {
    std::string name;
    int params = 0;
    RawStatement(const QByteArray& sql, int nParams) : params(nParams) {
        static int made = 0;
        name = "raw" + std::to_string(++made);
        PGresult* r = PQprepare(raw, name.c_str(), sql.constData(), nParams, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(sql.constData());
        PQclear(r);
    }
    PGresult* run(const std::vector<QByteArray>& values) const {
        std::vector<const char*> v;
        for (const QByteArray& b : values) v.push_back(b.constData());
        return checked(PQexecPrepared(raw, name.c_str(), params, v.data(), nullptr, nullptr, 0));
    }
    static PGresult* checked(PGresult* r) {
        const ExecStatusType st = PQresultStatus(r);
        if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) fail("a raw statement");
        return r;
    }
    // Queued in pipeline mode: its result comes with the others' at the sync.
    void send(const std::vector<QByteArray>& values) const {
        std::vector<const char*> v;
        for (const QByteArray& b : values) v.push_back(b.constData());
        if (!PQsendQueryPrepared(raw, name.c_str(), params, v.data(), nullptr, nullptr, 0)) fail(name.c_str());
    }
    // Runs with the given values and touches every value of up to limit rows,
    // numbers read as numbers, as a reader would.
    int read(const std::vector<QByteArray>& values, int limit = -1) const { return touch(run(values), limit); }
    static int touch(PGresult* r, int limit = -1) {
        const int rows = limit < 0 ? PQntuples(r) : std::min(limit, PQntuples(r));
        const int cols = PQnfields(r);
        long long sink = 0;
        for (int row = 0; row < rows; ++row)
            for (int c = 0; c < cols; ++c) {
                if (PQgetisnull(r, row, c)) continue;
                const char* s = PQgetvalue(r, row, c);
                switch (PQftype(r, c)) {
                case 20:
                case 21:
                case 23: sink += std::strtoll(s, nullptr, 10); break;
                case 700:
                case 701:
                case 1700: sink += std::strtod(s, nullptr) > 0; break;
                default: sink += PQgetlength(r, row, c);
                }
            }
        benchmark::DoNotOptimize(sink);
        PQclear(r);
        return rows;
    }
};

QByteArray bytes(const QString& s) { return s.toUtf8(); }

struct RawSide {
    qint64 lookups = 0, pages = 0, commits = 0;
    std::unique_ptr<RawStatement> one, member;
    std::vector<std::unique_ptr<RawStatement>> page;
    std::vector<QByteArray> pageDate;  // the reminders' day, where a list asks for it
    std::unique_ptr<RawStatement> search;
    int searchParams = 0;
    QStringList goods;
    QString buyer;
    std::unique_ptr<RawStatement> begin, lock, commitNow, lastNumber, settings, discount, lines, items, stock, line, sale,
        commission, update, levels;
    QByteArray discountMethod;

    void prepare(Desk& server) {
        one = std::make_unique<RawStatement>("select 1", 0);
        member = std::make_unique<RawStatement>("select * from \"会员信息\" where \"会员卡号\"=$1", 1);
        // The member page's lists: the statements the server runs for them.
        for (data::Dataset* ds : server.pageLists) {
            const data::server::Translated t = data::server::translate(ds->sql());
            page.push_back(std::make_unique<RawStatement>(t.text, static_cast<int>(t.params.size())));
            pageDate.push_back(t.params.size() > 1
                                   ? QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8()
                                   : QByteArray());
        }
        // The search: the statement the member list runs for a typed text,
        // the same for every text (the text is its values).
        server.search(QStringLiteral("0"));
        const data::server::Translated s = data::server::translate(server.list->statement());
        searchParams = static_cast<int>(s.params.size());
        search = std::make_unique<RawStatement>(s.text, searchParams);
        data::Dataset g(server.module.mainADOC, QStringLiteral("goods"),
                        QStringLiteral("select [商品编号] from [商品信息] order by [编号] limit 10"));
        for (g.open(); !g.eof(); g.next()) goods.append(g.field(QStringLiteral("商品编号")).toString());
        buyer = cardAt(3);
        lastNumber = std::make_unique<RawStatement>(
            "select max(\"消费编号\") from \"会员消费\" where \"消费日期\">=$1 and \"消费日期\"<=$2", 2);
        begin = std::make_unique<RawStatement>("begin", 0);
        lock = std::make_unique<RawStatement>("select pg_advisory_xact_lock(724215)", 0);
        commitNow = std::make_unique<RawStatement>("commit", 0);
        settings = std::make_unique<RawStatement>("select * from \"积分设置\"", 0);
        // The member's discount method (its cash back) and the card levels
        // (an automatic member's upgrade), as the program reads them.
        discount = std::make_unique<RawStatement>("select * from \"优惠方式\" where \"优惠名称\"=$1 order by rowid", 1);
        discountMethod = bytes(server.buyer->discountMethod);
        levels = std::make_unique<RawStatement>("select * from \"储值卡等级\" order by \"编号\" nulls first, rowid", 0);
        // The lines with the keys of their goods rows and their special
        // points, then the goods rows by their keys, in places by eights.
        lines = std::make_unique<RawStatement>(
            "select l.\"编号\",l.\"商品编号\",l.\"商品名称\",l.\"单价\",l.\"打折率\",l.\"数量\",l.\"合计金额\","
            "(select g.\"编号\" from \"商品信息\" g where g.\"商品编号\"=l.\"商品编号\" order by g.\"编号\" limit 1),"
            "(select s.\"编号\" from \"积分商品\" s where s.\"商品编号\"=l.\"商品编号\" order by s.\"编号\" limit 1),"
            "(select s.\"所得积分\" from \"积分商品\" s where s.\"商品编号\"=l.\"商品编号\" order by s.\"编号\" limit 1) "
            "from \"临时消费商品\" l order by l.\"编号\"",
            0);
        QByteArray places;
        for (int i = 1; i <= 16; ++i) places += (i > 1 ? ",$" : "$") + QByteArray::number(i);
        items = std::make_unique<RawStatement>("select * from \"商品信息\" where \"编号\" in (" + places + ")", 16);
        stock = std::make_unique<RawStatement>("update \"商品信息\" set \"数量\"=\"数量\"-1 where \"商品编号\"=$1", 1);
        line = std::make_unique<RawStatement>(
            "insert into \"消费商品\" (\"消费编号\",\"会员卡号\",\"会员姓名\",\"优惠方式\",\"会员卡等级\",\"消费日期\",\"商品编号\","
            "\"商品名称\",\"单价\",\"数量\",\"合计金额\",\"折扣率\",\"折后金额\",\"所得积分\",\"操作员\",\"标记编号\",\"所属类别\") "
            "values ($1,$2,'x','不优惠','普通会员',$3,$4,'x',10,1,10,1,10,0,'超级用户',1,'x')",
            4);
        sale = std::make_unique<RawStatement>(
            "insert into \"会员消费\" (\"消费编号\",\"会员卡号\",\"会员姓名\",\"会员卡等级\",\"消费日期\",\"消费金额\",\"所得积分\","
            "\"操作员\",\"消费备注\",\"付款方式\",\"结帐状态\",\"储值卡\",\"现金\",\"信用卡\",\"消费次数\",\"支付宝\",\"微信\",\"代金券\") "
            "values ($1,$2,'x','普通会员',$3,100,100,'超级用户','','现金','已结帐',0,100,0,0,0,0,0) returning rowid",
            3);
        commission = std::make_unique<RawStatement>(
            "insert into \"员工提成\" (\"员工姓名\",\"提成比例\",\"日期\",\"消费编号\",\"会员卡号\",\"会员姓名\",\"数量\",\"消费金额\","
            "\"提成类别\",\"标记编号\") select \"员工姓名\",\"提成比例\",$1,$2,$3,'x',\"数量\",\"消费金额\",\"提成类别\",\"标记编号\" "
            "from \"临时员工提成\"",
            3);
        update = std::make_unique<RawStatement>(
            "update \"会员信息\" set \"卡内余额\"=\"卡内余额\",\"累计消费\"=\"累计消费\"+100,\"会员积分\"=\"会员积分\"+100 "
            "where \"会员卡号\"=$1",
            1);
    }

    void roundTrip() { one->read({}); }
    void lookup() { member->read({bytes(cardAt(lookups++))}); }
    // The four statements in one pipeline: sent together, one sync, each
    // result read to its end.
    void memberPage() {
        const QByteArray card = bytes(cardAt(pages++));
        if (!PQenterPipelineMode(raw)) fail("pipeline mode");
        for (size_t i = 0; i < page.size(); ++i)
            page[i]->send(pageDate[i].isEmpty() ? std::vector<QByteArray>{card} : std::vector<QByteArray>{card, pageDate[i]});
        if (!PQpipelineSync(raw)) fail("pipeline sync");
        for (size_t i = 0; i < page.size(); ++i) {
            RawStatement::touch(RawStatement::checked(PQgetResult(raw)));
            if (PQgetResult(raw)) fail("one result per statement");
        }
        PGresult* sync = PQgetResult(raw);
        if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC) fail("pipeline sync");
        PQclear(sync);
        if (!PQexitPipelineMode(raw)) fail("pipeline mode");
    }
    // Each of the filter's values is the typed text (the card's and the name's).
    void quickSearch(const QString& typed) {
        search->read(std::vector<QByteArray>(static_cast<size_t>(searchParams), bytes(typed)), kScreenful);
    }
    // Statements queued in pipeline mode and their answers read at one
    // sync, those of reads touched.
    struct Trip {
        struct Sent {
            bool read;
            QByteArray* first;  // where the first value goes, when asked
        };
        std::vector<Sent> sent;
        Trip() {
            if (!PQenterPipelineMode(raw)) fail("pipeline mode");
        }
        void send(const RawStatement& st, const std::vector<QByteArray>& values, bool read = false,
                  QByteArray* first = nullptr) {
            st.send(values);
            sent.push_back({read, first});
        }
        void end() {
            if (!PQpipelineSync(raw)) fail("pipeline sync");
            for (const Sent& s : sent) {
                PGresult* r = RawStatement::checked(PQgetResult(raw));
                if (s.first)
                    *s.first = PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? QByteArray(PQgetvalue(r, 0, 0)) : QByteArray();
                if (s.read)
                    RawStatement::touch(r);
                else
                    PQclear(r);
                if (PQgetResult(raw)) fail("one result per statement");
            }
            PGresult* sync = PQgetResult(raw);
            if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC) fail("pipeline sync");
            PQclear(sync);
            if (!PQexitPipelineMode(raw)) fail("pipeline mode");
        }
    };
    // The commit's statements, in one transaction that locks the member's
    // row, in the trips the program makes: the writes go without waiting
    // and are answered with the next read.
    void commit() {
        const QDate day = QDate(2091, 1, 1).addDays(commits++);
        const QByteArray when = bytes(day.toString(QStringLiteral("yyyy-MM-dd 10:00:00")));
        const QByteArray card = bytes(buyer);
        // The member, the day's last number, the settings and the discount
        // method read together after the lock.
        QByteArray last;
        {
            Trip t;
            t.send(*begin, {});
            t.send(*lock, {});
            t.send(*member, {card}, true);
            t.send(*lastNumber,
                   {bytes(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))),
                    bytes(day.toString(QStringLiteral("yyyy-MM-dd 23:59:59")))},
                   true, &last);
            t.send(*settings, {}, true);
            t.send(*discount, {discountMethod}, true);
            t.end();
        }
        // The day's next number, as the program numbers its sales.
        const QByteArray number = last.isEmpty() ? bytes(day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001"))
                                                 : QByteArray::number(last.toLongLong() + 1);
        {
            PGresult* r = lines->run({});
            std::vector<QByteArray> keys;
            for (int row = 0; row < PQntuples(r); ++row) keys.emplace_back(PQgetvalue(r, row, 7));
            RawStatement::touch(r);
            const QByteArray last = keys.back();
            keys.resize(16, last);
            items->read(keys);
        }
        {
            Trip t;
            for (const QString& g : goods) {
                const QByteArray n = bytes(g);
                t.send(*stock, {n});
                t.send(*line, {number, card, when, n});
            }
            t.send(*sale, {number, card, when});
            t.send(*commission, {when, number, card});
            t.send(*member, {card}, true);
            t.end();
        }
        {
            Trip t;
            t.send(*update, {card});
            t.send(*levels, {}, true);
            t.end();
        }
        // The commit goes once the writes before it are answered.
        commitNow->read({});
    }
};

const char* const kTyped[] = {"李丽", "LILY", "0099"};

struct Row {
    std::string figure;
    paired::Result vsFile, vsRaw;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString shop;
    double seconds = 2.0;
    std::string only;  // the figures whose names hold this text
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--shop=", 7) == 0) shop = QString::fromLocal8Bit(argv[i] + 7);
        if (std::strncmp(argv[i], "--seconds=", 10) == 0) seconds = std::atof(argv[i] + 10);
        if (std::strncmp(argv[i], "--only=", 7) == 0) only = argv[i] + 7;
    }
    if (shop.isEmpty()) {
        std::fprintf(stderr, "usage: mry_server_bench --shop=<file> [--seconds=N] [--only=TEXT]\n");
        return 2;
    }
    common::setCurrentOperator(QStringLiteral("超级用户"));
    Desk file, server;
    file.module.mainADOC.open(shop, shell::Settings::databasePassword());
    server.module.mainADOC.openServer(shell::Settings::serverAddress());
    // The raw statements run on the program's own session: the same server
    // process, the same working tables with the same ten ticket lines.
    raw = server.module.mainADOC.serverHandle();
    memberCount =
        file.module.mainADOC.scalar(QStringLiteral("select count(*) from [会员信息] where [会员卡号]<>'0000'")).toLongLong();
    const qint64 onServer =
        server.module.mainADOC.scalar(QStringLiteral("select count(*) from [会员信息] where [会员卡号]<>'0000'")).toLongLong();
    if (onServer != memberCount) {
        std::fprintf(stderr, "mry_server_bench: the server holds %lld members, the file %lld: not the same shop\n",
                     static_cast<long long>(onServer), static_cast<long long>(memberCount));
        return 1;
    }
    file.prepare();
    server.prepare();
    RawSide rawSide;
    rawSide.prepare(server);

    paired::Rounds rounds;
    rounds.seconds = seconds;
    paired::Rounds commits = rounds;
    commits.least = 15;
    std::vector<Row> rows;
    // A round does the work `batch` times, so a round of a short figure
    // outlasts the machine's moments of load; the figures are per time.
    auto figure = [&](const std::string& name, int batch, const std::function<void(Desk&)>& work,
                      const std::function<void()>& rawWork, const paired::Rounds& r) {
        if (name.find(only) == std::string::npos) return;
        auto times = [batch](const std::function<void()>& f) {
            return [batch, f] {
                for (int i = 0; i < batch; ++i) f();
            };
        };
        paired::Figure vsFile{.program = times([&] { work(server); }),
                              .raw = times([&] { work(file); }),
                              .beforeProgram = [&] { server.use(); },
                              .beforeRaw = [&] { file.use(); }};
        paired::Figure vsRaw{
            .program = times([&] { work(server); }), .raw = times(rawWork), .beforeProgram = [&] { server.use(); }};
        Row row{name, paired::measure(vsFile, r), paired::measure(vsRaw, r)};
        for (paired::Result* res : {&row.vsFile, &row.vsRaw}) {
            res->programMs /= batch;
            res->rawMs /= batch;
        }
        std::fprintf(stderr, "%s done\n", name.c_str());
        rows.push_back(row);
    };
    // The floor of every figure: one statement that reads nothing, there and back.
    figure(
        "one round trip", 50, [](Desk& d) { d.roundTrip(); }, [&] { rawSide.roundTrip(); }, rounds);
    figure(
        "lookup by card", 50, [](Desk& d) { d.lookup(); }, [&] { rawSide.lookup(); }, rounds);
    figure(
        "member page's lists", 20, [](Desk& d) { d.memberPage(); }, [&] { rawSide.memberPage(); }, rounds);
    for (const char* typed : kTyped) {
        const QString t = QString::fromUtf8(typed);
        figure(
            std::string("quick search \"") + typed + "\"", 2, [t](Desk& d) { d.search(t); },
            [&, t] { rawSide.quickSearch(t); }, rounds);
    }
    figure(
        "10-line commit", 5, [](Desk& d) { d.commit(); }, [&] { rawSide.commit(); }, commits);

    std::printf("\n%-24s %9s %9s %9s %12s %11s %12s %11s\n", "figure", "file ms", "server ms", "raw ms", "server/file",
                "q1-q3", "server/raw", "q1-q3");
    for (const Row& r : rows)
        std::printf("%-24s %9.3f %9.3f %9.3f %12.2f %5.2f-%5.2f %12.2f %5.2f-%5.2f\n", r.figure.c_str(), r.vsFile.rawMs,
                    r.vsRaw.programMs, r.vsRaw.rawMs, r.vsFile.ratio, r.vsFile.ratioQ1, r.vsFile.ratioQ3, r.vsRaw.ratio,
                    r.vsRaw.ratioQ1, r.vsRaw.ratioQ3);
    std::fflush(stdout);
    setDm(nullptr);
    return 0;
}
