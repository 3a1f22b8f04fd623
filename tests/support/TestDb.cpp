#include "support/TestDb.h"

#include <QDir>
#include <QFile>

#include "data/Schema.h"

namespace support {

QString TestDb::templatePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("template.cld"));
        data::Schema::createDatabase(p, kDbKey, kSuperPassword);
        return p;
    }();
    return path;
}

TestDb::TestDb() {
    path_ = tmp_.filePath(QStringLiteral("data/mry.cld"));
    QDir().mkpath(tmp_.filePath(QStringLiteral("data")));
    QFile::copy(templatePath(), path_);
    QFile(path_).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    dm_ = std::make_unique<TglossdeskDMForm>();
    dm_->mainADOC.open(path_, kDbKey);
    setDm(dm_.get());
}

TestDb::~TestDb() {
    setDm(nullptr);
    dm_.reset();
}

int TestDb::count(const QString& table, const QString& where, const QVariantMap& params) {
    return scalar(QStringLiteral("select count(*) from [") + table + "]" + (where.isEmpty() ? QString() : " where " + where),
                  params)
        .toInt();
}

QVariant TestDb::scalar(const QString& sql, const QVariantMap& params) { return conn().scalar(sql, params); }

QList<QVariantMap> TestDb::rows(const QString& sql, const QVariantMap& params) {
    data::Dataset q(conn(), QStringLiteral("rows"), sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    QList<QVariantMap> out;
    for (; !q.eof(); q.next()) {
        QVariantMap m;
        for (const QString& c : q.columns()) m[c] = q.field(c);
        out.append(m);
    }
    return out;
}

void TestDb::exec(const QString& sql, const QVariantMap& params) { conn().execute(sql, params); }

std::string TestDb::dumpTable(const QString& table) {
    QString text = table + QLatin1Char('\n');
    for (const QVariantMap& r : rows(QStringLiteral("select * from [") + table + QStringLiteral("] order by rowid")))
        for (auto it = r.begin(); it != r.end(); ++it) text += it.key() + '=' + it.value().toString() + ';';
    return text.toStdString() + "\n";
}

std::string TestDb::dumpAll() {
    std::string out;
    for (const QVariantMap& t : rows(QStringLiteral("select name from sqlite_master where type='table' and "
                                                    "name not like 'sqlite_%' order by name")))
        out += dumpTable(t[QStringLiteral("name")].toString());
    return out;
}

}  // namespace support
