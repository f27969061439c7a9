#include "core/settings/AtomicFile.h"

#include "core/settings/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace skylark {

namespace {

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text of the file at path. Anything that stat cannot find counts as no file (Done, text left
// empty); something there that is no regular file or cannot be read is a failure.
FileResult ReadWholeFile(const std::string& path, std::optional<std::string>& text)
{
    text.reset();
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0) {
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        return FileResult::Failed(FileStep::Read, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, path);
    }
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return FileResult::Failed(FileStep::Read, errno, path);
    }
    std::string read;
    read.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileResult::Failed(FileStep::Read, errno, path);
        }
        if (n == 0) {
            break;
        }
        read.append(buffer, static_cast<std::size_t>(n));
    }
    text = std::move(read);
    return {};
}

// 0, or write's errno.
int WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// The file that a path names once symbolic links are followed (a link may lead to another, relative
// links count from the link's own folder); the path itself when it is no link or does not exist yet.
// A loop of links or a link that cannot be read is a failure.
FileResult FollowLinks(const std::string& path, std::string& target)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return {};
        }
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<std::size_t>(n) == link.size()) {
            return FileResult::Failed(FileStep::FollowLink, n < 0 ? errno : ENAMETOOLONG, current);
        }
        link.resize(static_cast<std::size_t>(n));
        current = link.front() == '/' ? link : AtomicFile::FolderOf(current) + "/" + link;
    }
    return FileResult::Failed(FileStep::FollowLink, ELOOP, path);
}

