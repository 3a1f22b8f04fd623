#include <gtest/gtest.h>

#include "shell/InputMethods.h"
#include "support/FakeInputMethods.h"

namespace {

// What a field with a name asks of the framework when it takes and when it
// loses the focus.
TEST(InputMethodSwitch, SwitchesOnlyForANamedInstalledOrUnknownMethod) {
    const struct {
        const char* name;
        bool withFramework;
        QStringList onFocusIn;
        QStringList onFocusOut;
    } cases[] = {
        {"拼音", true, {"pinyin"}, {"keyboard-us"}},
        {" 五笔字型 ", true, {"wbx"}, {"keyboard-us"}},
        {"PINYIN", true, {"pinyin"}, {"keyboard-us"}},  // letter case is ignored
        // not installed here (the installation moved): the default layout
        {"搜狗拼音输入法", true, {"keyboard-us"}, {"keyboard-us"}},
        {"", true, {}, {}},                         // an empty name switches nothing
        {"keyboard - english (us)", true, {}, {}},  // nor does the default's
        {"拼音", false, {}, {}},                    // nor anything without a framework
    };
    for (const auto& c : cases) {
        support::FakeInputMethods methods;
        if (!c.withFramework) methods.list.clear();
        shell::InputMethodSwitch change(methods);
        change.focusIn(QString::fromUtf8(c.name));
        EXPECT_EQ(methods.activated, c.onFocusIn) << c.name;
        methods.activated.clear();
        change.focusOut(QString::fromUtf8(c.name));
        EXPECT_EQ(methods.activated, c.onFocusOut) << c.name;
    }
}

TEST(InputMethods, NoneUntilOneIsInstalled) {
    EXPECT_TRUE(shell::inputMethods().installed().isEmpty());
    {
        support::FakeInputMethods methods;
        EXPECT_EQ(shell::inputMethods().installed().size(), 3);
    }
    EXPECT_TRUE(shell::inputMethods().installed().isEmpty());
    shell::inputMethods().activate(QStringLiteral("pinyin"));  // and asking it is harmless
    EXPECT_EQ(shell::inputMethods().current(), QString());
}

// What IBus prints: the engines by language, and the configured ones.
TEST(InputMethods, ReadsIbusEnginesAndItsConfiguredList) {
    const QString engines = QStringLiteral(
        "language: 汉语\n"
        "  libpinyin - 智能拼音\n"
        "  table:wubi-jidian86 - 五笔86\n"
        "language: 英语\n"
        "  xkb:us::eng - 英语（美国）\n");
    EXPECT_EQ(shell::ibus::parseEngines(engines),
              (QList<shell::InputMethod>{{QStringLiteral("智能拼音"), QStringLiteral("libpinyin")},
                                         {QStringLiteral("五笔86"), QStringLiteral("table:wubi-jidian86")},
                                         {QStringLiteral("英语（美国）"), QStringLiteral("xkb:us::eng")}}));
    const QString config = QStringLiteral(
        "SCHEMA: org.freedesktop.ibus.general\n"
        "  preload-engines: ['xkb:us::eng', 'libpinyin']\n"
        "hotkey: ['<Super>space']\n");
    EXPECT_EQ(shell::ibus::parsePreloadEngines(config), (QStringList{"xkb:us::eng", "libpinyin"}));
    EXPECT_EQ(shell::ibus::parsePreloadEngines(QStringLiteral("hotkey: ['<Super>space']\n")), QStringList());
    // Never configured: IBus prints an empty typed array.
    EXPECT_EQ(shell::ibus::parsePreloadEngines(QStringLiteral("  preload-engines: @as []\n")), QStringList());
}

}  // namespace
