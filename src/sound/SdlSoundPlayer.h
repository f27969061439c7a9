// Synchronous WAV playback through SDL2. One output device is opened on first use and kept open
// while sounds follow each other; each file's samples are queued behind the previous file's, so
// consecutive files sound back to back with no added silence. A call returns at once; Sounding()
// says whether its files still sound, until less than about four device buffers (46 ms) remain, so
// that the next file, queued then, follows with nothing between. The device pulls what it plays
// from a StaticMixer, which mixes in the receiver static that files ask for, unbroken across their
// joins. An open device keeps waking the program (and keeps a sound server's output awake), so the
// program closes it once nothing has played for a while (CloseIfIdle); the next sound opens it
// again. What fails (a device that will not open, a file that will not play) is told to the log,
// each failure once: a file that fails at every play is told at its first.
#pragma once

#include "core/common/Log.h"
#include "core/common/SoundPlayer.h"
#include "core/sounds/SampleSink.h"
#include "core/sounds/SoundGenerator.h"
#include "sound/StaticMixer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace skylark {

class SdlSoundPlayer final : public SoundPlayer, public SampleSink {
public:
    // Files larger than this are not Morse elements or beacon tones; they are not played.
    static constexpr std::int64_t MaxFileBytes = 64LL * 1024 * 1024;
    // No real sound file has a sample rate outside these. A header that claims one is refused:
    // converting it would need an absurd buffer (beyond SDL's int sizes for a rate of a few Hz).
    static constexpr int MinRate = 4000;
    static constexpr int MaxRate = 192000;
    // A sample replaced or stopped while it sounds falls to zero over this long instead of being
    // cut, which would click; the next sample starts right after the fall.
    static constexpr double CutFadeSeconds = 0.004;

    explicit SdlSoundPlayer(LogSink& log)
        : m_log(log)
    {
    }
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Queues the file after what is queued (nothing between them) and returns at once.
    void PlaySoundFile(const std::string& path) override;
    // Whether the files queued are still sounding: until the device has taken all but its last few
    // buffers of them. Samples are not waited for.
    bool Sounding() const override;
    // Fades out whatever still sounds (CutFadeSeconds), drops the rest of it and queues the
    // samples behind the fall; returns at once.
    void PlaySamples(const std::vector<std::int16_t>& samples, int rate) override { HandSamples(samples, rate, true); }
    // Queues the samples behind what is queued, nothing between; returns at once.
    void QueueSamples(const std::vector<std::int16_t>& samples, int rate) override
    {
        HandSamples(samples, rate, false);
    }
    // What is queued, in seconds; none while no device is open.
    [[nodiscard]] std::optional<double> QueuedSeconds() const override
    {
        return m_device != 0 && m_bytesPerSecond != 0
                   ? std::optional<double>(static_cast<double>(m_queuedBytes) / m_bytesPerSecond)
                   : std::nullopt;
    }
    // Fades out whatever still sounds (CutFadeSeconds) and drops the rest of it.
    void StopSamples() override;
    // Bytes queued and not yet taken by the device (0 while it is closed); not the static's fall
    // after the last file. May be read from any thread.
    [[nodiscard]] std::uint32_t QueuedBytes() const { return m_queuedBytes; }
    // The device's own buffer, in seconds: the least time from queueing to sounding (0 before the
    // device first opens). May be read from any thread.
    [[nodiscard]] double BufferSeconds() const { return m_bufferSeconds; }
    // Waits until everything queued has sounded, the static's fall included.
    void Drain();
    // The driver in use ("dummy" after a fallback), empty before the first play.
    [[nodiscard]] std::string DriverName() const;
    // Closes the device when nothing is left to sound. Not with SDL's "disk" driver, which records
    // to a file that each opening would start afresh. True when something still sounds (the device
    // stays open; ask again later).
    bool CloseIfIdle();
    [[nodiscard]] bool DeviceOpen() const { return m_device != 0; }

private:
    bool EnsureOpen();
    // Starts SDL's audio on the driver in force and opens the device; undoes the start on failure
    // and says why in why.
    bool InitAndOpen(std::string& why);
    bool OpenDevice(std::string& why);
    // Tells the log of a failure, unless the same was told before.
    void Fail(const std::string& text);
    // The fall of whatever sounds (see CutFadeSeconds); under the device's lock.
    void FadeOutLocked();
    // Plays samples in place of what sounds (replace: after its fall) or behind it.
    void HandSamples(const std::vector<std::int16_t>& samples, int rate, bool replace);
    // Converts samples of the given format to the device's and queues them with the static they
    // ask for; false, and why, when they cannot be.
    bool Queue(std::uint16_t format, std::uint8_t channels, int freq, const std::uint8_t* data, std::uint32_t length,
               const std::optional<LiveStatic>& live, std::string& why);
    // Bytes still to sound: the queue's, and with tail the static's fall after it.
    [[nodiscard]] std::uint32_t PendingBytes(bool tail) const;
    void WaitUntilQueuedBelow(std::uint32_t bytes, double seconds, bool tail);
    // The device's callback: fills its buffer from the mixer.
    static void Fill(void* player, std::uint8_t* stream, int length);

    LogSink& m_log;
    std::set<std::string> m_told; // the failures told, each once
    std::uint32_t m_device = 0;
    bool m_files = false; // files were queued since the last samples
    std::unique_ptr<StaticMixer> m_mixer;
    std::atomic<std::uint32_t> m_queuedBytes{0}; // the mixer's queue, as last seen under the device's lock
    std::uint32_t m_opened = 0;
    bool m_initialised = false;
    bool m_unavailable = false;
    int m_freq = 0;
    std::uint16_t m_format = 0;
    std::uint8_t m_channels = 0;
    std::uint32_t m_bufferBytes = 0;
    std::uint32_t m_bytesPerSecond = 0;
    // m_bufferBytes / m_bytesPerSecond for other threads, which must not read those two while a
    // device opens.
    std::atomic<double> m_bufferSeconds{0.0};
};

} // namespace skylark
