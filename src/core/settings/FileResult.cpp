/*
 * Turns a failed step of a file change into a value and, only when asked, into one line of text.
 * Failed() stores the step, the errno and the paths; Message() picks the wording from the step and
 * appends the system's reason.
 */
#include "core/settings/FileResult.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace skylark {

FileResult FileResult::Failed(FileStep step, int error, std::string path, std::string other)
{
    FileResult result;
    result.m_step = step;
    // With an errno of 0, Message() would end in the system's text for no error.
    result.m_error = error != 0 ? error : EIO;
    result.m_path = std::move(path);
    result.m_other = std::move(other);
    return result;
}

std::string FileResult::Message() const
{
    std::string what;
    switch (m_step) {
    case FileStep::Done:
        // Leaves before the shared return below, which would add a colon and an errno text to a
        // change that succeeded.
        return {};
    case FileStep::Name:
        what = "write to an empty path";
        break;
    case FileStep::FollowLink:
        what = "follow the link " + m_path;
        break;
    case FileStep::OpenLock:
        what = "open the lock file " + m_path;
        break;
    case FileStep::RemoveFolder:
        what = "remove the folder " + m_path;
        break;
    case FileStep::Lock:
        what = "lock " + m_path;
        break;
    case FileStep::Read:
        what = "read " + m_path;
        break;
    case FileStep::CheckWritable:
    case FileStep::WriteTemporary:
        what = "write " + m_path;
        break;
    case FileStep::CreateTemporary:
        what = "create " + m_path;
        break;
    case FileStep::SetMode:
        what = "set the permissions of " + m_path;
        break;
    case FileStep::SyncTemporary:
        what = "flush " + m_path + " to the disk";
        break;
    case FileStep::CloseTemporary:
        what = "close " + m_path;
        break;
    case FileStep::Rename:
        // The one step whose text names two files; m_other is not used by the other cases.
        what = "rename " + m_path + " to " + m_other;
        break;
    }
    // The standard library's text for an errno is strerror's, without its shared buffer.
    return what + ": " + std::generic_category().message(m_error);
}

} // namespace skylark
