#pragma once
#include <QDateTime>
#include <QStringList>
#include <deque>
#include <vector>

#include "common/Clock.h"
#include "support/Printers.h"
#include "common/Messages.h"

namespace support {

struct Message {
    QString caption;
    QString text;
    common::MsgIcon icon;
    bool okCancel;
};

// Records every message box; question boxes are answered from a queue
// (OK when the queue is empty). Installed for its lifetime.
class FakeMessages : public common::Messages {
public:
    FakeMessages() { common::setMessages(this); }
    ~FakeMessages() override { common::setMessages(nullptr); }
    bool show(const QString& caption, const QString& text, common::MsgIcon icon, bool okCancel) override;

    void answer(bool ok) { answers.push_back(ok); }
    QStringList texts() const;
    const Message& last() const { return shown.back(); }
    void clear() { shown.clear(); }

    std::vector<Message> shown;
    std::deque<bool> answers;
};

// A clock standing at a set moment. Installed for its lifetime.
class FakeClock : public common::Clock {
public:
    explicit FakeClock(const QDateTime& t) : t_(t) { common::setClock(this); }
    ~FakeClock() override { common::setClock(nullptr); }
    QDateTime now() const override { return t_; }
    void set(const QDateTime& t) { t_ = t; }

private:
    QDateTime t_;
};

}  // namespace support
