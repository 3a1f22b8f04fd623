#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "common/Session.h"
#include "members/hyxx.h"
#include "shell/IniFile.h"
#include "shell/inputmethodfields.h"
#include "shell/mainform.h"
#include "shell/srf.h"
#include "support/FakeInputMethods.h"
#include "support/screenfixture.h"

namespace {

// Every window over a fresh database, with a framework that offers the
// English keyboard, Pinyin and Wubi from before the windows exist (the
// pick-list is filled when they are created).
class InputMethodScreens : public support::ScreenTest {
protected:
    support::FakeInputMethods methods;
    QTemporaryDir dir;
    QString ini() const { return dir.filePath(QStringLiteral("mry.INI")); }
};

// The text field beside a caption in a window.
QWidget* field(QWidget* window, const QString& caption) {
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->text() == caption && l->buddy() && !qobject_cast<QLabel*>(l->buddy())) return l->buddy();
    ADD_FAILURE() << caption.toStdString();
    return nullptr;
}

QLabel* labelOf(QWidget* window, const QString& text) {
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}

TEST_F(InputMethodScreens, TheWindowListsTheInstalledMethodsAndStoresTheChoiceForTheNextStart) {
    shell::applyInputMethod(QString());  // as started with no choice
    TsrfForm w(ini());
    EXPECT_EQ(w.windowTitle(), "设置输入法");
    EXPECT_EQ(w.layout()->sizeConstraint(), QLayout::SetFixedSize);
    QLabel* caption = labelOf(&w, "请选择输入法：");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->buddy(), w.methodBox);
    EXPECT_EQ(w.methodBox->accessibleName(), "请选择输入法：");
    EXPECT_FALSE(w.methodBox->isEditable());
    QStringList items;
    for (int i = 0; i < w.methodBox->count(); ++i) items.append(w.methodBox->itemText(i));
    EXPECT_EQ(items, (QStringList{"Keyboard - English (US)", "拼音", "五笔字型"}));
    EXPECT_EQ(w.methodBox->currentIndex(), -1);  // nothing chosen at first
    EXPECT_EQ(w.note->text(), "注：软件重启后输入法设置生效！");
    w.note->ensurePolished();
    EXPECT_EQ(w.note->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(w.okButton->text(), "确定");
    EXPECT_TRUE(w.okButton->isDefault());
    EXPECT_EQ(w.cancelButton->text(), "取消");

    // "取消" and Esc close without writing.
    w.show();
    w.methodBox->setCurrentIndex(1);
    w.cancelButton->click();
    EXPECT_FALSE(w.isVisible());
    w.show();
    QTest::keyClick(w.methodBox, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(QFile::exists(ini()));

    // Enter presses "确定": the choice is written for the next start; the
    // running program changes nothing and says nothing.
    w.show();
    w.methodBox->setCurrentIndex(1);
    QTest::keyClick(w.methodBox, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(shell::IniFile(ini()).input(), "拼音");
    EXPECT_TRUE(msgs.shown.empty());
    ASSERT_FALSE(shell::inputMethodFields().isEmpty());
    for (QWidget* f : shell::inputMethodFields()) EXPECT_EQ(shell::inputMethodOf(f), QString());
    EXPECT_TRUE(methods.activated.isEmpty());

    // Nothing chosen: an empty value is written.
    w.methodBox->setCurrentIndex(-1);
    w.okButton->click();
    EXPECT_TRUE(QSettings(ini(), QSettings::IniFormat).contains("qovex/Input"));
    EXPECT_EQ(shell::IniFile(ini()).input(), QString());
}

// The menu entry opens it for any operator, without a permission check,
// and a second opening shows the choice of the first.
TEST_F(InputMethodScreens, TheMenuEntryOpensTheWindowWhichKeepsItsChoice) {
    db.exec("insert into [操作人员] values ('王丽','x')");
    common::setCurrentOperator("王丽");  // no right at all
    dialogs.on<TsrfForm>([](TsrfForm& d) {
        EXPECT_EQ(d.methodBox->currentIndex(), -1);
        d.methodBox->setCurrentIndex(2);
        d.cancelButton->click();
    });
    dialogs.on<TsrfForm>([](TsrfForm& d) {
        EXPECT_EQ(d.methodBox->currentText(), "五笔字型");
        d.cancelButton->click();
    });
    QAction* entry = mainForm->command("设置输入法");
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    entry->trigger();
    EXPECT_EQ(dialogs.opened, (QStringList{"TsrfForm", "TsrfForm"}));
    EXPECT_TRUE(msgs.shown.empty());
}

// Exactly the listed fields of every window follow the stored name.
TEST_F(InputMethodScreens, TheStoredNameGoesToExactlyTheListedFields) {
    shell::applyInputMethod(QStringLiteral(" 拼音 "));
    std::map<std::string, int> byWindow;
    for (QWidget* f : shell::inputMethodFields()) {
        EXPECT_EQ(shell::inputMethodOf(f), "拼音");
        QString where = QString::fromLatin1(f->window()->metaObject()->className());
        for (QObject* p = f->parent(); p && where == "TmainForm"; p = p->parent())
            if (QString(p->metaObject()->className()).endsWith("Page")) where += "/" + QString(p->metaObject()->className());
        ++byWindow[where.toStdString()];
    }
    const std::map<std::string, int> expected{{"TmainForm/MemberPage", 3},
                                              {"TmainForm/MemberListPage", 1},
                                              {"TmainForm/MemberTreePage", 1},
                                              {"TmainForm/ReminderPage", 1},
                                              {"TmainForm/GoodsPage", 1},
                                              {"ThyxxForm", 14},
                                              {"TgjcxForm", 10},
                                              {"TczkdjForm", 2},
                                              {"TyhfsForm", 2},
                                              {"TzjhyxfForm", 2},
                                              {"TxzxfspForm", 1},
                                              {"TgzdForm", 4},
                                              {"ThythForm", 2},
                                              {"TxfcsForm", 1},
                                              {"TdhspForm", 2},
                                              {"TsplbForm", 2},
                                              {"TspszForm", 4},
                                              {"TspjthForm", 1},
                                              {"TygszForm", 5},
                                              {"TdqtxszForm", 1},
                                              {"TtxnrForm", 3},
                                              {"TfsdxForm", 6},
                                              {"ThyxftjForm", 5},
                                              {"TkcsptjForm", 2},
                                              {"TspxftjForm", 2},
                                              {"TgzrysingleForm", 1},
                                              {"TuserinfoForm", 5}};
    EXPECT_EQ(byWindow, expected);
    // A field the list leaves out keeps no name.
    for (const char* other : {"介 绍 人：", "出生日期：", "储值金额："})
        EXPECT_EQ(shell::inputMethodOf(field(hyxxForm, QString::fromUtf8(other))), QString()) << other;
}

// Focus into a listed field switches to the chosen method, leaving it
// back to the default layout; a field the list leaves out switches nothing.
TEST_F(InputMethodScreens, AListedFieldSwitchesOnFocusAndBackWhenLeft) {
    shell::applyInputMethod(QStringLiteral("拼音"));
    hyxxForm->show();
    hyxxForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(hyxxForm));
    QWidget* name = field(hyxxForm, "会员姓名：");
    QWidget* phone = field(hyxxForm, "会员积分：");
    QWidget* referrer = field(hyxxForm, "介 绍 人：");
    referrer->setFocus();
    methods.activated.clear();
    name->setFocus();
    EXPECT_EQ(methods.activated, QStringList{"pinyin"});
    phone->setFocus();  // listed too: back to the layout, then on again
    EXPECT_EQ(methods.activated, (QStringList{"pinyin", "keyboard-us", "pinyin"}));
    referrer->setFocus();
    EXPECT_EQ(methods.activated, (QStringList{"pinyin", "keyboard-us", "pinyin", "keyboard-us"}));
    // Checked again a moment later, the switch is not repeated once made.
    name->setFocus();
    QTest::qWait(700);
    EXPECT_EQ(methods.activated.size(), 5);
    hyxxForm->hide();
}

}  // namespace
