// Shell rules: start-up, opening the database and why a start cannot go on.
#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

#include "data/ServerAddress.h"

class TglossdeskDMForm;

namespace shell {

// A start that cannot go on, each for its own reason, with its own message
// and exit code.
enum class StartFault {
    None = 0,
    SecondInstance = 2,  // another instance holds the lock
    LockDirectory = 3,   // the lock cannot be created: the directory is not writable
    Missing = 4,         // no database file, or it cannot be opened at all
    ReadOnly = 5,        // the database file cannot be written
    NotOurs = 6,         // not this program's database, or another key
    Damaged = 7,         // the file is this program's but damaged
    DiskFull = 8,        // no space left for the lock or the database
    Other = 9,
    ServerUnreachable = 10,  // the database server cannot be reached or refuses the user
    ServerEmpty = 11,        // the server's database holds no tables of this program
    UnknownEngine = 12,      // the engine setting names neither engine
};

// The message of a failed start: the cause in Chinese, the engine's or the
// system's text as the detail when there is one.
QString startMessage(StartFault fault, const QString& detail = {});

struct Opened {
    std::unique_ptr<QLockFile> lock;  // held until the program ends
    StartFault fault = StartFault::None;
    explicit operator bool() const { return fault == StartFault::None; }
    int exitCode() const { return static_cast<int>(fault); }
};

// Opens the data module's connection on the installation's database and
// proves the file can serve: writable, this program's, undamaged. A failure
// shows one error box with its own message and leaves the directory and the
// file exactly as they were; a second instance is refused only when another
// instance really holds the lock.
Opened openDatabase(TglossdeskDMForm& dm, const QString& path, const QString& key);

// Opens the data module's connection on the shop's database on a server and
// proves it holds this program's tables. Several desks share it: there is
// no lock file.
Opened openServerDatabase(TglossdeskDMForm& dm, const data::ServerAddress& address);
// Refuses the start when the engine setting names neither engine.
Opened refuseUnknownEngine();

inline const QString kSecondInstance = QStringLiteral("本系统已经在运行，不能同时运行两个！");

}  // namespace shell
