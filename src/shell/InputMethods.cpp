#include "shell/InputMethods.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace shell {

namespace {

// A framework that does not answer within this time is taken as absent:
// a field taking the focus must never hang the window.
constexpr int kAnswerMs = 1500;

// The empty list makes focusIn and focusOut return before they activate anything.
class NoInputMethods : public InputMethods {
public:
    QList<InputMethod> installed() override { return {}; }
    QString current() override { return {}; }
    void activate(const QString&) override {}
};

NoInputMethods noInputMethods;
// Not owned: the object given to setInputMethods must outlive its use here, and setting null
// brings noInputMethods back.
InputMethods* installedMethods = nullptr;

// fcitx5's controller on the session bus.
class Fcitx5InputMethods : public InputMethods {
public:
    explicit Fcitx5InputMethods(const QDBusConnection& bus) : bus_(bus) {}

    // Asks for the current group's name first, then for that group's entries. Their order is kept,
    // since the switch takes the first one as the default.
    QList<InputMethod> installed() override {
        const QDBusMessage group = call(QStringLiteral("CurrentInputMethodGroup"));
        if (group.type() != QDBusMessage::ReplyMessage || group.arguments().isEmpty()) return {};
        const QDBusMessage info = call(QStringLiteral("InputMethodGroupInfo"), {group.arguments().at(0).toString()});
        if (info.type() != QDBusMessage::ReplyMessage || info.arguments().size() < 2) return {};
        QList<InputMethod> list;
        const QDBusArgument items = info.arguments().at(1).value<QDBusArgument>();
        items.beginArray();
        while (!items.atEnd()) {
            QString key, layout;
            items.beginStructure();
            // The layout is not used, but it has to be read to match the two strings of each
            // structure.
            items >> key >> layout;
            items.endStructure();
            list.append({nameOf(key), key});
        }
        items.endArray();
        return list;
    }

    QString current() override {
        const QDBusMessage r = call(QStringLiteral("CurrentInputMethod"));
        return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() ? r.arguments().at(0).toString()
                                                                                  : QString();
    }

    void activate(const QString& key) override { call(QStringLiteral("SetCurrentIM"), {key}); }

private:
    QDBusMessage call(const QString& method, const QVariantList& args = {}) const {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                        QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
        m.setArguments(args);
        // A timeout or a refusal comes back as an error message, hence the callers' checks for
        // ReplyMessage. The limit holds for each call, not for installed as a whole, which makes
        // several.
        return bus_.call(m, QDBus::Block, kAnswerMs);
    }

    // The names of every input method fcitx5 knows, read once: the list is
    // long (every keyboard layout) and does not change while it runs.
    QString nameOf(const QString& key) {
        if (names_.isEmpty()) {
            const QDBusMessage r = call(QStringLiteral("AvailableInputMethods"));
            if (r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty()) {
                const QDBusArgument all = r.arguments().at(0).value<QDBusArgument>();
                all.beginArray();
                while (!all.atEnd()) {
                    QString unique, name, nativeName, icon, label, language;
                    bool configurable = false;
                    all.beginStructure();
                    // The types and their order must match the reply's structure, though only the
                    // first two values are kept.
                    all >> unique >> name >> nativeName >> icon >> label >> language >> configurable;
                    all.endStructure();
                    names_.insert(unique, name);
                }
                all.endArray();
            }
        }
        const QString name = names_.value(key).trimmed();
        // A key without a known name is shown as itself, so no entry has an empty name unless its
        // key is empty.
        return name.isEmpty() ? key : name;
    }

    QDBusConnection bus_;
    QHash<QString, QString> names_;
};

// IBus through its command.
class IbusInputMethods : public InputMethods {
public:
    explicit IbusInputMethods(QString program) : program_(std::move(program)) {}

    // The preloaded keys decide which entries appear and in what order; the engine list only
    // supplies names, and a key not found there serves as its own name.
    QList<InputMethod> installed() override {
        const QList<InputMethod> engines = ibus::parseEngines(run({QStringLiteral("list-engine")}));
        QList<InputMethod> list;
        for (const QString& key : ibus::parsePreloadEngines(run({QStringLiteral("read-config")}))) {
            QString name = key;
            for (const InputMethod& e : engines)
                if (e.key == key) name = e.name;
            list.append({name, key});
        }
        return list;
    }

    QString current() override { return run({QStringLiteral("engine")}).trimmed(); }

