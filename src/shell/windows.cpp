/*
 * Builds the program's windows, wires them to each other and to the pages of the main window, and
 * takes them down again. The windows live in globals: createWindows fills them group by group, and
 * destroyWindows deletes them and clears the pointers. Signals carry the data between them, so a
 * form that changes a member needs no knowledge of the pages that show it. mainForm has to come
 * early, because it is passed to most later constructors and its deletion takes the dialogs
 * parented to it along. LoginForm and the goods and employee dialogs have no such owner and are
 * deleted by hand.
 */
#include "shell/windows.h"

#include "common/Session.h"
#include "common/modal.h"
#include "goods/drspxx.h"
#include "goods/spjth.h"
#include "goods/splb.h"
#include "goods/spsz.h"
#include "members/czkdj.h"
#include "members/drhyxx.h"
#include "members/gjcx.h"
#include "members/hyhk.h"
#include "members/hykxx.h"
#include "members/hykzz.h"
#include "members/hymm.h"
#include "members/hyxx.h"
#include "members/memberpage.h"
#include "members/photo.h"
#include "sales/gzd.h"
#include "sales/deleteconsumption.h"
#include "sales/hyth.h"
#include "sales/lhjz.h"
#include "members/yhfs.h"
#include "points/dhsp.h"
#include "points/exchangecommands.h"
#include "points/xzdhsp.h"
#include "prepaid/hyjccz.h"
#include "prepaid/hyxf.h"
#include "prepaid/xfcs.h"
#include "prepaid/xfcss.h"
#include "prepaid/jcxf.h"
#include "members/memberlist.h"
#include "reminders/dqtxsz.h"
#include "reminders/dqtx.h"
#include "reminders/memberreminders.h"
#include "reports/hycztj.h"
#include "reports/hyqktj.h"
#include "reports/hyxftj.h"
#include "reports/kcsptj.h"
#include "reports/ygtctj.h"
#include "reports/zhtj.h"
#include "reports/tjbb.h"
#include "reminders/mrtx.h"
#include "reminders/txnr.h"
#include "reminders/txnrgl.h"
#include "sales/xfdreport.h"
#include "sales/xgdj.h"
#include "sales/xjjz.h"
#include "sales/xztkfs.h"
#include "sales/xzxfsp.h"
#include "sales/zdydj.h"
#include "sales/zjhyxf.h"
#include "shell/changemm.h"
#include "shell/kdzb.h"
#include "shell/login.h"
#include "shell/maintenancecommands.h"
#include "shell/mainform.h"
#include "shell/relogin.h"
#include "shell/Settings.h"
#include "shell/srf.h"
#include "maintenance/czsz.h"
#include "sms/fsdx.h"
#include "staff/tcsz.h"
#include "staff/ygsz.h"
#include "staff/ygtc.h"

