#include "shell/windows.h"

#include "members/photo.h"
#include "shell/changemm.h"
#include "shell/login.h"
#include "shell/mainform.h"
#include "shell/relogin.h"

namespace shell {

void createWindows() {
    LoginForm = new TLoginForm;
    mainForm = new TmainForm;
    reloginForm = new TreloginForm(mainForm);
    changemmForm = new TchangemmForm(mainForm);
    photoForm = new TphotoForm(mainForm);
}

void destroyWindows() {
    delete mainForm;  // owns the dialogs parented to it
    mainForm = nullptr;
    reloginForm = nullptr;
    changemmForm = nullptr;
    delete LoginForm;
    LoginForm = nullptr;
}

}  // namespace shell
