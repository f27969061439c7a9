// Permissions bind only ordinary users: root reads and writes every file. When the tests run as root
// (as CI does), these helpers hand the test's files to the user "nobody" and run the step under test
// as that user in a child process, so permission tests test something instead of being skipped.
#pragma once

#include <filesystem>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace skylark::test {

struct OrdinaryUser {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

[[nodiscard]] inline OrdinaryUser Nobody()
{
    OrdinaryUser user;
    if (const passwd* pw = ::getpwnam("nobody")) {
        user.uid = pw->pw_uid;
        user.gid = pw->pw_gid;
    }
    return user;
}

[[nodiscard]] inline bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// As root: makes nobody the owner of path and of everything below it. Otherwise nothing to do.
inline void HandToOrdinaryUser(const std::filesystem::path& path)
{
    if (!RunningAsRoot()) {
        return;
    }
    const OrdinaryUser user = Nobody();
    [[maybe_unused]] const int own = ::lchown(path.c_str(), user.uid, user.gid);
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path))) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec)) {
            [[maybe_unused]] const int r = ::lchown(entry.path().c_str(), user.uid, user.gid);
        }
    }
}

// Runs step as an ordinary user and gives back its result (0 to 255). As root the step runs in a
// child process that has dropped to nobody; a child that cannot drop gives 255.
[[nodiscard]] inline int AsOrdinaryUser(const std::function<int()>& step)
{
    if (!RunningAsRoot()) {
        return step();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const OrdinaryUser user = Nobody();
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
            ::_exit(255);
        }
        ::_exit(step() & 0xFF);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return 255;
    }
    return WEXITSTATUS(status);
}

} // namespace skylark::test
