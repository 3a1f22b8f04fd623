#include "shell/windows.h"

#include "shell/login.h"
#include "shell/mainform.h"

#include "members/czkdj.h"
#include "members/gjcx.h"
#include "members/hymm.h"
#include "members/hyxx.h"
#include "members/photo.h"
#include "members/yhfs.h"
#include "prepaid/jcxf.h"
#include "reminders/dqtxsz.h"
#include "sms/SmsLogin.h"

namespace shell {

void createWindows() {
    LoginForm = new TLoginForm;
    mainForm = new TmainForm;
    sms::loadNoticeSwitches();
    czkdjForm = new TczkdjForm;
    yhfsForm = new TyhfsForm;
    hyxxForm = new ThyxxForm;
    hymmForm = new ThymmForm;
    photoForm = new TphotoForm;
    jcxfForm = new TjcxfForm;
    dqtxszForm = new TdqtxszForm;
    gjcxForm = new TgjcxForm;
}

void destroyWindows() {
    delete gjcxForm;
    gjcxForm = nullptr;
    delete dqtxszForm;
    dqtxszForm = nullptr;
    delete jcxfForm;
    jcxfForm = nullptr;
    delete photoForm;
    photoForm = nullptr;
    delete hymmForm;
    hymmForm = nullptr;
    delete hyxxForm;
    hyxxForm = nullptr;
    delete yhfsForm;
    yhfsForm = nullptr;
    delete czkdjForm;
    czkdjForm = nullptr;
    delete mainForm;
    mainForm = nullptr;
    delete LoginForm;
    LoginForm = nullptr;
}

}  // namespace shell
