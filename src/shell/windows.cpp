#include "shell/windows.h"

#include "members/memberpage.h"
#include "members/photo.h"
#include "sales/xfdreport.h"
#include "shell/login.h"
#include "shell/mainform.h"

namespace shell {

void createWindows() {
    LoginForm = new TLoginForm;
    mainForm = new TmainForm;
    photoForm = new TphotoForm(mainForm);
    xfdreportForm = new TxfdreportForm(mainForm);
    xfdreportForm->attachTo(memberPage);
}

void destroyWindows() {
    delete mainForm;
    mainForm = nullptr;
    delete LoginForm;
    LoginForm = nullptr;
}

}  // namespace shell
