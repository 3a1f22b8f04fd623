// The layers of src/: includes go one way, data < common < subsystem folders
// < shell; a rules file (upper-case name, built into mry_rules) includes no
// widget header, neither Qt's nor a screen file's; a screen file (lower-case
// name) holds no SQL text.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Any folder not named here counts as a subsystem, so a new one needs no entry. Subsystems share
// layer 2 and may include one another; the empty name of a file directly under src/ also gives 2.
int layerOf(const QString& folder) {
    if (folder == QLatin1String("data")) return 0;
    if (folder == QLatin1String("common")) return 1;
    if (folder == QLatin1String("shell")) return 3;
    return 2;
}

// The class headers of Qt's widget modules (QtWidgets, QtPrintSupport,
// QtCharts), listed from the include folders the build found.
QSet<QString> widgetHeaders() {
    QSet<QString> names;
    // The build passes the folders as one string separated by "|"; empty pieces are dropped.
    for (const QString& dir : QStringLiteral(MRY_WIDGET_HEADER_DIRS).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString module = QDir(dir).dirName();
        // A widget header can be included in three ways, and each is entered: <QtWidgets>,
        // <QLineEdit> and <QtWidgets/QLineEdit>.
        names.insert(module);
        for (const QString& f : QDir(dir).entryList(QDir::Files)) {
            names.insert(f);
            names.insert(module + QLatin1Char('/') + f);
        }
    }
    return names;
}

// The first letter of the bare file name decides: "Money.cpp" is a rules file, "grid.cpp" a screen
// file. The empty check keeps at(0) within range.
bool isRulesFile(const QString& fileName) { return !fileName.isEmpty() && fileName.at(0).isUpper(); }

// One line per fault, as "src/<file>: <what>".
QStringList layeringFaults(const QString& srcRoot, const QSet<QString>& widgets) {
    // Capture 1 is the opening delimiter, capture 2 the path. The multiline option lets ^ match at
    // the start of each line; without it only an include at the very start of a file would be
    // found. An include behind "//" does not match, because only blanks may precede the "#".
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
                                            QRegularExpression::MultilineOption);
    QStringList faults;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = root.relativeFilePath(path);
        // "sales/Checkout.h" gives "sales"; a file directly under the root has no folder.
        const QString folder = rel.contains(QLatin1Char('/')) ? rel.section(QLatin1Char('/'), 0, 0) : QString();
        const bool rules = isRulesFile(it.fileName());
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            // Reported as a fault, because a file skipped in silence would look like one that
            // keeps the rules.
            faults << QStringLiteral("src/%1: cannot be read").arg(rel);
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        // The statement has to begin right after a quotation mark, blanks aside, so the word
        // "select" in a comment or in the middle of a text does not count. "update" must also be
        // followed by a bracketed table name.
        static const QRegularExpression sql(QStringLiteral(R"("\s*(select\s|insert\s+into|update\s+\[|delete\s+from))"),
                                            QRegularExpression::CaseInsensitiveOption);
        // Asked once per file, so several statements in one file still give a single fault.
        if (!rules && sql.match(text).hasMatch()) faults << QStringLiteral("src/%1: screen file holds SQL text").arg(rel);
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString target = match.captured(2).trimmed();
            // Headers in angle brackets belong to no layer of src/, so the only question is
            // whether a rules file includes a widget header.
            if (match.captured(1) == QLatin1String("<")) {
                if (rules && widgets.contains(target))
                    faults << QStringLiteral("src/%1: rules file includes the widget header <%2>").arg(rel, target);
                continue;
            }
            // A path without a folder means a neighbour: "MemberEditor.h" included from members/
            // is ranked as members.
            const QString targetFolder = target.contains(QLatin1Char('/')) ? target.section(QLatin1Char('/'), 0, 0) : folder;
            // Only a strictly higher layer is a fault: sales may include members (2 and 2), data
            // may not include common (1 over 0).
            if (layerOf(targetFolder) > layerOf(folder))
                faults << QStringLiteral("src/%1: includes \"%2\" from a higher layer").arg(rel, target);
            // Judged by the last part of the path, "grid.h" for "common/grid.h". This check is
            // separate from the one above, so a rules file in data/ including that header gets two
            // faults.
            if (rules && !isRulesFile(target.section(QLatin1Char('/'), -1)))
                faults << QStringLiteral("src/%1: rules file includes the screen header \"%2\"").arg(rel, target);
        }
    }
    // The directory iterator promises no order; sorting makes the list the same on every run.
    faults.sort();
    return faults;
}

