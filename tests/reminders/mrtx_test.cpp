/*
 * Drives the daily reminder window, and the settings behind it, through the login and the main
 * window. Most tests fill the database, queue handlers for the dialogs they expect and then log
 * in; the window opens if the switch in [提醒项目] is on and something is due. A handler runs while
 * its dialog is open, so checks on the window sit inside it and checks on what the window leaves
 * behind follow the login. The last test works on the main window's settings group instead.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "common/grid.h"
#include "support/screenfixture.h"
#include "reminders/mrtx.h"
#include "support/fakefiles.h"
#include <QFile>
#include <QProcess>
#include "reminders/remindersettings.h"
#include "sms/fsdx.h"
#include <QPlainTextEdit>
#include "shell/login.h"
#include "shell/relogin.h"
#include "shell/mainform.h"

namespace {

class DailyWindow : public support::ScreenTest {
protected:
    // The balance decides whether a low-balance event arises: the limit starts at 50.00, so the 10
    // to 30 used here are reported and 900 is not.
    void member(const QString& card, const QString& name, const QString& phone, double balance) {
        db.exec("insert into [会员信息] ([会员卡号],[会员姓名],[联系电话],[卡内余额]) values (:k,:n,:p,:b)",
                {{"k", card}, {"n", name}, {"p", phone}, {"b", balance}});
    }
    // The dialogs opened by the login have closed again when this returns, so handlers must be
    // queued before the call.
    void logIn() {
        LoginForm->passwordEdit->setText(support::kSuperPassword);
        LoginForm->loginButton->click();
    }
    bool dailySwitch() { return db.scalar("select [每日提醒] from [提醒项目]").toBool(); }

    // The texts of a grid column, every row.
    static QStringList column(common::Grid* g, const QString& name) {
        // fetchAll comes before fetchedCount so that the loop covers the list to its end.
        data::Dataset& ds = g->datasetModel()->dataset();
        ds.fetchAll();
        QStringList out;
        for (int r = 0; r < ds.fetchedCount(); ++r) out << ds.value(r, ds.columnIndex(name)).toString();
        return out;
    }
};

// Login with only low balances due: the window opens on "事件提醒" with the
// box ticked; unticking it and "关闭" switch the daily list off.
TEST_F(DailyWindow, OpensAfterLoginOnTheEventTabAndCloseSavesTheBox) {
    member("1001", "王芳", "13800000001", 30);
    member("1002", "李娜", "", 20);
    member("1003", "赵敏", "13800000001", 20);
    // "短信" hands the active tab's phones to the SMS window's number page,
    // an empty list when no row has one.
    for (const char* numbers : {"13800000001\n13800000001", ""})
        dialogs.on<TfsdxForm>([numbers](TfsdxForm& s) {
            // Two handlers are queued and used in turn, one for each click on 短信. numbers is
            // captured by value because the loop variable is gone when the handler runs.
            EXPECT_EQ(s.tabs->currentIndex(), TfsdxForm::NumberPage);
            EXPECT_EQ(s.numbersEdit->toPlainText(), QString::fromUtf8(numbers));
            s.reject();
        });
    dialogs.on<TmrtxForm>([this](TmrtxForm& f) {
        EXPECT_TRUE(mainForm->isVisible());
        EXPECT_EQ(f.windowTitle(), "每日提醒");
        EXPECT_TRUE(f.showAtStart->isChecked());
        EXPECT_EQ(f.tabs->currentWidget(), f.eventGrid);
        EXPECT_EQ(f.tabs->tabText(0), "到期提醒");
        EXPECT_EQ(f.blink->interval(), 600);
        EXPECT_TRUE(f.blink->isActive());
        EXPECT_EQ(column(f.eventGrid, "会员姓名"), (QStringList{"王芳", "李娜", "赵敏"}));
        EXPECT_EQ(column(f.eventGrid, "提醒方式"), (QStringList{"6:余额提醒", "6:余额提醒", "6:余额提醒"}));
        // 李娜 has no phone and is left out, while the number shared by 王芳 and 赵敏 appears twice:
        // duplicates are not merged.
        EXPECT_EQ(f.phonesOfActiveTab(), (QStringList{"13800000001", "13800000001"}));
        f.smsButton->click();
        f.tabs->setCurrentWidget(f.expiryGrid);
        EXPECT_EQ(f.phonesOfActiveTab(), QStringList());
        f.smsButton->click();
        f.showAtStart->setChecked(false);
        f.closeButton->click();
    });
    logIn();
    EXPECT_EQ(dialogs.opened, (QStringList{"TmrtxForm", "TfsdxForm", "TfsdxForm"}));
    EXPECT_FALSE(dailySwitch());
    // Closing also shuts the list's dataset and stops the blink timer; the form object itself can
    // still be reached through mrtxForm.
    EXPECT_FALSE(db.dm().ADODS_mrtx.isOpen());
    EXPECT_FALSE(mrtxForm->blink->isActive());
    EXPECT_TRUE(msgs.shown.empty());
}

// Only expiry rows today: the window opens on "到期提醒"; closing by the title
// bar does not save the box.
TEST_F(DailyWindow, ExpiryTabFirstAndTheTitleBarSavesNothing) {
    // 900 is above the limit, so no event row arises and the expiry tab is the one to open on.
    member("1001", "王芳", "13800000001", 900);
    db.exec(
        "insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values ('1001','年卡到期','2025-03-07 00:00:00','')");
    dialogs.on<TmrtxForm>([](TmrtxForm& f) {
        EXPECT_EQ(f.tabs->currentWidget(), f.expiryGrid);
        EXPECT_EQ(column(f.expiryGrid, "提醒事件"), QStringList{"年卡到期"});
        EXPECT_EQ(f.phonesOfActiveTab(), QStringList{"13800000001"});
        f.showAtStart->setChecked(false);
        // reject takes the place of the title bar: the unticked box is dropped and the switch
        // keeps its stored value.
        f.reject();
    });
    logIn();
    EXPECT_EQ(dialogs.opened, QStringList{"TmrtxForm"});
    EXPECT_TRUE(dailySwitch());
    EXPECT_FALSE(db.dm().ADOQ_mrdqtx.isOpen());
}

// "导出" writes the active tab's rows under its headings as a workbook.
TEST_F(DailyWindow, ExportWritesTheActiveList) {
    member("1001", "王芳", "13800000001", 30);
    member("1002", "李娜", "", 20);
    db.exec(
        "insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values ('1002','年卡到期','2025-03-07 00:00:00','')");
    support::FakeFiles files;
    // The first answer has no extension and is written as 提醒.xlsx; the second names .csv and gets
    // a comma-separated text file.
    files.answer(db.dir() + "/提醒");
    files.answer(db.dir() + "/到期.csv");
    dialogs.on<TmrtxForm>([](TmrtxForm& f) {
        f.tabs->setCurrentWidget(f.eventGrid);
        f.exportButton->click();
        f.tabs->setCurrentWidget(f.expiryGrid);
        f.exportButton->click();
        f.closeButton->click();
    });
    logIn();
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_TRUE(files.asked[0].path.endsWith("/事件提醒.xlsx"));
    EXPECT_EQ(texts(), (QStringList{"导出完成，共 2 条记录。", "导出完成，共 1 条记录。"}));
    QProcess unzip;
    // A workbook is a zip archive. unzip -p sends the sheet's XML to standard output, so the test
    // needs that program on the machine.
    unzip.start("unzip", {"-p", db.dir() + "/提醒.xlsx", "xl/worksheets/sheet1.xml"});
    unzip.waitForFinished();
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char* text : {"会员卡号", "会员姓名", "联系电话", "提醒方式", "提醒内容", "王芳", "李娜", "13800000001",
                             "6:余额提醒", "余额不足，请续费！"})
        EXPECT_TRUE(xml.contains(QString("<t>") + QString::fromUtf8(text) + "</t>")) << text;
    EXPECT_LT(xml.indexOf("王芳"), xml.indexOf("李娜"));
    QFile csv(db.dir() + "/到期.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // A byte order mark is dropped and the empty part after the last CR LF skipped. The missing
    // phone of 李娜 stays as an empty field between two commas, and the due time is cut to its date.
    const QStringList lines = QString::fromUtf8(csv.readAll()).remove(QChar(0xFEFF)).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{"会员卡号,会员姓名,联系电话,提醒事件,提醒时间", "1002,李娜,,年卡到期,2025-03-07"}));
}

// Nothing due, or the switch off: no window. A shift change never builds it.
TEST_F(DailyWindow, NoWindowWhenNothingIsDueOrTheSwitchIsOff) {
    member("1001", "王芳", "13800000001", 900);
    db.exec("update [提醒项目] set [每日提醒]=0");
    // This reminder is due today, so the switch alone keeps the window away.
    db.exec(
        "insert into [到期提醒] ([会员卡号],[事件名称],[到期时间],[备注]) values ('1001','年卡到期','2025-03-07 00:00:00','')");
    logIn();
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_TRUE(mainForm->isVisible());

    // Switched on with a low balance: a shift change still shows nothing.
    db.exec("update [提醒项目] set [每日提醒]=1");
    member("1002", "李娜", "", 10);
    dialogs.on<TreloginForm>([](TreloginForm& r) {
        r.passwordEdit->setText(support::kSuperPassword);
        r.loginButton->click();
    });
    mainForm->command("换班登录")->trigger();
    EXPECT_EQ(dialogs.opened, QStringList{"TreloginForm"});
    // The empty table shows that the list was not even built, neither at the login with the switch
    // off nor at the shift change.
    EXPECT_EQ(db.count("每日提醒"), 0);
}

// A failing build shows one error; the operator stays logged in.
TEST_F(DailyWindow, AFailedBuildShowsOneErrorAndKeepsTheLogin) {
    member("1001", "王芳", "13800000001", 10);
    // The trigger makes an insert into the daily list fail, and the text given to raise has to
    // reach the message box.
    db.exec("create trigger [拒绝] before insert on [每日提醒] begin select raise(abort, '每日提醒写入失败'); end");
    logIn();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
    EXPECT_TRUE(msgs.last().text.contains("每日提醒写入失败"));
    EXPECT_TRUE(dialogs.opened.isEmpty());
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_FALSE(LoginForm->isVisible());
}

// The settings group shows [提醒项目] from the main window's creation and
// "确定" writes it, the birthday texts with it.
TEST_F(DailyWindow, SettingsGroupLoadsAndSaves) {
    ReminderSettingsGroup& g = *mainForm->reminderSettings;
    EXPECT_EQ(g.title(), "提醒设置：");
    EXPECT_TRUE(g.birthdayBox->isChecked());
    EXPECT_TRUE(g.balanceBox->isChecked());
    EXPECT_TRUE(g.dailyBox->isChecked());
    EXPECT_EQ(g.daysEdit->text(), "3");
    EXPECT_EQ(g.amountEdit->text(), "50.00");
    EXPECT_EQ(g.birthdayBox->text(), "启用生日提前提醒");
    EXPECT_EQ(g.balanceBox->text(), "会员卡余额不足提醒");
    EXPECT_EQ(g.dailyBox->text(), "系统运行时显示每日提醒窗口");
    // A birthday rule carries the number of days in its display text, so saving 0 days has to turn
    // 生日前3天 into 生日前0天.
    db.exec("insert into [事件提醒] ([会员卡号],[提醒方式],[提醒时间]) values ('1001','5:生日提醒','生日前3天')");

    // An empty days box is saved as 0 and then shown as 0.
    g.daysEdit->clear();
    g.balanceBox->setChecked(false);
    g.amountEdit->setText("120.5");
    g.okButton->click();
    EXPECT_EQ(texts(), QStringList{"信息保存成功！"});
    EXPECT_EQ(msgs.last().icon, common::MsgIcon::Warning);
    EXPECT_EQ(g.daysEdit->text(), "0");
    // Comparing the whole table also proves that saving updates the single row and adds none.
    EXPECT_EQ(db.rows("select * from [提醒项目]"),
              (QList<QVariantMap>{
                  {{"每日提醒", 1}, {"生日提醒", 1}, {"生日提醒天数", 0}, {"余额提醒", 0}, {"余额提醒金额", 120.5}}}));
    EXPECT_EQ(db.scalar("select [提醒时间] from [事件提醒]").toString(), "生日前0天");

    // An amount that is no number, or too large, is refused; nothing written.
    const std::pair<const char*, const char*> refused[] = {
        {".", "余额提醒金额不是有效的金额！"},
        {"100000000", "余额提醒金额不能超过99999999.99！"},
        {"12.345", "余额提醒金额最多只能有两位小数！"},
    };
    // 6 is a valid number of days, yet the stored value must stay 0: a refused amount holds back
    // the whole save.
    g.daysEdit->setText("6");
    for (const auto& [typed, message] : refused) {
        msgs.clear();
        g.amountEdit->setText(typed);
        // The button takes the focus first, so that finding it in the amount box afterwards proves
        // that the refusal moved it.
        g.okButton->setFocus();
        g.okButton->click();
        EXPECT_EQ(texts(), QStringList{message});
        EXPECT_EQ(msgs.last().icon, common::MsgIcon::Error);
        EXPECT_EQ(g.window()->focusWidget(), g.amountEdit) << typed;
        EXPECT_EQ(db.scalar("select [生日提醒天数] from [提醒项目]").toInt(), 0);
    }

    // The keyboard drops nothing: a stray key is refused, never cut away.
    g.amountEdit->setText("50");
    g.daysEdit->clear();
    // The box takes three of the four keys, so the point is lost. The letter stays in the text and
    // is caught on saving.
    QTest::keyClicks(g.daysEdit, "1a2.");
    EXPECT_EQ(g.daysEdit->text(), "1a2");  // the box holds three characters
    msgs.clear();
    g.okButton->setFocus();
    g.okButton->click();
    EXPECT_EQ(texts(), QStringList{"生日提前天数不是有效的天数！"});
    EXPECT_EQ(g.window()->focusWidget(), g.daysEdit);
    EXPECT_EQ(db.scalar("select [生日提醒天数] from [提醒项目]").toInt(), 0);
}

}  // namespace
