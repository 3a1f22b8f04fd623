#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/DocumentHandler.h"
#include "common/Places.h"

namespace {
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

// A build keeps the manual beside the program; an installed program finds it
// in <prefix>/share/mry; with neither the place beside the program is named.
TEST(Places, ShippedFilesBesideTheProgramElseInTheShareDirectory) {
    QTemporaryDir prefix;
    const QString bin = prefix.path() + "/bin";
    QDir().mkpath(bin);
    EXPECT_EQ(common::places::shareDir(bin), prefix.path() + "/share/mry");
    EXPECT_EQ(common::places::installedFile("readme.htm", bin), bin + "/readme.htm");
    touch(prefix.path() + "/share/mry/readme.htm");
    EXPECT_EQ(common::places::installedFile("readme.htm", bin), prefix.path() + "/share/mry/readme.htm");
    touch(bin + "/readme.htm");
    EXPECT_EQ(common::places::installedFile("readme.htm", bin), bin + "/readme.htm");
    // A writable program directory keeps the shop's files, as a build does.
    EXPECT_EQ(common::places::dataDir(bin), bin);
}

// What the registry of default programs answers decides; a desktop without
// the registry leaves it to the opener.
TEST(DocumentHandler, AsksTheRegistryOfDefaultPrograms) {
    QTemporaryDir dir;
    const QString doc = dir.path() + "/readme.htm";
    touch(doc);
    const struct {
        const char* script;
        bool expected;
    } cases[] = {
        {"#!/bin/sh\n[ \"$*\" = \"query default text/html\" ] && echo firefox-esr.desktop\n", true},
        {"#!/bin/sh\necho\n", false},
        {"#!/bin/sh\nexit 3\n", false},
    };
    for (const auto& c : cases) {
        const QString tool = dir.path() + "/xdg-mime";
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.script);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_EQ(common::hasDocumentHandler(doc, tool), c.expected) << c.script;
    }
    EXPECT_TRUE(common::hasDocumentHandler(doc, dir.path() + "/no-such-tool"));
}
