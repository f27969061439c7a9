// The program's sound player: loads the SDL player plug-in from the program directory when the
// first sound plays, and passes every sound to it. Without the plug-in (or without any audio) the
// program runs silent, as it does when a sound file is missing; the log is told why, once.
#pragma once

#include "core/common/Log.h"
#include "core/common/SoundPlayer.h"
#include "core/sounds/SampleSink.h"
#include "sound/SoundPlugin.h"

#include <atomic>
#include <string>

namespace skylark {

class LazySoundPlayer final : public SoundPlayer, public SampleSink {
public:
    // log: told when the plug-in will not load, and handed to the player it makes.
    LazySoundPlayer(std::string pluginPath, LogSink& log)
        : m_pluginPath(std::move(pluginPath))
        , m_log(log)
    {
    }
    ~LazySoundPlayer() override;
    LazySoundPlayer(const LazySoundPlayer&) = delete;
    LazySoundPlayer& operator=(const LazySoundPlayer&) = delete;

    void PlaySoundFile(const std::string& path) override;
    bool Sounding() const override;
    void PlaySamples(const std::vector<std::int16_t>& samples, int rate) override;
    void QueueSamples(const std::vector<std::int16_t>& samples, int rate) override;
    [[nodiscard]] std::optional<double> QueuedSeconds() const override;
    void StopSamples() override;
    // What the device has still to take, and the length of its own buffer (0 before the first
    // sound). May be read from any thread.
    [[nodiscard]] unsigned QueuedBytes() const;
    [[nodiscard]] double BufferSeconds() const;
    // Closes the sound device when nothing is left to sound (see SdlSoundPlayer::CloseIfIdle);
    // true when something still sounds and the device stays open.
    bool CloseIfIdle();
    // Whether the plug-in has been loaded (by the first sound).
    [[nodiscard]] bool Loaded() const { return m_loaded; }

private:
    bool Load();

    std::string m_pluginPath;
    LogSink& m_log;
    bool m_tried = false;
    SkylarkSoundTable m_table{};
    std::atomic<bool> m_loaded{false}; // set once m_table holds a player
};

} // namespace skylark
