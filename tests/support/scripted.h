#pragma once
#include <QDialog>
#include <QHash>
#include <deque>
#include <functional>

#include "common/modal.h"

namespace support {

// Plays a script per dialog class instead of exec(): the script fills fields
// and presses buttons; the dialog's result is returned. A dialog opened with
// no script left fails the test. Installed for its lifetime.
class ScriptedDialogs : public common::ModalRunner {
public:
    using Script = std::function<void(QDialog&)>;
    ScriptedDialogs() { common::setModalRunner(this); }
    ~ScriptedDialogs() override { common::setModalRunner(nullptr); }

    // Typed convenience: on<TreloginForm>([](TreloginForm& d) { ... });
    template <class D>
    void on(std::function<void(D&)> script) {
        scripts_[QString::fromLatin1(D::staticMetaObject.className())].push_back(
            [script](QDialog& d) { script(static_cast<D&>(d)); });
    }
    void on(const QString& className, Script s) { scripts_[className].push_back(std::move(s)); }

    // A dialog with no script is noted and closed at once, unconfirmed,
    // instead of failing the test: for walks through every command.
    void rejectUnscripted() { rejectUnscripted_ = true; }

    int run(QDialog& dialog) override;
    QStringList opened;  // class names in the order they were opened
    bool allPlayed() const;

private:
    QHash<QString, std::deque<Script>> scripts_;
    bool rejectUnscripted_ = false;
};

}  // namespace support
