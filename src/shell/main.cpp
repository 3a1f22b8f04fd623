#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>

#include "common/busyindicator.h"
#include "common/Places.h"
#include "common/messagebox.h"
#include "data/DbError.h"
#include "data/GlossdeskDM.h"
#include "shell/IniFile.h"
#include "shell/InputMethods.h"
#include "shell/Settings.h"
#include "shell/Startup.h"
#include "shell/application.h"
#include "shell/inputmethodfields.h"
#include "shell/login.h"
#include "shell/splash.h"
#include "shell/translations.h"
#include "shell/windows.h"

// Where this installation found its files; QT_LOGGING_RULES="mry.places.info=true" shows it.
Q_LOGGING_CATEGORY(lcPlaces, "mry.places", QtWarningMsg)

int main(int argc, char** argv) {
    shell::Application app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("禾朗美容院管理系统"));
    // The icon and the name of the menu entry, so the desktop matches the two.
    Q_INIT_RESOURCE(icons);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mry.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("mry"));
    QApplication::setQuitOnLastWindowClosed(false);
    shell::installChineseTranslation(app);
    common::QtMessages messages;
    common::setMessages(&messages);
    common::BusyIndicator busy;
    qCInfo(lcPlaces).noquote() << "data" << shell::Settings::dataDir();
    qCInfo(lcPlaces).noquote() << "manual" << common::places::installedFile(QStringLiteral("readme.htm"));
    qCInfo(lcPlaces).noquote() << "templates" << common::places::installedFile(QStringLiteral("模板文件"));

    splashForm = new TsplashForm;
    splashForm->show();
    app.processEvents();

    TglossdeskDMForm dataModule;
    setDm(&dataModule);
    // The lock it holds stays until the program ends.
    const shell::Opened opened = shell::Settings::unknownEngine() ? shell::refuseUnknownEngine()
                               : shell::Settings::serverEngine()
                                   ? shell::openServerDatabase(dataModule, shell::Settings::serverAddress())
                                   : shell::openDatabase(dataModule, shell::Settings::databasePath(),
                                                         shell::Settings::databasePassword());
    if (!opened) return opened.exitCode();

    // The input method window lists what the framework offers when it is created.
    const std::unique_ptr<shell::InputMethods> inputMethods = shell::systemInputMethods();
    shell::setInputMethods(inputMethods.get());

    // Creating the windows reads the settings pages and builds the day's
    // working sets; a database failure there stops the start.
    try {
        shell::createWindows();
    } catch (const data::DbError& e) {
        common::error(shell::startMessage(shell::StartFault::Other, e.text()));
        return static_cast<int>(shell::StartFault::Other);
    }
    shell::applyInputMethod(shell::IniFile(shell::Settings::iniPath()).input());

    QObject::connect(LoginForm, &TLoginForm::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    LoginForm->show();
    const int rc = app.exec();
    shell::destroyWindows();
    shell::setInputMethods(nullptr);
    delete splashForm;
    return rc;
}
