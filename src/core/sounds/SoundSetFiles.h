// The program's way of writing the learner's sound folder: a new set written beside the old one and
// put in force by its manifest, or every set removed for the built-in sound.
#pragma once

#include "core/sounds/SoundFiles.h"

namespace skylark {

class SettingsSystem;

class SoundSetFiles final : public SoundFiles {
public:
    explicit SoundSetFiles(SettingsSystem& system)
        : m_system(system)
    {
    }
    // A set that cannot be written leaves the one in force as it was, and says so in the outcome.
    [[nodiscard]] Outcome Write(const Job& job) override;

private:
    SettingsSystem& m_system; // only its file operations, which keep no state
};

} // namespace skylark
