// Replacing the whole text of a file at once, so that it is never seen truncated or half-written:
// the new text goes to a temporary file of a unique name beside it, is flushed to disk and renamed
// over the old one. Two copies of the program may change one file: each read-modify-write holds an
// advisory lock (flock on "<file>.lock" beside it), so no change is lost, and the temporary files
// that killed writes or earlier versions left beside the file are removed under that lock.
#pragma once

#include "core/settings/FileResult.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skylark {

class AtomicFile final {
public:
    // The new text of a file made from its old text ("" when there is no file yet).
    using Change = std::function<std::string(std::string_view old)>;

    // The whole text of the file at path; nullopt when it is missing, is no regular file or cannot
    // be read.
    [[nodiscard]] static std::optional<std::string> Read(const std::string& path);

    // Under the file's lock: reads the file, hands its text to change and replaces the file with
    // what change returns. A change that returns the text unchanged leaves the file alone; a file
    // that is there but cannot be read is not replaced, nor one the user may not write (renaming
    // needs only the folder's permission); a replacement keeps the old file's permissions (0644 for
    // a new file). Through a symbolic link the link's target is replaced and the link stays a link.
    // Done, or the step that failed and why; nothing is changed then.
    static FileResult Rewrite(const std::string& path, const Change& change);

    // Creates the file at path with text under the file's lock, unless something is at path by
    // then (another copy of the program made it first: done all the same). A link at path counts
    // as there and is not followed.
    static FileResult CreateIfMissing(const std::string& path, std::string_view text);

    // The folder of the file at path ("." for a bare name, "/" for a file at the root).
    [[nodiscard]] static std::string FolderOf(const std::string& path);

    // The lock file beside path ("skylark.ini.lock"). It stays once made: removing it on release
    // let a fast writer keep making new ones that a waiter, holding the old one, never caught.
    [[nodiscard]] static std::string LockPathOf(const std::string& path);
    // Whether name, in the folder of a file named fileName, is one of the program's own temporary
    // files: "skylark.ini.tmp-XXXXXX" of this version's writes and the fixed "skylark.ini.tmp" of
    // earlier versions. Any other name is the learner's and is never touched.
    [[nodiscard]] static bool IsTemporaryName(std::string_view fileName, std::string_view name);
};

} // namespace skylark
