#pragma once
#include <sys/fsuid.h>
#include <unistd.h>

namespace support {

// File permissions do not bind root: where a test needs a folder or a file
// the program may not write, the code under test runs with the file system
// rights of an ordinary user (nobody) while this guard lives. Outside root
// the test's own user is already bound by the modes.
class AsOtherUser {
public:
    AsOtherUser() : root_(geteuid() == 0) {
        if (root_) setfsuid(kNobody);
    }
    ~AsOtherUser() {
        if (root_) setfsuid(0);
    }
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

    static constexpr uid_t kNobody = 65534;
    // Gives a path to the user the guard runs as (a no-op outside root).
    static void give(const char* path) {
        if (geteuid() == 0 && chown(path, kNobody, kNobody) != 0) return;
    }

private:
    bool root_;
};

}  // namespace support
