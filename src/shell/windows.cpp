#include "shell/windows.h"

#include "sales/gzd.h"
#include "sales/lhjz.h"
#include "sales/xgdj.h"
#include "sales/xjjz.h"
#include "sales/xzxfsp.h"
#include "sales/zdydj.h"
#include "sales/zjhyxf.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "staff/tcsz.h"
#include "staff/ygtc.h"

namespace shell {

void createWindows() {
    LoginForm = new TLoginForm;
    mainForm = new TmainForm;
    // Checkout and its dialogs
    zjhyxfForm = new TzjhyxfForm;
    xzxfspForm = new TxzxfspForm;
    zdydjForm = new TzdydjForm;
    xgdjForm = new TxgdjForm;
    xjjzForm = new TxjjzForm;
    lhjzForm = new TlhjzForm;
    gzdForm = new TgzdForm;
    ygtcForm = new TygtcForm;
    tcszForm = new TtcszForm;
}

void destroyWindows() {
    for (QWidget* w : std::initializer_list<QWidget*>{tcszForm, ygtcForm, gzdForm, lhjzForm, xjjzForm, xgdjForm,
                                                      zdydjForm, xzxfspForm, zjhyxfForm})
        delete w;
    tcszForm = nullptr;
    ygtcForm = nullptr;
    gzdForm = nullptr;
    lhjzForm = nullptr;
    xjjzForm = nullptr;
    xgdjForm = nullptr;
    zdydjForm = nullptr;
    xzxfspForm = nullptr;
    zjhyxfForm = nullptr;
    delete mainForm;
    mainForm = nullptr;
    delete LoginForm;
    LoginForm = nullptr;
}

}  // namespace shell
