#include "core/settings/PosixSettingsSystem.h"

#include "core/settings/IniFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skylark {

namespace {

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A write goes beside the file a link points to, so that is the file whose place counts.
std::string ResolvedFile(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) {
        return resolved;
    }
    return path;
}

std::optional<std::string> ProcessVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

PosixSettingsSystem::PosixSettingsSystem()
    : m_environment(&ProcessVariable)
{
}

PosixSettingsSystem::PosixSettingsSystem(Environment environment)
    : m_environment(std::move(environment))
{
}

std::optional<std::string> PosixSettingsSystem::Variable(const std::string& name) const
{
    return m_environment(name);
}

int PosixSettingsSystem::WriteError(const std::string& path) const
{
    const std::string file = ResolvedFile(path);
    struct stat st { };
    if (::stat(file.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return EISDIR;
        }
        if (::access(file.c_str(), W_OK) != 0) {
            return errno;
        }
    } else if (errno != ENOENT) {
        return errno;
    }
    // The file is replaced by renaming a new one over it, which needs its folder's permission.
    if (::access(ParentOf(file).c_str(), W_OK | X_OK) != 0) {
        return errno;
    }
    return 0;
}

bool PosixSettingsSystem::IsReadableFile(const std::string& path) const
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

int PosixSettingsSystem::MakeFolders(const std::string& folder)
{
    struct stat st { };
    if (::stat(folder.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    }
    const std::string parent = ParentOf(folder);
    if (parent != folder && parent != "." && parent != "/") {
        if (const int error = MakeFolders(parent); error != 0) {
            return error;
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

int PosixSettingsSystem::CopyFile(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return errno;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(in);
            return error;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    // Under the settings file's lock: a second copy starting at the same moment copies nothing over
    // what the first made, and neither sees a half-made file.
    return IniFile::CreateIfMissing(to, bytes);
}

int PosixSettingsSystem::WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string temp = path + ".XXXXXX";
    const int out = ::mkstemp(temp.data());
    if (out < 0) {
        return errno;
    }
    int error = 0;
    if (!WriteAll(out, bytes.data(), bytes.size()) || ::fchmod(out, 0644) != 0 || ::fsync(out) != 0) {
        error = errno;
    }
    if (::close(out) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable.
    const int dir = ::open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

bool PosixSettingsSystem::IsOwnedByUser(const std::string& path) const
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}

int PosixSettingsSystem::RemoveFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return errno;
    }
    return 0;
}

} // namespace skylark
