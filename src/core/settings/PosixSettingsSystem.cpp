#include "core/settings/PosixSettingsSystem.h"

#include "core/settings/AtomicFile.h"
#include "core/settings/IniFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace skylark {

namespace {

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
    if (::access(AtomicFile::FolderOf(file).c_str(), W_OK | X_OK) != 0) {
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
    const std::string parent = AtomicFile::FolderOf(folder);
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
    const std::optional<std::string> bytes = AtomicFile::Read(from);
    if (!bytes) {
        return ENOENT;
    }
    // Under the settings file's lock: a second copy starting at the same moment copies nothing over
    // what the first made, and neither sees a half-made file.
    return IniFile::CreateIfMissing(to, *bytes);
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
