// One write of the learner's sound folder, and what does it: the set of files of a choice put in
// force (see SoundSet), or for the built-in sound the learner's files removed. The program's writer
// is SoundSetFiles; tests put their own in between to hold a write or see where it runs.
#pragma once

#include "core/sounds/SoundSet.h"

#include <optional>
#include <string>
#include <vector>

namespace skylark {

class SoundFiles {
public:
    struct Job {
        std::string folder;                // the learner's sound folder
        std::string choice;                // the choice as the manifest names it
        std::vector<SoundSet::Part> parts; // the files of the set (for the built-in sound, their names)
        bool builtIn = false;              // no set: the learner's files go
    };
    struct Outcome {
        std::optional<std::string> setFolder; // the set in force afterwards; none: the built-in sounds
        std::string problem;                  // empty, or why the files could not be written
    };

    virtual ~SoundFiles() = default;
    // Called on the writer's thread, one job at a time.
    [[nodiscard]] virtual Outcome Write(const Job& job) = 0;
};

} // namespace skylark
