#include "core/settings/IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace skylark {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        const auto lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
        const auto ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
        if (lx != ly) {
            return false;
        }
    }
    return true;
}

// One line of the file: where it starts, its content (without the line end) and its full extent.
struct Line {
    std::size_t begin = 0;   // first byte of the line
    std::size_t contentEnd = 0; // end of the content, before "\r\n" or "\n"
    std::size_t end = 0;     // one past the line end (the "\n"), or the end of the text
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        Line line;
        line.begin = pos;
        if (nl == std::string_view::npos) {
            // The last line has no "\n". A CR as the very last byte is its line end all the same, so
            // that the line reads the same before and after a write completes it with the "\n".
            line.end = text.size();
            line.contentEnd = text.back() == '\r' ? text.size() - 1 : text.size();
        } else {
            line.end = nl + 1;
            line.contentEnd = (nl > pos && text[nl - 1] == '\r') ? nl - 1 : nl;
        }
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

// What a line means. A NUL byte ends what can be read of a line, as in a C reader.
enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;  // section or key name
    std::string_view value; // the key's value, blanks dropped
    std::size_t valueBegin = 0; // offsets of the raw text after "=" within the line content
};

Parsed Parse(std::string_view content, bool first)
{
    if (first && content.substr(0, kBom.size()) == kBom) {
        content.remove_prefix(kBom.size());
    }
    if (const std::size_t nul = content.find('\0'); nul != std::string_view::npos) {
        content = content.substr(0, nul);
    }
    const std::string_view trimmed = Trim(content);
    Parsed p;
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') {
        return p;
    }
    if (trimmed.front() == '[') {
        // A header without its closing bracket still names a section: the rest of the line.
        std::string_view inner = trimmed.substr(1);
        if (const std::size_t close = inner.find(']'); close != std::string_view::npos) {
            inner = inner.substr(0, close);
        }
        p.kind = Kind::Section;
        p.name = Trim(inner);
        return p;
    }
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) {
        return p;
    }
    p.kind = Kind::Key;
    p.name = Trim(trimmed.substr(0, eq));
    p.value = Trim(trimmed.substr(eq + 1));
    return p;
}

struct Location {
    bool sectionFound = false;
    std::size_t sectionLine = 0;   // index of the header line
    std::size_t lastKeyLine = 0;   // last key line of the section (the header when it has none)
    bool keyFound = false;
    std::size_t keyLine = 0;
    std::string_view value;
};

Location Find(std::string_view text, const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    Location loc;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const Parsed p = Parse(text.substr(line.begin, line.contentEnd - line.begin), i == 0);
        if (p.kind == Kind::Section) {
            if (loc.sectionFound) {
                // The first section of that name counts; later ones are left alone.
                if (inSection) {
                    break;
                }
                continue;
            }
            inSection = EqualNoCase(p.name, section);
            if (inSection) {
                loc.sectionFound = true;
                loc.sectionLine = i;
                loc.lastKeyLine = i;
            }
            continue;
        }
        if (!inSection || p.kind != Kind::Key) {
            continue;
        }
        loc.lastKeyLine = i;
        if (EqualNoCase(p.name, key)) {
            loc.keyFound = true;
            loc.keyLine = i;
            loc.value = p.value;
            return loc;
        }
    }
    return loc;
}

// What must follow the text so that a line can be added after it: nothing after a complete line,
// "\n" after a last line that ends in a bare CR (making it a CRLF), otherwise a whole line end.
std::string_view LineEndBefore(std::string_view text, std::string_view eol)
{
    if (text.empty() || text.back() == '\n') {
        return {};
    }
    return text.back() == '\r' ? std::string_view("\n") : eol;
}

std::string Sanitised(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    return out;
}

std::optional<std::string> ReadWholeFile(const std::string& path, bool& exists)
{
    exists = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    exists = true;
    if (!S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a path names once symbolic links are followed (a link may lead to another, relative
// links count from the link's own folder); the path itself when it is no link or does not exist yet.
// nullopt for a loop of links or a link that cannot be read.
std::optional<std::string> FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) == target.size()) {
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(n));
        current = target.front() == '/' ? target : DirectoryOf(current) + "/" + target;
    }
    return std::nullopt;
}

// Holds the advisory lock that every change of a settings file takes: flock on "<file>.lock"
// beside it. The lock file stays: removing it on release let a fast writer keep making new ones
// that a waiter, holding the old one, never caught (a waiter then failed its write). A waiter that
// finds the name gone or taken by another file (removed by hand) locks that one instead, so two
// holders never hold different files.
class WriteLock {
public:
    explicit WriteLock(const std::string& target) : m_path(IniFile::LockPathOf(target))
    {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0 && errno == EACCES) {
                // Another user's lock file, left by a killed write: a lock needs no write permission.
                fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            }
            if (fd < 0) {
                if (errno == EINTR || (errno == EISDIR && ::rmdir(m_path.c_str()) == 0)) {
                    continue;
                }
                m_error = errno;
                return;
            }
            int locked = 0;
            while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
            }
            struct stat held {};
            struct stat named {};
            if (locked == 0 && ::fstat(fd, &held) == 0 && ::stat(m_path.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_fd = fd;
                return;
            }
            m_error = locked != 0 ? errno : 0;
            ::close(fd);
            if (locked != 0) {
                return;
            }
        }
        m_error = EAGAIN;
    }
    ~WriteLock()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    [[nodiscard]] bool Held() const { return m_fd >= 0; }
    [[nodiscard]] int Error() const { return m_error != 0 ? m_error : EIO; }