// Holds the advisory lock that every change of a file takes: flock on "<file>.lock" beside it. A
// waiter that finds the name gone or taken by another file (removed by hand) locks that one
// instead, so two holders never hold different files.
class WriteLock final {
public:
    explicit WriteLock(const std::string& target)
    {
        const std::string path = AtomicFile::LockPathOf(target);
        for (int attempt = 0; attempt < 1000; ++attempt) {
            UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (!fd && errno == EACCES) {
                // Another user's lock file, left by a killed write: a lock needs no write permission.
                fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            }
            if (!fd) {
                const int error = errno;
                if (error == EINTR) {
                    continue;
                }
                if (error == EISDIR) {
                    if (::rmdir(path.c_str()) == 0) {
                        continue;
                    }
                    m_result = FileResult::Failed(FileStep::RemoveFolder, errno, path);
                    return;
                }
                m_result = FileResult::Failed(FileStep::OpenLock, error, path);
                return;
            }
            int locked = 0;
            while ((locked = ::flock(fd.Get(), LOCK_EX)) != 0 && errno == EINTR) { }
            if (locked != 0) {
                m_result = FileResult::Failed(FileStep::Lock, errno, path);
                return;
            }
            struct stat held { };
            struct stat named { };
            if (::fstat(fd.Get(), &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                m_fd = std::move(fd);
                return;
            }
        }
        m_result = FileResult::Failed(FileStep::Lock, EAGAIN, path);
    }

    [[nodiscard]] bool Held() const { return m_fd.Valid(); }
    // Why the lock is not held.
    [[nodiscard]] const FileResult& Result() const { return m_result; }

private:
    UniqueFd m_fd;
    FileResult m_result;
};

struct CloseDirectory {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using UniqueDirectory = std::unique_ptr<DIR, CloseDirectory>;

// Under the lock no other write is under way, so a temporary file of the program's naming beside
// the file is left over from a write that was killed, or from an earlier version: it goes. A folder
// in such a place goes only when it is empty; the writes do not need its name anyway.
void RemoveStaleTemporaries(const std::string& target)
{
    const std::string folder = AtomicFile::FolderOf(target);
    const std::string fileName = FileNameOf(target);
    std::vector<std::string> stale;
    {
        const UniqueDirectory dir(::opendir(folder.c_str()));
        if (!dir) {
            return;
        }
        while (const dirent* entry = ::readdir(dir.get())) {
            if (AtomicFile::IsTemporaryName(fileName, entry->d_name)) {
                stale.emplace_back(folder + "/" + entry->d_name);
            }
        }
    }
    for (const std::string& path : stale) {
        struct stat st { };
        if (::lstat(path.c_str(), &st) != 0) {
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            ::rmdir(path.c_str());
        } else if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) {
            ::unlink(path.c_str());
        }
    }
}

// Fills the temporary file at temp with text and mode, flushes and closes it. The descriptor is
// taken by value: it is closed when this returns, whichever way.
FileResult FillTemporary(UniqueFd fd, const std::string& temp, std::string_view text, mode_t mode)
{
    if (const int error = WriteAll(fd.Get(), text); error != 0) {
        return FileResult::Failed(FileStep::WriteTemporary, error, temp);
    }
    if (::fchmod(fd.Get(), mode) != 0) {
        return FileResult::Failed(FileStep::SetMode, errno, temp);
    }
    if (::fsync(fd.Get()) != 0) {
        return FileResult::Failed(FileStep::SyncTemporary, errno, temp);
    }
    if (const int error = fd.Close(); error != 0) {
        return FileResult::Failed(FileStep::CloseTemporary, error, temp);
    }
    return {};
}

// Replaces the file at target with text, atomically: a new temporary file of a unique name (made
// with O_EXCL, so no other writer can share it) is written, flushed and renamed over the file. A
// failure removes the temporary file and leaves the old file as it was.
FileResult ReplaceWith(const std::string& target, std::string_view text, mode_t mode)
{
    const std::string pattern = target + ".tmp-XXXXXX";
    std::string temp = pattern;
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) {
        return FileResult::Failed(FileStep::CreateTemporary, errno, pattern);
    }
    FileResult result = FillTemporary(std::move(fd), temp, text, mode);
    if (result.Ok() && ::rename(temp.c_str(), target.c_str()) != 0) {
        result = FileResult::Failed(FileStep::Rename, errno, temp, target);
    }
    if (!result.Ok()) {
        ::unlink(temp.c_str());
        return result;
    }
    // Make the rename itself durable.
    if (const UniqueFd dir(::open(AtomicFile::FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) {
        ::fsync(dir.Get());
    }
    return result;
}

} // namespace

std::optional<std::string> AtomicFile::Read(const std::string& path)
{
    std::optional<std::string> text;
    static_cast<void>(ReadWholeFile(path, text));
    return text;
}

FileResult AtomicFile::Rewrite(const std::string& path, const Change& change)
{
    // No path (nowhere to keep the file) is no place in the current directory either.
    if (path.empty()) {
        return FileResult::Failed(FileStep::Name, ENOENT, path);
    }
    std::string target;
    if (FileResult followed = FollowLinks(path, target); !followed.Ok()) {
        return followed;
    }
    const WriteLock lock(target);
    if (!lock.Held()) {
        return lock.Result();
    }
    RemoveStaleTemporaries(target);
    std::optional<std::string> old;
    if (FileResult read = ReadWholeFile(target, old); !read.Ok()) {
        // A file we cannot read (or a directory in its place) is not overwritten blindly.
        return read;
    }
    const std::string text = change(old.value_or(std::string()));

    mode_t mode = 0644;
    if (old) {
        if (text == *old) {
            return {}; // nothing changes, so nothing is written
        }
        // Renaming over a file needs only the directory's permission: a file the user may not
        // write (made read-only, or someone else's) must refuse the write as writing to it would.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return FileResult::Failed(FileStep::CheckWritable, errno, target);
        }
        struct stat st { };
        if (::stat(target.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        }
    }
    return ReplaceWith(target, text, mode);
}

FileResult AtomicFile::CreateIfMissing(const std::string& path, std::string_view text)
{
    if (path.empty()) {
        return FileResult::Failed(FileStep::Name, ENOENT, path);
    }
    const WriteLock lock(path);
    if (!lock.Held()) {
        return lock.Result();
    }
    RemoveStaleTemporaries(path);
    struct stat st { };
    if (::lstat(path.c_str(), &st) == 0) {
        return {}; // another copy of the program made it first
    }
    return ReplaceWith(path, text, 0644);
}

std::string AtomicFile::FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string AtomicFile::LockPathOf(const std::string& path)
{
    return path + ".lock";
}

bool AtomicFile::IsTemporaryName(std::string_view fileName, std::string_view name)
{
    if (name.size() <= fileName.size() + 1 || name.substr(0, fileName.size()) != fileName ||
        name[fileName.size()] != '.') {
        return false;
    }
    const std::string_view rest = name.substr(fileName.size() + 1);
    if (rest == "tmp") {
        return true; // the one fixed name of earlier versions
    }
    // This version's writes: "tmp-" and mkstemp's six letters and digits.
    const std::string_view random = rest.substr(std::min<std::size_t>(rest.size(), 4));
    return rest.substr(0, 4) == "tmp-" && random.size() == 6 && std::all_of(random.begin(), random.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

} // namespace skylark
