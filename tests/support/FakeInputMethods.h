#pragma once
#include <QStringList>

#include "shell/InputMethods.h"

namespace support {

// A framework with the English keyboard (the default), Pinyin and Wubi,
// that records what it is asked to activate. Installed for its lifetime.
struct FakeInputMethods : shell::InputMethods {
    FakeInputMethods() { shell::setInputMethods(this); }
    ~FakeInputMethods() override { shell::setInputMethods(nullptr); }

    QList<shell::InputMethod> installed() override { return list; }
    QString current() override { return active; }
    void activate(const QString& key) override {
        activated.append(key);
        active = key;
    }

    QList<shell::InputMethod> list{{QStringLiteral("Keyboard - English (US)"), QStringLiteral("keyboard-us")},
                                   {QStringLiteral("拼音"), QStringLiteral("pinyin")},
                                   {QStringLiteral("五笔字型"), QStringLiteral("wbx")}};
    QString active = QStringLiteral("keyboard-us");
    QStringList activated;
};

}  // namespace support
