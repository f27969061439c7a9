// Playing WAV files one after another, with nothing between them.
#pragma once

#include <string>

namespace skylark {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the WAV file at path, if an ordinary file is there, after whatever is playing or queued;
    // otherwise does nothing. Reports nothing. A player may return at once (see Sounding) or only
    // once the file has sounded.
    virtual void PlaySoundFile(const std::string& path) = 0;
    // Whether what it was given is still sounding: true from a PlaySoundFile that returned at once
    // until the file (and any queued after it) has sounded. A player that returns only once the
    // file has sounded is never sounding.
    [[nodiscard]] virtual bool Sounding() const { return false; }
};

} // namespace skylark
