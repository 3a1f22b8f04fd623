#include "common/Command.h"

#include "common/Messages.h"
#include "common/Refusal.h"
#include "data/DbError.h"

namespace common {

bool runCommand(const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const Refused& r) {
        show(r.refusal());
    } catch (const data::DbError& e) {
        messages().show(kCaption, e.text(), MsgIcon::Error, false);
    } catch (const std::exception& e) {
        messages().show(kCaption, QString::fromUtf8(e.what()), MsgIcon::Error, false);
    }
    return false;
}

}  // namespace common
