// The installation as a desktop application: the build's own install rules,
// run into a temporary prefix, and the installed program started from there.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

namespace {

struct Ran {
    int code = -1;
    QString out;
    QString err;
};

Ran run(const QString& program, const QStringList& args,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    Ran r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not run: ") + program;
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A prefix with the build installed into it, readable by every user.
struct Installed {
    QTemporaryDir tmp;
    QString prefix;
    Ran install;

    Installed() : prefix(tmp.path() + QStringLiteral("/安装 目录")) {
        QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
        install = run(QStringLiteral(MRY_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(MRY_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    }
    QString path(const QString& rel) const { return prefix + QLatin1Char('/') + rel; }
};

QStringList entries(const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name); }

// The installed program as an ordinary user: root may write a read-only
// directory, so the tests, when run as root, drop to "nobody".
QStringList asUser(const QString& program, QStringList args = {}) {
    if (geteuid() != 0) return QStringList{program} + args;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), program} +
           args;
}

// Starts the installed program offscreen with its places logged, waits until
// it logged them (and, when given, until `file` exists), then ends it.
QString placesOfProgram(const QStringList& command, const QProcessEnvironment& env, const QString& file = {}) {
    QProcess p;
    QProcessEnvironment e = env;
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("mry.places.info=true"));
    e.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
    p.setProcessEnvironment(e);
    p.start(command.first(), command.mid(1));
    QString err;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(200);
        err += QString::fromUtf8(p.readAllStandardError());
        if (err.contains(QStringLiteral("mry.places: templates")) && (file.isEmpty() || QFileInfo::exists(file))) break;
    }
    p.kill();
    p.waitForFinished();
    return err + QString::fromUtf8(p.readAllStandardError());
}

}  // namespace

TEST(Install, PutsTheProgramItsFilesAndAMenuEntryInTheirPlaces) {
    Installed i;
    ASSERT_EQ(i.install.code, 0) << i.install.out.toStdString() << i.install.err.toStdString();

    EXPECT_EQ(entries(i.path("bin")), (QStringList{"mkdb", "mry"}));
    for (const char* program : {"bin/mry", "bin/mkdb"}) EXPECT_TRUE(QFileInfo(i.path(program)).isExecutable()) << program;
    EXPECT_EQ(entries(i.path("share/mry")), (QStringList{"readme.htm", "translations", "模板文件"}));
    QFile manual(i.path("share/mry/readme.htm"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(manual.readAll()).contains("禾朗美容院管理系统 操作手册"));
    EXPECT_EQ(entries(i.path("share/mry/模板文件")), entries(QStringLiteral(MRY_SOURCE_ROOT "/resources/模板文件")));
    EXPECT_FALSE(entries(i.path("share/mry/模板文件")).isEmpty());
    EXPECT_EQ(entries(i.path("share/mry/translations")), QStringList{"qtbase_zh_CN.qm"});
    EXPECT_TRUE(QFileInfo::exists(i.path("share/icons/hicolor/scalable/apps/mry.svg")));
    EXPECT_TRUE(QFileInfo::exists(i.path("share/icons/hicolor/128x128/apps/mry.png")));
    // The shop's files are not part of the installation.
    EXPECT_FALSE(QFileInfo::exists(i.path("bin/data")));

    const QString entry = i.path("share/applications/mry.desktop");
    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains("Name=Helang Beauty Salon Manager"));
    EXPECT_TRUE(lines.contains("Name[zh_CN]=禾朗美容院管理系统"));
    EXPECT_TRUE(lines.contains("Icon=mry"));
    // The path has a blank, so it is quoted.
    EXPECT_TRUE(lines.contains("Exec=\"" + i.path("bin/mry") + "\"")) << lines.join('\n').toStdString();
    const Ran valid = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(valid.code, 0) << valid.out.toStdString();
    EXPECT_EQ(QString(valid.out + valid.err).toStdString(), "");
}

// Installed where its user may not write, the program keeps the shop's files
// in the user's data directory, and mkdb beside it creates the database
// there; both find the manual and the templates in the share directory.
TEST(Install, InstalledProgramUsesTheUserDataDirectoryWhenItsOwnIsReadOnly) {
    Installed i;
    ASSERT_EQ(i.install.code, 0) << i.install.err.toStdString();
    QTemporaryDir home;
    QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const QString userData = home.path() + QStringLiteral("/share/mry");
    const QString database = userData + QStringLiteral("/data/mry.cld");

    // Writable: the program directory is the data directory, as a build is.
    const QString beside = placesOfProgram(QStringList{i.path("bin/mry")}, env);
    EXPECT_TRUE(beside.contains("mry.places: data " + i.path("bin") + "\n")) << beside.toStdString();

    ASSERT_TRUE(QFile::setPermissions(i.path("bin"), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                         QFileDevice::ExeGroup));
    const QStringList mkdb = asUser(i.path("bin/mkdb"));
    const Ran made = run(mkdb.first(), mkdb.mid(1), env);
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    EXPECT_EQ(made.out, "mkdb: created " + database + "\n");
    ASSERT_TRUE(QFileInfo::exists(database));

    const QString log = placesOfProgram(asUser(i.path("bin/mry")), env, database + ".lock");
    EXPECT_TRUE(log.contains("mry.places: data " + userData + "\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("mry.places: manual " + i.path("share/mry/readme.htm") + "\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("mry.places: templates " + i.path("share/mry/模板文件") + "\n")) << log.toStdString();
    // It opened the database there: the lock of a running instance stood beside it.
    EXPECT_TRUE(QFileInfo::exists(database + ".lock"));
    EXPECT_EQ(entries(i.path("bin")), (QStringList{"mkdb", "mry"}));
    QFile::setPermissions(i.path("bin"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
