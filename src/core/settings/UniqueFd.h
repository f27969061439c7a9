// A file descriptor that closes itself: every way out of a function that opened one closes it, and
// a moved-from holder closes nothing (so a number the system has handed out again is never closed).
#pragma once

#include <cerrno>
#include <unistd.h>
#include <utility>

namespace skylark {

class UniqueFd final {
public:
    UniqueFd() = default;
    // Takes fd over; a negative fd (a failed open) holds nothing.
    explicit UniqueFd(int fd) noexcept
        : m_fd(fd < 0 ? -1 : fd)
    {
    }
    UniqueFd(UniqueFd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            Reset(std::exchange(other.m_fd, -1));
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Reset(); }

    [[nodiscard]] int Get() const noexcept { return m_fd; }
    [[nodiscard]] bool Valid() const noexcept { return m_fd >= 0; }
    explicit operator bool() const noexcept { return Valid(); }

    // Closes now and says how it went: 0, or close's errno (some file systems report a failed
    // write only there). The descriptor is released either way, as close(2) releases it on Linux.
    [[nodiscard]] int Close() noexcept
    {
        if (m_fd < 0) {
            return 0;
        }
        const int result = ::close(std::exchange(m_fd, -1));
        return result == 0 ? 0 : errno;
    }

    // Closes what is held without a word (nothing is left to report it to) and holds fd instead.
    // errno is kept, so a failure taken from it just before still reads the same.
    void Reset(int fd = -1) noexcept
    {
        if (m_fd >= 0 && m_fd != fd) {
            const int saved = errno;
            ::close(m_fd);
            errno = saved;
        }
        m_fd = fd < 0 ? -1 : fd;
    }

private:
    int m_fd = -1;
};

} // namespace skylark
