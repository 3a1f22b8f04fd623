#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/GlossdeskDM.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "shell/Startup.h"
#include "support/Fakes.h"
#include "support/TestDb.h"

namespace {

QStringList entries(const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

// Start-up failures: one error box with the engine's text, no connection,
// and nothing written or created.
TEST(Startup, FailuresShowTheEngineTextAndCreateNothing) {
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.cld"));
    {
        QFile f(garbage);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(4096, 'x'));
    }
    const QString empty = dir.filePath(QStringLiteral("empty.cld"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString good = dir.filePath(QStringLiteral("mry.cld"));
    QFile::copy(support::TestDb::templatePath(), good);
    const struct {
        QString path;
        QString key;
        QString text;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing.cld")), support::kDbKey, QStringLiteral("unable to open database file")},
        {good, QStringLiteral("wrong-key"), QStringLiteral("file is encrypted or is not a database")},
        {garbage, support::kDbKey, QStringLiteral("file is encrypted or is not a database")},
        {empty, support::kDbKey, QStringLiteral("file is encrypted or is not a database")},
    };
    for (const auto& c : cases) {
        const QStringList before = entries(dir.path());
        const QByteArray content = QFile::exists(c.path) ? [&] {
            QFile f(c.path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }() : QByteArray();
        support::FakeMessages msgs;
        TglossdeskDMForm dm;
        EXPECT_EQ(shell::openDatabase(dm, c.path, c.key), nullptr);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("提示信息"));
        EXPECT_EQ(msgs.shown[0].text, c.text);
        EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
        EXPECT_FALSE(dm.mainADOC.isOpen());
        EXPECT_EQ(entries(dir.path()), before);
        if (QFile::exists(c.path)) {
            QFile f(c.path);
            f.open(QIODevice::ReadOnly);
            EXPECT_EQ(f.readAll(), content);
        }
    }
}

// A second instance on the same database is refused and changes nothing.
TEST(Startup, SecondInstanceIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mry.cld"));
    QFile::copy(support::TestDb::templatePath(), path);
    support::FakeMessages msgs;
    TglossdeskDMForm first;
    auto lock = shell::openDatabase(first, path, support::kDbKey);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(first.mainADOC.isOpen());
    EXPECT_TRUE(msgs.shown.empty());

    TglossdeskDMForm second;
    EXPECT_EQ(shell::openDatabase(second, path, support::kDbKey), nullptr);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("本系统已经在运行，不能同时运行两个！"));
    EXPECT_EQ(msgs.shown[0].icon, common::MsgIcon::Error);
    EXPECT_FALSE(second.mainADOC.isOpen());

    // Once the first instance has ended, the program starts again.
    first.mainADOC.close();
    lock.reset();
    EXPECT_NE(shell::openDatabase(second, path, support::kDbKey), nullptr);
}

TEST(IniFile, NamedAfterTheProgramAndNeverCreatedByReading) {
    EXPECT_EQ(shell::Settings::iniPathFor(QStringLiteral("/opt/shop/Shop")), QStringLiteral("/opt/shop/Shop.INI"));
    EXPECT_EQ(shell::Settings::iniPathFor(QStringLiteral("/opt/shop/Shop.exe")), QStringLiteral("/opt/shop/Shop.INI"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Shop.INI"));
    shell::IniFile ini(path);
    EXPECT_EQ(ini.input(), QString());
    EXPECT_EQ(ini.sign(), QStringLiteral("禾朗软件"));
    EXPECT_TRUE(ini.url().endsWith(QStringLiteral("/smsgbk.aspx")));
    EXPECT_FALSE(QFile::exists(path));

    ini.setSign(QStringLiteral("  美丽人生  "));
    ini.setInput(QStringLiteral(" 搜狗拼音输入法 "));
    EXPECT_EQ(shell::IniFile(path).sign(), QStringLiteral("美丽人生"));
    EXPECT_EQ(shell::IniFile(path).input(), QStringLiteral("搜狗拼音输入法"));
    EXPECT_TRUE(shell::IniFile(path).url().endsWith(QStringLiteral("/smsgbk.aspx")));
}

}  // namespace