// The folder is created first, since opening a file for writing does not create it. The assertion
// leaves only this helper: the test is marked as failed but goes on. The file is closed on return,
// so its text is on disk before the scan reads it.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

TEST(SourceLayout, SourcesKeepTheirLayers) {
    const QSet<QString> widgets = widgetHeaders();
    // An empty header list or a wrong source folder would produce no faults and let the test pass
    // without checking anything. These three assertions make sure that the widget headers, the
    // printing headers and the real source tree were found.
    ASSERT_TRUE(widgets.contains(QStringLiteral("QWidget")));
    ASSERT_TRUE(widgets.contains(QStringLiteral("QPrinter")));
    ASSERT_TRUE(QFile::exists(QStringLiteral(MRY_SOURCE_DIR "/shell/main.cpp")));
    const QStringList faults = layeringFaults(QStringLiteral(MRY_SOURCE_DIR), widgets);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(SourceLayout, EachKindOfFaultIsFound) {
    struct Case {
        const char* file;
        const char* text;
        const char* fault;  // nullptr: the file is sound
    };
    // The last four cases are sound and mark the limits of the rules: SQL in a rules file, a
    // screen file using widgets and another subsystem, shell including lower layers, and a
    // neighbour included without its folder.
    const Case cases[] = {
        {"members/hyxx.cpp", "#include \"shell/mainform.h\"\n",
         "src/members/hyxx.cpp: includes \"shell/mainform.h\" from a higher layer"},
        {"common/grid.cpp", "  #  include \"sales/formkeys.h\"\n",
         "src/common/grid.cpp: includes \"sales/formkeys.h\" from a higher layer"},
        {"data/Money.cpp", "#include \"common/Clock.h\"\n",
         "src/data/Money.cpp: includes \"common/Clock.h\" from a higher layer"},
        {"sales/Checkout.cpp", "#include <QDialog>\n",
         "src/sales/Checkout.cpp: rules file includes the widget header <QDialog>"},
        {"sales/Checkout.h", "#include <QtWidgets/QLineEdit>\n",
         "src/sales/Checkout.h: rules file includes the widget header <QtWidgets/QLineEdit>"},
        {"sales/Settlement.h", "#include \"common/grid.h\"\n",
         "src/sales/Settlement.h: rules file includes the screen header \"common/grid.h\""},
        {"sales/xgdj.cpp", "auto q = QStringLiteral(\"select * from [临时消费商品]\");\n",
         "src/sales/xgdj.cpp: screen file holds SQL text"},
        {"goods/goodstree.cpp", "f(QStringLiteral(\" Delete From [商品信息]\"));\n",
         "src/goods/goodstree.cpp: screen file holds SQL text"},
        {"sales/Checkout.cpp", "c.execute(QStringLiteral(\"update [会员信息] set [备注信息]=:bz\"));\n", nullptr},
        {"sales/zjhyxf.cpp", "#include <QDialog>\n#include \"members/memberpage.h\"\n#include \"common/grid.h\"\n", nullptr},
        {"shell/mainform.cpp", "#include \"sales/zjhyxf.h\"\n#include \"data/Money.h\"\n", nullptr},
        {"members/MemberEditor.cpp", "#include <QString>\n#include \"sms/SmsLogin.h\"\n#include \"MemberEditor.h\"\n",
         nullptr},
    };
    const QSet<QString> widgets = widgetHeaders();
    for (const Case& c : cases) {
        // Each case gets its own folder in the role of src/, so one case's file cannot add faults
        // to the next.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        write(dir.path() + QLatin1Char('/') + QString::fromUtf8(c.file), c.text);
        const QStringList expected = c.fault ? QStringList{QString::fromUtf8(c.fault)} : QStringList{};
        // The whole list is compared, so a fault beyond the expected one fails the case too.
        EXPECT_EQ(layeringFaults(dir.path(), widgets), expected) << c.file;
    }
}
