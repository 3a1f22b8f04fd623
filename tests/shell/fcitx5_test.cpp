#include <gtest/gtest.h>

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLabel>
#include <QTest>
#include <memory>

#include "members/hyxx.h"
#include "shell/InputMethods.h"
#include "shell/inputmethodfields.h"
#include "shell/srf.h"
#include "support/screenfixture.h"

// These run beside a real fcitx5 that tests/support/with-fcitx5.sh starts
// on a private D-Bus session and display, with the English keyboard, Pinyin
// and Wubi in its profile and Qt's fcitx input-method module loaded.

namespace {

// fcitx5's own answer, asked past the program's classes.
QString activeInFcitx5() {
    QDBusMessage m = QDBusMessage::createMethodCall("org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1",
                                                    "CurrentInputMethod");
    const QDBusMessage r = QDBusConnection::sessionBus().call(m, QDBus::Block, 2000);
    return r.arguments().isEmpty() ? QString() : r.arguments().at(0).toString();
}

void setInFcitx5(const QString& key) {
    QDBusMessage m = QDBusMessage::createMethodCall("org.fcitx.Fcitx5", "/controller", "org.fcitx.Fcitx.Controller1",
                                                    "SetCurrentIM");
    m.setArguments({key});
    QDBusConnection::sessionBus().call(m, QDBus::Block, 2000);
}

// Waits until fcitx5 reports `key` active (it switches asynchronously).
bool becomes(const QString& key) {
    return QTest::qWaitFor([&] { return activeInFcitx5() == key; }, 5000);
}

class Fcitx5 : public support::ScreenTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("MRY_FCITX5")) GTEST_SKIP() << "runs under tests/support/with-fcitx5.sh";
        methods_ = shell::systemInputMethods();
        shell::setInputMethods(methods_.get());
        ScreenTest::SetUp();
        started_ = true;
    }
    void TearDown() override {
        if (!started_) return;
        ScreenTest::TearDown();
        shell::setInputMethods(nullptr);
    }

    // Started with `stored` in the INI file, the member editor shown and
    // active with the focus in a field the list leaves out, and the
    // operator's own choice made in fcitx5.
    void startWith(const QString& stored, const QString& operatorChoice) {
        shell::applyInputMethod(stored);
        hyxxForm->show();
        hyxxForm->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(hyxxForm));
        referrer()->setFocus();
        QTest::qWait(300);
        setInFcitx5(operatorChoice);
        ASSERT_TRUE(becomes(operatorChoice)) << activeInFcitx5().toStdString();
    }
    QWidget* field(const QString& caption) {
        for (QLabel* l : hyxxForm->findChildren<QLabel*>())
            if (l->text() == caption && l->buddy()) return l->buddy();
        ADD_FAILURE() << caption.toStdString();
        return hyxxForm;
    }
    QWidget* name() { return field("会员姓名："); }
    QWidget* remark() { return field("备    注："); }
    QWidget* referrer() { return field("介 绍 人："); }

private:
    std::unique_ptr<shell::InputMethods> methods_;
    bool started_ = false;
};

TEST_F(Fcitx5, TheWindowListsTheInstalledEngines) {
    EXPECT_EQ(shell::inputMethods().installed(),
              (QList<shell::InputMethod>{{"Keyboard - English (US)", "keyboard-us"}, {"Pinyin", "pinyin"}, {"Wubi", "wbx"}}));
    QStringList items;
    for (int i = 0; i < srfForm->methodBox->count(); ++i) items.append(srfForm->methodBox->itemText(i));
    EXPECT_EQ(items, (QStringList{"Keyboard - English (US)", "Pinyin", "Wubi"}));
}

TEST_F(Fcitx5, AListedFieldSwitchesToTheChosenEngineAndBackToTheLayout) {
    startWith("Pinyin", "keyboard-us");
    name()->setFocus();
    EXPECT_TRUE(becomes("pinyin")) << activeInFcitx5().toStdString();
    referrer()->setFocus();  // left out by the list: the default layout
    EXPECT_TRUE(becomes("keyboard-us")) << activeInFcitx5().toStdString();
    remark()->setFocus();
    EXPECT_TRUE(becomes("pinyin")) << activeInFcitx5().toStdString();
    hyxxForm->hide();
}

TEST_F(Fcitx5, ANameNotInstalledTakesTheDefaultLayout) {
    startWith("搜狗拼音输入法", "wbx");
    name()->setFocus();
    EXPECT_TRUE(becomes("keyboard-us")) << activeInFcitx5().toStdString();
    hyxxForm->hide();
}

TEST_F(Fcitx5, AnEmptyChoiceSwitchesNothing) {
    // The operator switched to Wubi; going through the editor keeps it.
    startWith("", "wbx");
    for (QWidget* f : {name(), referrer(), remark()}) {
        f->setFocus();
        QTest::qWait(800);
        EXPECT_EQ(activeInFcitx5(), "wbx");
    }
    hyxxForm->hide();
}

}  // namespace