private:
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Under the lock no other write is under way, so a temporary file of the program's naming beside
// the file is left over from a write that was killed, or from an earlier version: it goes. A folder
// in such a place goes only when it is empty; the writes do not need its name anyway.
void RemoveStaleTemporaries(const std::string& target)
{
    const std::string folder = DirectoryOf(target);
    const std::string fileName = FileNameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (IniFile::IsTemporaryName(fileName, entry->d_name)) {
            stale.emplace_back(folder + "/" + entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string& path : stale) {
        struct stat st {};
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

// Replaces the file at target with text, atomically: a new temporary file of a unique name (made
// with O_EXCL, so no other writer can share it) is written, flushed and renamed over the file. A
// failure removes the temporary file and leaves the old file as it was; errno tells why.
bool ReplaceWith(const std::string& target, std::string_view text, mode_t mode)
{
    std::string temp = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::optional<std::string> IniFile::Lookup(std::string_view text, std::string_view section, std::string_view key)
{
    const std::vector<Line> lines = SplitLines(text);
    const Location loc = Find(text, lines, section, key);
    if (!loc.keyFound) {
        return std::nullopt;
    }
    return std::string(loc.value.substr(0, MaxValueLength));
}

std::string IniFile::Update(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value)
{
    const std::vector<Line> lines = SplitLines(text);
    const Location loc = Find(text, lines, section, key);
    // New lines follow the file's own line ends.
    const bool crlf = !lines.empty() && lines.front().end > lines.front().contentEnd + 1;
    const std::string_view eol = crlf ? "\r\n" : "\n";
    const std::string keyLine = Sanitised(key) + "=" + Sanitised(value);

    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    if (loc.keyFound) {
        const Line& line = lines[loc.keyLine];
        out.append(text.substr(0, line.begin));
        // Keep the key as it is spelled in the file; only the value changes.
        const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
        const std::size_t eq = content.find('=');
        out.append(content.substr(0, eq + 1));
        out.append(Sanitised(value));
        out.append(text.substr(line.contentEnd));
        return out;
    }
    if (loc.sectionFound) {
        const Line& after = lines[loc.lastKeyLine];
        out.append(text.substr(0, after.end));
        out.append(LineEndBefore(text.substr(0, after.end), eol));
        out.append(keyLine);
        out.append(eol);
        out.append(text.substr(after.end));
        return out;
    }
    out.append(text);
    out.append(LineEndBefore(text, eol));
    out.append("[");
    out.append(Sanitised(section));
    out.append("]");
    out.append(eol);
    out.append(keyLine);
    out.append(eol);
    return out;
}

std::optional<std::string> IniFile::Read(const std::string& path, std::string_view section, std::string_view key)
{
    bool exists = false;
    const std::optional<std::string> text = ReadWholeFile(path, exists);
    if (!text) {
        return std::nullopt;
    }
    return Lookup(*text, section, key);
}

bool IniFile::Write(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value)
{
    const IniEntry entry{section, key, value};
    return Write(path, std::span<const IniEntry>(&entry, 1));
}

bool IniFile::Write(const std::string& path, std::span<const IniEntry> entries)
{
    // Through a symbolic link the link's target gets the new text, and the link stays a link.
    // No path (nowhere to keep the file) is no place in the current directory either.
    const std::optional<std::string> target = path.empty() ? std::nullopt : FollowLinks(path);
    if (!target) {
        return false;
    }
    // A second copy of the program writes the same file: each read-modify-write holds the lock, so
    // neither loses the other's keys.
    const WriteLock lock(*target);
    if (!lock.Held()) {
        return false;
    }
    RemoveStaleTemporaries(*target);
    bool exists = false;
    const std::optional<std::string> old = ReadWholeFile(*target, exists);
    if (exists && !old) {
        // A file we cannot read (or a directory in its place) is not overwritten blindly.
        return false;
    }
    std::string text = old.value_or(std::string());
    for (const IniEntry& entry : entries) {
        text = Update(text, entry.section, entry.key, entry.value);
    }

    mode_t mode = 0644;
    if (exists) {
        if (text == *old) {
            return true; // nothing changes, so nothing is written
        }
        // Renaming over a file needs only the directory's permission: a file the user may not
        // write (made read-only, or someone else's) must refuse the write as writing to it would.
        if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) {
            return false;
        }
        struct stat st {};
        if (::stat(target->c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        }
    }
    return ReplaceWith(*target, text, mode);
}

int IniFile::CreateIfMissing(const std::string& path, std::string_view text)
{
    if (path.empty()) {
        return ENOENT;
    }
    const WriteLock lock(path);
    if (!lock.Held()) {
        return lock.Error();
    }
    RemoveStaleTemporaries(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        return 0; // another copy of the program made it first
    }
    return ReplaceWith(path, text, 0644) ? 0 : (errno != 0 ? errno : EIO);
}

std::string IniFile::LockPathOf(const std::string& path)
{
    return path + ".lock";
}

bool IniFile::IsTemporaryName(std::string_view fileName, std::string_view name)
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
