// Playing one WAV file synchronously: the call returns when the file has sounded.
#pragma once

#include <string>

namespace skylark {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the WAV file at path if an ordinary file is there; otherwise returns at once.
    // Reports nothing.
    virtual void PlaySoundFile(const std::string& path) = 0;
};

} // namespace skylark