namespace shell {

namespace {
// A command that changed a member's figures: the member list and the member
// page show them afresh.
template <class Form>
void showMemberChanges(Form* form, void (Form::*changed)(const QString&)) {
    // The connection is made on the pages as they are now, so memberPage and memberListPage must
    // exist before this runs. The signal has to be declared in the form's own class and carry one
    // QString, or the template does not match.
    QObject::connect(form, changed, memberPage, &MemberPage::memberChanged);
    // The page is also the context object, so Qt drops this connection when the page is destroyed.
    // The lambda ignores the signal's argument, as the whole list is reopened and not one row.
    QObject::connect(form, changed, memberListPage, [] { memberListPage->reopen(); });
}

// The windows of the shell and the goods and employee dialogs; the bill
// printout of the member page.
void createShellWindows() {
    // Created without a parent, so it outlives mainForm and is deleted separately at the end of
    // destroyWindows.
    LoginForm = new TLoginForm;
    // Must come before the lines below and the other create functions: they pass this pointer on,
    // and a null there would leave a dialog without its owner.
    mainForm = new TmainForm;
    reloginForm = new TreloginForm(mainForm);
    changemmForm = new TchangemmForm(mainForm);
    photoForm = new TphotoForm(mainForm);
    // These three get no parent, so deleting mainForm does not reach them. A further window
    // created this way needs its own delete in destroyWindows.
    splbForm = new TsplbForm;
    spszForm = new TspszForm;
    ygszForm = new TygszForm;
    xfdreportForm = new TxfdreportForm(mainForm);
    // Attaching needs both the form and memberPage, so it follows the construction of each; the
    // same holds for the other attachTo calls.
    xfdreportForm->attachTo(memberPage);
}

// The checkout ticket and its dialogs, the deletion and return of a
// consumption, and the exchange commands of the member page.
void createCheckoutWindows() {
    zjhyxfForm = new TzjhyxfForm(mainForm);
    xzxfspForm = new TxzxfspForm(mainForm);
    zdydjForm = new TzdydjForm(mainForm);
    xgdjForm = new TxgdjForm(mainForm);
    xjjzForm = new TxjjzForm(mainForm);
    lhjzForm = new TlhjzForm(mainForm);
    gzdForm = new TgzdForm(mainForm);
    ygtcForm = new TygtcForm(mainForm);
    tcszForm = new TtcszForm(mainForm);
    zjhyxfForm->attachTo(memberPage);
    xztkfsForm = new TxztkfsForm(mainForm);
    consumptionDeleteCommand = new ConsumptionDeleteCommand(mainForm);
    consumptionDeleteCommand->attachTo(memberPage);
    hythForm = new ThythForm(mainForm);
    hythForm->attachTo(memberPage);
    dhspForm = new TdhspForm(mainForm);
    xzdhspForm = new TxzdhspForm(mainForm);
    dhslForm = new TdhslForm(mainForm);
    exchangeCommands = new ExchangeCommands(mainForm);
    exchangeCommands->attachTo(memberPage);
    // The panel is optional: with a null pointer the connection is skipped, and otherwise a stock
    // change from an exchange reopens the panel's list.
    if (exchangeGoodsPanel)
        QObject::connect(exchangeCommands, &ExchangeCommands::stockChanged, exchangeGoodsPanel, &ExchangeGoodsPanel::reopen);
}

// The member editor and the card, recharge and count-card windows.
void createMemberWindows() {
    czkdjForm = new TczkdjForm(mainForm);
    yhfsForm = new TyhfsForm(mainForm);
    hyxxForm = new ThyxxForm(mainForm);
    hymmForm = new ThymmForm(mainForm);
    hykxxForm = new ThykxxForm(mainForm);
    hyhkForm = new ThyhkForm(mainForm);
    hykzzForm = new ThykzzForm(mainForm);
    jcxfForm = new TjcxfForm(mainForm);
    hyxfForm = new ThyxfForm(mainForm);
    // Connected directly after construction, since the sender must exist. A new form that changes
    // a member's figures needs the same call, or both pages keep the old ones.
    showMemberChanges(hyxfForm, &ThyxfForm::memberChanged);
    hyjcczForm = new ThyjcczForm(mainForm);
    showMemberChanges(hyjcczForm, &ThyjcczForm::memberChanged);
    xfcsForm = new TxfcsForm(mainForm);
    xfcssForm = new TxfcssForm(mainForm);
    xfcsForm->attachTo(memberPage);
    showMemberChanges(xfcsForm, &TxfcsForm::memberChanged);
}

// The reminder windows, the member page's reminder commands and the
// reminders generated at the first login.
void createReminderWindows() {
    dqtxszForm = new TdqtxszForm(mainForm);
    mrtxForm = new TmrtxForm(mainForm);
    dqtxForm = new TdqtxForm(mainForm);
    txnrForm = new TtxnrForm(mainForm);
    txnrglForm = new TtxnrglForm(mainForm);
    // No global keeps this object, so destroyWindows has no pointer to clear for it.
    new MemberReminders(memberPage, mainForm);
    // The lambda captures nothing and reads dqtxForm when the command runs, so the global must
    // still be set at that moment.
    mainForm->setCommandHandler(QStringLiteral("当天到期提醒"), [] { dqtxForm->openForToday(); });
    // Once per start: the login window logs in only once, a shift change
    // does not pass here.
    QObject::connect(LoginForm, &TLoginForm::loggedIn, mainForm, [] { GenerateDailyReminders(); });
}

// The first-day steps, after the reminders, for as long as the super user
// logs in with the initial password.
void createFirstDaySteps() {
    kdzbForm = new TkdzbForm(mainForm);
    // A step chosen in kdzbForm is passed to mainForm as a command name, so kdzbForm itself needs
    // no link to the windows behind the steps.
    QObject::connect(kdzbForm, &TkdzbForm::commandChosen, mainForm, &TmainForm::runCommand);
    // Qt calls slots of one signal in the order they were connected. The reminders were connected
    // to loggedIn earlier, so they are generated before this window appears. show() does not
    // block, so the user can work while it is open.
    QObject::connect(LoginForm, &TLoginForm::loggedIn, kdzbForm, [] {
        if (LoginForm->initialPasswordUsed()) kdzbForm->show();
    });
    // The signal carries the name whose password changed. Only the super user's own change closes
    // the window; a change for another name leaves it open.
    QObject::connect(changemmForm, &TchangemmForm::passwordChanged, kdzbForm, [](const QString& name) {
        if (name == common::kSuperUser) kdzbForm->close();
    });
}

// The advanced query and the goods movement and import windows.
void createQueryAndImportWindows() {
    gjcxForm = new TgjcxForm(mainForm);
    spjthForm = new TspjthForm(mainForm);
    drspxxForm = new TdrspxxForm(mainForm);
    drhyxxForm = new TdrhyxxForm(mainForm);
}

// Statistics: the screens first, then the hub that opens them.
void createStatisticsWindows() {
    hyqktjForm = new ThyqktjForm(mainForm);
    hyxftjForm = new ThyxftjForm(mainForm);
    hycztjForm = new ThycztjForm(mainForm);
    dhsptjForm = new TdhsptjForm(mainForm);
    kcsptjForm = new TkcsptjForm(mainForm);
    spxftjForm = new TspxftjForm(mainForm);
    zhtjForm = new TzhtjForm(mainForm);
    ygtctjForm = new TygtctjForm(mainForm);
    // The hub follows the screens it opens, so none of their pointers is null by the time it
    // exists.
    tjbbForm = new TtjbbForm(mainForm);
    mainForm->setCommandHandler(QStringLiteral("统计报表"), [] { common::runModal(*tjbbForm); });
    // This command goes straight to one statistic by its name, without passing through the hub.
    mainForm->setCommandHandler(QStringLiteral("会员情况统计"),
                                [] { reports::showStatistic(QStringLiteral("会员情况统计")); });
}

}  // namespace

// The shell group runs first because the others use mainForm, LoginForm and changemmForm. The
// reminder group must stay ahead of the first-day steps, since the order of their loggedIn
// connections decides which acts first. Call it once: a second call would overwrite the globals
// and lose the first set of windows.
void createWindows() {
    createShellWindows();
    createCheckoutWindows();
    createMemberWindows();
    createReminderWindows();
    createFirstDaySteps();
    createQueryAndImportWindows();
    createStatisticsWindows();
    fsdxForm = new TfsdxForm(mainForm);
    connectMaintenance(mainForm);
    // Needs the ini path at construction, and is created before the command that opens it is
    // registered.
    srfForm = new TsrfForm(Settings::iniPath(), mainForm);
    // No permission is asked: the choice only applies at the next start.
    mainForm->setCommandHandler(QStringLiteral("设置输入法"), [] { common::runModal(*srfForm); });
}

// Deletes the parentless dialogs, then mainForm with its children, then LoginForm. Each deleted
// pointer is set to null and deleting null does nothing, so a repeated call, or one before
// createWindows, is harmless.
void destroyWindows() {
    delete ygszForm;
    ygszForm = nullptr;
    delete spszForm;
    spszForm = nullptr;
    delete splbForm;
    splbForm = nullptr;
    delete mainForm;  // owns the dialogs parented to it
    // From here to mainForm the globals are only cleared, not deleted: their objects went with
    // mainForm, and a second delete would free them twice. A new dialog parented to mainForm needs
    // a line here.
    kdzbForm = nullptr;
    xfdreportForm = nullptr;
    photoForm = nullptr;
    zjhyxfForm = nullptr;
    xztkfsForm = nullptr;
    consumptionDeleteCommand = nullptr;
    hythForm = nullptr;
    dhspForm = nullptr;
    xzdhspForm = nullptr;
    dhslForm = nullptr;
    exchangeCommands = nullptr;
    xzxfspForm = nullptr;
    zdydjForm = nullptr;
    xgdjForm = nullptr;
    xjjzForm = nullptr;
    lhjzForm = nullptr;
    gzdForm = nullptr;
    ygtcForm = nullptr;
    tcszForm = nullptr;
    czkdjForm = nullptr;
    yhfsForm = nullptr;
    hyxxForm = nullptr;
    hymmForm = nullptr;
    hykxxForm = nullptr;
    hyhkForm = nullptr;
    hykzzForm = nullptr;
    jcxfForm = nullptr;
    hyxfForm = nullptr;
    hyjcczForm = nullptr;
    xfcsForm = nullptr;
    xfcssForm = nullptr;
    dqtxszForm = nullptr;
    mrtxForm = nullptr;
    dqtxForm = nullptr;
    txnrForm = nullptr;
    txnrglForm = nullptr;
    gjcxForm = nullptr;
    spjthForm = nullptr;
    drspxxForm = nullptr;
    drhyxxForm = nullptr;
    hyqktjForm = nullptr;
    hyxftjForm = nullptr;
    hycztjForm = nullptr;
    dhsptjForm = nullptr;
    kcsptjForm = nullptr;
    spxftjForm = nullptr;
    zhtjForm = nullptr;
    ygtctjForm = nullptr;
    tjbbForm = nullptr;
    fsdxForm = nullptr;
    czszForm = nullptr;
    srfForm = nullptr;
    mainForm = nullptr;
    reloginForm = nullptr;
    changemmForm = nullptr;
    // Last, matching its place as the first window created. Its connections to mainForm and
    // kdzbForm were already removed by Qt when those receivers were destroyed.
    delete LoginForm;
    LoginForm = nullptr;
}

}  // namespace shell
