// What became of a change of a file on disk: done, or the step that failed, the file it failed on
// and the system's reason, kept as values so that whoever learns of it can show it or log it
// ("rename skylark.ini.tmp-Ab12Cd to skylark.ini: Permission denied").
#pragma once

#include <string>

namespace skylark {

// The steps of a locked replacement of a file, in the order they are taken.
enum class FileStep {
    Done,            // nothing failed
    Name,            // the path is empty: there is no file to change
    FollowLink,      // following a symbolic link to the file it names
    OpenLock,        // opening (or creating) the lock file "<file>.lock"
    RemoveFolder,    // removing an empty folder that stands where the lock file belongs
    Lock,            // taking the advisory lock on the lock file
    Read,            // reading the old text
    CheckWritable,   // the user's own permission to write the file
    CreateTemporary, // creating the temporary file of a unique name beside it
    WriteTemporary,  // writing the new text to it
    SetMode,         // giving it the old file's permissions
    SyncTemporary,   // flushing it to the disk
    CloseTemporary,  // closing it
    Rename,          // renaming it over the file
};

class [[nodiscard]] FileResult final {
public:
    // Done.
    FileResult() = default;
    // step failed on path (and other, for a rename's destination) with errno error; an error of 0
    // counts as EIO, so a failure always has a cause.
    [[nodiscard]] static FileResult Failed(FileStep step, int error, std::string path, std::string other = {});

    [[nodiscard]] bool Ok() const { return m_step == FileStep::Done; }
    [[nodiscard]] FileStep Step() const { return m_step; }
    // The errno of the failure; 0 when done.
    [[nodiscard]] int Error() const { return m_error; }
    // The file the step failed on (the temporary file for its own steps); empty when done.
    [[nodiscard]] const std::string& Path() const { return m_path; }
    // One line for a person: what was being done to which file, and the system's reason. Empty when done.
    [[nodiscard]] std::string Message() const;

private:
    FileStep m_step = FileStep::Done;
    int m_error = 0;
    std::string m_path;
    std::string m_other;
};

} // namespace skylark
