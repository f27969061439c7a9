/*
 * Keeps a folder of sound files that changes from one complete set to the next through the rename
 * of a single manifest. Replace fills a fresh set folder, flushes it, renames the new manifest
 * into place and then clears away what that manifest does not name. Verified and InForce read the
 * manifest back and compare it with the bytes on disk. Replace, Clear and RemoveLeftovers hold the
 * folder's lock for their whole run; the reading methods take none and rely on the manifest being
 * swapped in one step.
 */
#include "core/sounds/SoundSet.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skylark {

namespace {

constexpr const char* kManifestHeader = "skylark sound set 1";

// write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// done until all are out. On false, errno still holds the cause for WriteAndClose.
bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes an open file's bytes, flushes them to the disk and closes it; 0 or an errno.
int WriteAndClose(int fd, const std::string& bytes)
{
    int error = 0;
    // The short-circuit stops at the first failure, so errno belongs to that step. fchmod sets the
    // mode whatever the umask, and widens the 0600 that mkstemp gives the manifest's temporary
    // file.
    if (!WriteAll(fd, bytes) || ::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

// Flushing a file does not make its name in the folder durable; that takes an fsync of the folder
// itself.
int SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    return error;
}

std::optional<std::string> ReadWhole(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        return std::nullopt;
    }
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool IsTemporarySoundFile(const std::string& name)
{
    // What a single file written atomically leaves when interrupted: name.wav.XXXXXX
    const std::size_t dot = name.rfind(".wav.");
    // 5 is the length of ".wav." and 6 that of the random ending: dit.wav.a1B2c3 has the dot at 3
    // and 3 + 5 + 6 = 14 characters.
    return dot != std::string::npos && name.size() == dot + 5 + 6;
}

// Two runs of the same copy may write the folder at once: each write, and each clean-up of what
// interrupted writes left, holds the folder's lock, so that one never takes the other's set in the
// making for a leftover. Held until the object goes.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) { }
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

std::string SoundSet::Checksum(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes) {
        // The cast keeps bytes of 0x80 and above from being sign-extended, which would flip the
        // upper bits of h.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::optional<SoundSet::Manifest> SoundSet::ReadManifest() const
{
    const std::optional<std::string> text = ReadWhole(Path(ManifestName));
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    std::string line;
    if (!std::getline(lines, line) || line != kManifestHeader) {
        return std::nullopt;
    }
    Manifest m;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "choice") {
            words >> m.choice;
        } else if (kind == "set") {
            words >> m.set;
        } else if (kind == "file") {
            Entry e;
            // A line short of one of the four fields voids the whole manifest. Since fields are
            // split at white space, a name or recipe must be one unbroken, non-empty word.
            if (!(words >> e.name >> e.size >> e.checksum >> e.recipe)) {
                return std::nullopt;
            }
            m.entries.push_back(e);
        } else if (kind == "end") {
            // Written last: a manifest without it is not whole.
            if (m.set.rfind(SetPrefix, 0) != 0 || m.set.find('/') != std::string::npos) {
                // Path(m.set) must stay directly inside m_folder, so an empty name, one without
                // the prefix or one with a slash is refused.
                return std::nullopt;
            }
            return m;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SoundSet::Verified(const std::string& choice, const std::vector<Part>& parts) const
{
    const std::optional<Manifest> m = ReadManifest();
    if (!m || m->choice != choice) {
        return std::nullopt;
    }
    const std::string set = Path(m->set);
    for (const Part& part : parts) {
        const Entry* entry = nullptr;
        for (const Entry& e : m->entries) {
            if (e.name == part.name) {
                entry = &e;
            }
        }
        if (entry == nullptr || entry->recipe != part.recipe) {
            return std::nullopt;
        }
        const std::optional<std::string> bytes = ReadWhole(set + "/" + part.name);
        if (!bytes || static_cast<long long>(bytes->size()) != entry->size || Checksum(*bytes) != entry->checksum) {
            return std::nullopt;
        }
    }
    return set;
}

std::optional<std::string> SoundSet::InForce() const
{
    const std::optional<Manifest> m = ReadManifest();
    if (!m) {
        return std::nullopt;
    }
    std::vector<Part> parts;
    for (const Entry& e : m->entries) {
        // The parts come from the manifest itself, so choice and recipes agree as long as it is
        // not replaced in between, and the files' bytes are what is tested. Verified does not call
        // make, so it can be null.
        parts.push_back({e.name, e.recipe, nullptr});
    }
    return Verified(m->choice, parts);
}

std::string SoundSet::ManifestStamp() const
{
    struct stat st { };
    if (::stat(Path(ManifestName).c_str(), &st) != 0) {
        return {};
    }
    // Each manifest is a new file renamed into place: a new inode, whatever its times.
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::optional<std::string> SoundSet::Replace(const std::string& choice, const std::vector<Part>& parts, int& error,
                                             std::string& failedPath)
{
    const FolderLock lock(m_folder);
    const std::optional<Manifest> old = ReadManifest();
    std::string set = Path(std::string(SetPrefix) + "XXXXXX");
    if (::mkdtemp(set.data()) == nullptr) {
        error = errno;
        failedPath = m_folder;
        return std::nullopt;
    }
    ::chmod(set.c_str(), 0755);
    Manifest next{choice, std::filesystem::path(set).filename().string(), {}};
    error = 0;
    for (const Part& part : parts) {
        const std::string path = set + "/" + part.name;
        bool reused = false;
        if (old) {
            for (const Entry& e : old->entries) {
                if (e.name != part.name || e.recipe != part.recipe) {
                    continue;
                }
                // Linked only when the old file is still whole.
                const std::string from = Path(old->set) + "/" + e.name;
                const std::optional<std::string> bytes = ReadWhole(from);
                if (bytes && static_cast<long long>(bytes->size()) == e.size && Checksum(*bytes) == e.checksum &&
                    ::link(from.c_str(), path.c_str()) == 0) {
                    // A hard link shares the data with the old set's file, which therefore
                    // survives when the old set is removed at the end.
                    next.entries.push_back(e);
                    reused = true;
                }
                // The first matching entry settles it: if that file is damaged or cannot be
                // linked, it is made anew below.
                break;
            }
        }
        if (reused) {
            continue;
        }
        const std::string bytes = part.make();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        error = fd < 0 ? errno : WriteAndClose(fd, bytes);
        if (error != 0) {
            failedPath = path;
            break;
        }
        next.entries.push_back({part.name, static_cast<long long>(bytes.size()), Checksum(bytes), part.recipe});
    }
    // The file names must be on disk before a manifest can mention them, or a crash could leave it
    // naming files that are gone.
    if (error == 0 && (error = SyncFolder(set)) != 0) {
        failedPath = set;
    }
    if (error == 0) {
        std::ostringstream text;
        text << kManifestHeader << "\nchoice " << next.choice << "\nset " << next.set << "\n";
        for (const Entry& e : next.entries) {
            text << "file " << e.name << " " << e.size << " " << e.checksum << " " << e.recipe << "\n";
        }
        text << "end\n";
        // The temporary file lies in the same folder so that rename replaces the manifest in one
        // step; its prefix lets RemoveUnlocked find it after a crash.
        std::string temp = Path(std::string(ManifestName) + ".XXXXXX");
        const int fd = ::mkstemp(temp.data());
        error = fd < 0 ? errno : WriteAndClose(fd, text.str());
        if (error == 0 && ::rename(temp.c_str(), Path(ManifestName).c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(temp.c_str());
            failedPath = Path(ManifestName);
        } else {
            SyncFolder(m_folder); // makes the switch itself durable
        }
    }
    if (error != 0) {
        // An error here means the rename did not happen, so the old manifest still stands and just
        // the new folder goes; files linked into it live on in the old set.
        std::error_code ignored;
        std::filesystem::remove_all(set, ignored);
        return std::nullopt;
    }
    // RemoveLeftovers would open the folder anew and wait without end for the lock this call
    // already holds.
    RemoveUnlocked();
    return set;
}

int SoundSet::Clear()
{
    const FolderLock lock(m_folder);
    if (::unlink(Path(ManifestName).c_str()) == 0) {
        SyncFolder(m_folder); // the set is out of force before any of it goes
    } else if (errno != ENOENT) {
        return errno;
    }
    // With the manifest gone, RemoveUnlocked finds no set in force, so every set folder counts as
    // old. This also runs when there was no manifest to begin with.
    RemoveUnlocked();
    return 0;
}

void SoundSet::RemoveLeftovers() const
{
    const FolderLock lock(m_folder);
    RemoveUnlocked();
}

void SoundSet::RemoveUnlocked() const
{
    const std::optional<Manifest> m = ReadManifest();
    std::error_code ec;
    // Paths are collected first, since it is unspecified whether a directory iterator shows
    // changes made during the walk.
    std::vector<std::filesystem::path> gone;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, ec)) {
        const std::string name = item.path().filename().string();
        const bool oldSet = name.rfind(SetPrefix, 0) == 0 && !(m && m->set == name);
        const bool tempManifest = name.rfind(std::string(ManifestName) + ".", 0) == 0;
        if (oldSet || tempManifest || IsTemporarySoundFile(name)) {
            gone.push_back(item.path());
        }
    }
    for (const auto& path : gone) {
        std::filesystem::remove_all(path, ec);
    }
}

} // namespace skylark