    void activate(const QString& key) override { run({QStringLiteral("engine"), key}); }

    // Its daemon answers (`ibus engine` fails while no engine is set yet).
    bool running() { return !run({QStringLiteral("list-engine")}).trimmed().isEmpty(); }

private:
    QString run(const QStringList& args) const {
        QProcess p;
        p.start(program_, args, QIODevice::ReadOnly);
        // False on a timeout and also when the program could not be started. The second wait lets
        // the killed process end before p is destroyed.
        if (!p.waitForFinished(kAnswerMs)) {
            p.kill();
            p.waitForFinished(kAnswerMs);
            return {};
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString program_;
};

// A session bus is there to ask; without one, nothing may start one.
bool sessionBusPresent() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR set to /run/user/1000, for example, this looks for /run/user/1000/bus.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

}  // namespace

// Never returns null. fcitx5 is tried first and so wins when both frameworks run; an ibus program
// whose daemon does not answer is passed over.
std::unique_ptr<InputMethods> systemInputMethods() {
    if (sessionBusPresent()) {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface() &&
            bus.interface()->isServiceRegistered(QStringLiteral("org.fcitx.Fcitx5")).value())
            return std::make_unique<Fcitx5InputMethods>(bus);
    }
    const QString ibusProgram = QStandardPaths::findExecutable(QStringLiteral("ibus"));
    if (!ibusProgram.isEmpty()) {
        auto ibus = std::make_unique<IbusInputMethods>(ibusProgram);
        if (ibus->running()) return ibus;
    }
    return std::make_unique<NoInputMethods>();
}

InputMethods& inputMethods() { return installedMethods ? *installedMethods : noInputMethods; }
void setInputMethods(InputMethods* methods) { installedMethods = methods; }

namespace {
// The result points into the list passed in, so that list must outlive it; calls with a temporary
// list may only test for null.
const InputMethod* named(const QList<InputMethod>& list, const QString& name) {
    for (const InputMethod& m : list)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0 || m.key.compare(name, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}
}  // namespace

// Returns the key it activated, or empty text when it left things alone. With the keys keyboard-us
// and pinyin installed in that order, "Pinyin" activates pinyin, "keyboard-us" does nothing as it
// is the default, and an unknown "wubi" activates keyboard-us.
QString InputMethodSwitch::focusIn(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return {};
    const QList<InputMethod> list = methods_.installed();
    if (list.isEmpty() || named({list.first()}, wanted)) return {};
    // A name not installed here (the installation moved to another
    // computer) falls back to the default keyboard layout.
    const InputMethod* m = named(list, wanted);
    const QString key = m ? m->key : list.first().key;
    methods_.activate(key);
    return key;
}

// Goes back to the first entry, whatever is current by then. The same early returns as in focusIn
// keep the two paired: a field that switched nothing on entry switches nothing on leaving.
QString InputMethodSwitch::focusOut(const QString& name) {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return {};
    const QList<InputMethod> list = methods_.installed();
    if (list.isEmpty() || named({list.first()}, wanted)) return {};
    methods_.activate(list.first().key);
    return list.first().key;
}

namespace ibus {

QList<InputMethod> parseEngines(const QString& listEngineOutput) {
    QList<InputMethod> list;
    // Only indented lines match, so unindented headings drop out. "  pinyin - Intelligent Pinyin"
    // gives the key "pinyin" and the name "Intelligent Pinyin".
    static const QRegularExpression line(QStringLiteral("^\\s+(\\S+)\\s+-\\s+(.+)$"));
    for (const QString& l : listEngineOutput.split(QLatin1Char('\n'))) {
        const auto m = line.match(l);
        if (m.hasMatch()) list.append({m.captured(2).trimmed(), m.captured(1)});
    }
    return list;
}

// Takes the quoted items of the first matching line, in order: "preload-engines: ['xkb:us::eng',
// 'pinyin']" gives two keys, and "[]" gives none.
QStringList parsePreloadEngines(const QString& readConfigOutput) {
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    for (const QString& l : readConfigOutput.split(QLatin1Char('\n'))) {
        if (!l.trimmed().startsWith(QStringLiteral("preload-engines:"))) continue;
        QStringList keys;
        for (auto it = quoted.globalMatch(l); it.hasNext();) keys.append(it.next().captured(1));
        return keys;
    }
    return {};
}

}  // namespace ibus

}  // namespace shell
