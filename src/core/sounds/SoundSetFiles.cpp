#include "core/sounds/SoundSetFiles.h"

#include "core/settings/SettingsLocation.h"

#include <cstring>

namespace skylark {

SoundFiles::Outcome SoundSetFiles::Write(const Job& job)
{
    Outcome outcome;
    SoundSet set(job.folder);
    int error = 0;
    std::string failed = job.folder;
    if (job.builtIn) {
        error = set.Clear();
        // Files that earlier versions wrote straight into the folder.
        for (const SoundSet::Part& part : job.parts) {
            const std::string path = job.folder + "/" + part.name;
            if (const int e = m_system.RemoveFile(path); e != 0 && error == 0) {
                error = e;
                failed = path;
            }
        }
    } else if (error = m_system.MakeFolders(job.folder); error == 0) {
        outcome.setFolder = set.Replace(job.choice, job.parts, error, failed);
    }
    if (error != 0) {
        outcome.problem = "Your sound files cannot be saved: " + failed + ": " + std::strerror(error);
        if (!job.builtIn) {
            outcome.setFolder = set.InForce(); // what a failed write left in force: the set before it
        }
    }
    return outcome;
}

} // namespace skylark
