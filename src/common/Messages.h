// Shared: the message box seam (caption, text, icon) every screen and rule speaks through.
#pragma once
#include <QString>

namespace common {

enum class MsgIcon { Error, Warning, Question, Information };

// Every message box of the program goes through here; tests install a fake
// that records the messages and answers from a queue.
class Messages {
public:
    virtual ~Messages() = default;
    // Returns true for OK, false for Cancel (one-button boxes return true).
    virtual bool show(const QString& caption, const QString& text, MsgIcon icon, bool okCancel) = 0;
};

Messages& messages();
void setMessages(Messages* m);  // not owned; nullptr removes

// The conventions: caption "提示信息"; refusals with the error icon, notices
// with the warning icon, questions with OK and Cancel; deletions "删除".
inline const QString kCaption = QStringLiteral("提示信息");
void error(const QString& text);
void warning(const QString& text);
void information(const QString& text);
bool confirm(const QString& text);  // question, OK / Cancel
bool confirmDelete(const QString& text = QStringLiteral("您确定删除本记录吗？"));

}  // namespace common
