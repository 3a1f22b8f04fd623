// Shell rules: the input methods of the running framework and the one stored.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace shell {

// One input method of the running framework: the name it lists (shown in
// the pick-list and stored in the INI file) and its own identifier.
struct InputMethod {
    QString name;
    QString key;
    bool operator==(const InputMethod&) const = default;
};

// The input-method framework of the desktop session (fcitx5, IBus), behind
// one small interface so screens can be driven with a fake.
class InputMethods {
public:
    virtual ~InputMethods() = default;
    // The input methods the operator has installed, the system's default
    // (the keyboard layout) first; empty when no framework runs.
    virtual QList<InputMethod> installed() = 0;
    // The key of the active input method; empty when unknown.
    virtual QString current() = 0;
    // Switches to the input method with this key.
    virtual void activate(const QString& key) = 0;
};

// The framework that runs in this session: fcitx5 over D-Bus, else IBus
// through its command, else none (an empty list, nothing ever switched).
std::unique_ptr<InputMethods> systemInputMethods();

// The one used by the program; none until set (not owned; nullptr = none).
InputMethods& inputMethods();
void setInputMethods(InputMethods* methods);

// What a field with an input method name does with the framework when it
// takes and loses the keyboard focus. An empty name switches nothing; so
// does the name of the default input method, compared ignoring case.
class InputMethodSwitch {
public:
    explicit InputMethodSwitch(InputMethods& methods) : methods_(methods) {}
    // Activates the named input method, or the default keyboard layout when
    // none has that name. Returns the key it activated (empty: none).
    QString focusIn(const QString& name);
    // Back to the default keyboard layout. Returns the key it activated.
    QString focusOut(const QString& name);

private:
    InputMethods& methods_;
};

// Reading what IBus prints, kept apart so it is checked without IBus.
namespace ibus {
// `ibus list-engine`: "  key - name" lines under each language.
QList<InputMethod> parseEngines(const QString& listEngineOutput);
// `ibus read-config`: the keys of "preload-engines: ['a', 'b']".
QStringList parsePreloadEngines(const QString& readConfigOutput);
}  // namespace ibus

}  // namespace shell
