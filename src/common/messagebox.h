// Shared screen piece: the production message boxes behind common::Messages.
#pragma once
#include "common/Messages.h"

namespace common {

// The production message boxes (QMessageBox with Chinese buttons).
class QtMessages : public Messages {
public:
    bool show(const QString& caption, const QString& text, MsgIcon icon, bool okCancel) override;
};

}  // namespace common
