#include "core/settings/IniFile.h"

#include "core/settings/AtomicFile.h"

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
    std::size_t begin = 0;      // first byte of the line
    std::size_t contentEnd = 0; // end of the content, before "\r\n" or "\n"
    std::size_t end = 0;        // one past the line end (the "\n"), or the end of the text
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
    std::string_view name;      // section or key name
    std::string_view value;     // the key's value, blanks dropped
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
    std::size_t sectionLine = 0; // index of the header line
    std::size_t lastKeyLine = 0; // last key line of the section (the header when it has none)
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
    const std::optional<std::string> text = AtomicFile::Read(path);
    if (!text) {
        return std::nullopt;
    }
    return Lookup(*text, section, key);
}

bool IniFile::Write(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    return TryWrite(path, section, key, value).Ok();
}

bool IniFile::Write(const std::string& path, std::span<const IniEntry> entries)
{
    return TryWrite(path, entries).Ok();
}

FileResult IniFile::TryWrite(const std::string& path, std::string_view section, std::string_view key,
                             std::string_view value)
{
    const IniEntry entry{section, key, value};
    return TryWrite(path, std::span<const IniEntry>(&entry, 1));
}

FileResult IniFile::TryWrite(const std::string& path, std::span<const IniEntry> entries)
{
    return AtomicFile::Rewrite(path, [entries](std::string_view old) {
        std::string text(old);
        for (const IniEntry& entry : entries) {
            text = Update(text, entry.section, entry.key, entry.value);
        }
        return text;
    });
}

int IniFile::CreateIfMissing(const std::string& path, std::string_view text)
{
    const FileResult result = AtomicFile::CreateIfMissing(path, text);
    return result.Ok() ? 0 : result.Error();
}

std::string IniFile::LockPathOf(const std::string& path)
{
    return AtomicFile::LockPathOf(path);
}

bool IniFile::IsTemporaryName(std::string_view fileName, std::string_view name)
{
    return AtomicFile::IsTemporaryName(fileName, name);
}

} // namespace skylark
