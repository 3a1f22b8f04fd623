/*
 * Sends each message to the installed box, or to stderr when there is none, and fixes the caption,
 * icon and buttons of the common kinds.
 */
#include "common/Messages.h"

#include <cstdio>

namespace common {

namespace {
// Without an installed box (tools, early start-up) messages go to stderr.
class StderrMessages : public Messages {
public:
    bool show(const QString& caption, const QString& text, MsgIcon, bool) override {
        std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
        // Counts as Cancel, so confirm and confirmDelete answer no when nobody can be asked.
        return false;
    }
};
StderrMessages fallback;
Messages* current = nullptr;
}  // namespace

// Looked up at each call, so a box installed or removed later takes effect at once.
Messages& messages() { return current ? *current : fallback; }
void setMessages(Messages* m) { current = m; }

void error(const QString& text) { messages().show(kCaption, text, MsgIcon::Error, false); }
void warning(const QString& text) { messages().show(kCaption, text, MsgIcon::Warning, false); }
void information(const QString& text) { messages().show(kCaption, text, MsgIcon::Information, false); }
bool confirm(const QString& text) { return messages().show(kCaption, text, MsgIcon::Question, true); }
bool confirmDelete(const QString& text) { return messages().show(QStringLiteral("删除"), text, MsgIcon::Question, true); }

}  // namespace common
