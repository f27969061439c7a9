// The learner's sound files as one set. Each set lives in a folder of its own inside the learner's
// sound folder; a small manifest, written last, names the set in force, the choice it was made for
// and each file's size and checksum. A new set is written beside the old one (files that do not
// change are linked, not written again), flushed, and only then named in the manifest, so that a
// crash at any moment leaves either the old set or the new one in force, never a mix.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

class SoundSet {
public:
    static constexpr const char* ManifestName = "manifest";
    static constexpr const char* SetPrefix = "set-";

    // One file of a set. recipe: the values its content depends on (no spaces); a file of the old
    // set with the same name and recipe is reused. make: its bytes, called only when needed.
    struct Part {
        std::string name;
        std::string recipe;
        std::function<std::string()> make;
    };

    explicit SoundSet(std::string folder)
        : m_folder(std::move(folder))
    {
    }

    // The folder of the set in force when the manifest names exactly choice and every one of
    // parts with its recipe and the size and checksum it has on disk; nullopt otherwise (a set
    // made by a program that made a file differently for the same choice has another recipe).
    [[nodiscard]] std::optional<std::string> Verified(const std::string& choice, const std::vector<Part>& parts) const;
    // The folder of the set the manifest names, when every file it lists is whole (whatever the
    // choice); nullopt otherwise.
    [[nodiscard]] std::optional<std::string> InForce() const;
    // What tells this manifest from any other: it changes whenever the manifest is replaced or
    // removed (empty while there is none).
    [[nodiscard]] std::string ManifestStamp() const;
    // Writes the set for choice and puts it in force; returns the new set's folder, or sets error
    // (an errno) and failedPath and returns nullopt, leaving the set in force as it was. The
    // learner's folder must exist.
    std::optional<std::string> Replace(const std::string& choice, const std::vector<Part>& parts, int& error,
                                       std::string& failedPath);
    // No set in force any more: removes the manifest, then every set; 0 or an errno.
    int Clear();
    // Removes what interrupted writes left behind: every set folder the manifest does not name and
    // the temporary files of the manifest and of single sound files (name.wav.XXXXXX). Writing and
    // removing hold the folder's lock (flock), so another run's set in the making is left alone.
    void RemoveLeftovers() const;

    [[nodiscard]] const std::string& Folder() const { return m_folder; }
    // 64-bit FNV-1a of bytes, as the manifest writes it.
    [[nodiscard]] static std::string Checksum(const std::string& bytes);

private:
    struct Entry {
        std::string name;
        long long size = 0;
        std::string checksum;
        std::string recipe;
    };
    struct Manifest {
        std::string choice;
        std::string set;
        std::vector<Entry> entries;
    };
    [[nodiscard]] std::optional<Manifest> ReadManifest() const;
    // RemoveLeftovers with the folder's lock already held.
    void RemoveUnlocked() const;
    [[nodiscard]] std::string Path(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

} // namespace skylark
