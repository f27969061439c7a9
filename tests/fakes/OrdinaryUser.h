// Permission tests as an ordinary user. The suite often runs as root, for whom every file is
// writable; these helpers run a piece of a test in a child process that has dropped to nobody, and
// hand folders over to that user.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace skylark::test {

inline constexpr uid_t NobodyId = 65534;
inline constexpr gid_t NogroupId = 65534;

[[nodiscard]] inline bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// Gives path to the user that AsOrdinaryUser runs as (nothing to do unless the tests run as root).
inline void GiveToOrdinaryUser(const std::filesystem::path& path)
{
    if (RunningAsRoot() && ::chown(path.c_str(), NobodyId, NogroupId) != 0) {
        throw std::runtime_error("chown failed: " + path.string());
    }
}

// Gives path and everything below it to that user.
inline void GiveTreeToOrdinaryUser(const std::filesystem::path& path)
{
    GiveToOrdinaryUser(path);
    if (RunningAsRoot() && std::filesystem::is_directory(std::filesystem::symlink_status(path))) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (::lchown(entry.path().c_str(), NobodyId, NogroupId) != 0) {
                throw std::runtime_error("chown failed: " + entry.path().string());
            }
        }
    }
}

// Runs body in a child process as nobody (or as the current user when that is not root) and returns
// the text body returned, or a description of how the child failed. Checks belong in the parent.
inline std::string AsOrdinaryUser(const std::function<std::string()>& body)
{
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        return "<pipe failed>";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return "<fork failed>";
    }
    if (child == 0) {
        ::close(pipe_fds[0]);
        if (RunningAsRoot() && (::setgroups(0, nullptr) != 0 || ::setgid(NogroupId) != 0 || ::setuid(NobodyId) != 0)) {
            ::_exit(3);
        }
        const std::string out = body();
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(pipe_fds[1], out.data() + done, out.size() - done);
            if (n <= 0) {
                ::_exit(4);
            }
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "<the child failed with status " + std::to_string(status) + ">";
    }
    return out;
}

} // namespace skylark::test
