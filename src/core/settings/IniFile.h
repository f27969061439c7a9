// Reading and writing one value of an INI file, with the behaviour the program relies on:
// section and key names match without regard to case, the first of a repeated section or key
// counts, blanks around a value are dropped, a value reads back cut to 253 characters, and a write
// changes only the one line it replaces (or adds), leaving every other byte of the file as it was.
// The file itself is replaced through AtomicFile: never seen truncated or half-written, under the
// file's lock ("<file>.lock"), so two copies of the program lose none of each other's writes.
// A write that would change nothing leaves the file alone; a file the user may not write is not
// replaced; through a symbolic link the link's target is written.
#pragma once

#include "core/settings/FileResult.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skylark {

// One value to write: key in section.
struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

class IniFile {
public:
    static constexpr std::size_t MaxValueLength = 253;

    // The value of key in section, cut to MaxValueLength; nullopt when the file, the section or
    // the key is missing or the file cannot be read. An empty value is returned as "".
    [[nodiscard]] static std::optional<std::string> Read(const std::string& path, std::string_view section,
                                                         std::string_view key);

    // Writes value under key in section, creating file, section and key as needed.
    // Returns false when the file could not be written (nothing is changed then). Holds the file's
    // lock while it reads and replaces the file.
    static bool Write(const std::string& path, std::string_view section, std::string_view key, std::string_view value);
    // Writes several values at once, in order, as one replacement of the file: keys that belong
    // together (a sound choice, a record kept in several lists) are then never seen half-written,
    // whenever the program is killed. False, and nothing changed, when the file could not be written.
    static bool Write(const std::string& path, std::span<const IniEntry> entries);
    // The same two writes, saying why one failed: the step, the file and the system's reason, to
    // be handed on to whoever reports it.
    static FileResult TryWrite(const std::string& path, std::string_view section, std::string_view key,
                               std::string_view value);
    static FileResult TryWrite(const std::string& path, std::span<const IniEntry> entries);

    // Creates the file at path with text under the file's lock, unless it exists by then (another
    // copy of the program made it first: 0 all the same). 0, or the errno of the failure.
    [[nodiscard]] static int CreateIfMissing(const std::string& path, std::string_view text);

    // The lock file beside path ("skylark.ini.lock"), as AtomicFile names it.
    [[nodiscard]] static std::string LockPathOf(const std::string& path);
    // Whether name, in the folder of a settings file named fileName, is one of the program's own
    // temporary files (AtomicFile::IsTemporaryName): "skylark.ini.tmp-XXXXXX" and the old
    // "skylark.ini.tmp". Any other name is the learner's and is never touched.
    [[nodiscard]] static bool IsTemporaryName(std::string_view fileName, std::string_view name);

    // The same operations on the text of a file, for the two above and for tests.
    [[nodiscard]] static std::optional<std::string> Lookup(std::string_view text, std::string_view section,
                                                           std::string_view key);
    [[nodiscard]] static std::string Update(std::string_view text, std::string_view section, std::string_view key,
                                            std::string_view value);
};

} // namespace skylark
