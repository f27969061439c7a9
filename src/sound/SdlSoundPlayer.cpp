#include "sound/SdlSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>

namespace skylark {

namespace {
constexpr int kWantedFreq = 44100;
constexpr Uint16 kWantedSamples = 512;     // small buffers: about 12 ms at 44.1 kHz
constexpr std::uint32_t kBuffersAhead = 4; // about 46 ms at 44.1 kHz
// Enough of a file's opening to hold its chunks before the samples.
constexpr std::size_t kHeadBytes = 4096;

// The whole file, read once: its chunks are checked, its live static read and its samples decoded
// from these bytes. Nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path, std::size_t expectedBytes)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        return std::nullopt;
    }
    std::string bytes(expectedBytes, '\0');
    f.read(bytes.data(), static_cast<std::streamsize>(expectedBytes));
    bytes.resize(static_cast<std::size_t>(f.gcount()));
    return bytes;
}

// Whether each chunk up to the samples fits in the file. SDL reserves as many bytes as a chunk's
// header claims before it reads the chunk: a few hundred bytes that claim 4 GiB would reserve
// 4 GiB. A file that is not RIFF at all is left to SDL, which refuses it.
bool ChunksFit(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return true;
    }
    const std::uint64_t fileBytes = bytes.size();
    std::uint64_t at = 12;
    while (at + 8 <= fileBytes) {
        const auto* header = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::uint32_t size = std::uint32_t{header[4]} | (std::uint32_t{header[5]} << 8) |
                                   (std::uint32_t{header[6]} << 16) | (std::uint32_t{header[7]} << 24);
        if (size > fileBytes - at - 8) {
            return false;
        }
        if (std::memcmp(header, "data", 4) == 0) {
            break;
        }
        at += 8 + std::uint64_t{size} + (size & 1U);
    }
    return true;
}

// Holds the device's lock, so the device's callback does not run meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device)
        : m_device(device)
    {
        SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(m_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID m_device;
};
} // namespace

SdlSoundPlayer::~SdlSoundPlayer()
{
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
    }
    if (m_initialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlSoundPlayer::DriverName() const
{
    const char* name = m_initialised ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlSoundPlayer::Fail(const std::string& text)
{
    if (m_told.insert(text).second) {
        m_log.Log(LogLevel::Failure, text);
    }
}

bool SdlSoundPlayer::OpenDevice(std::string& why)
{
    SDL_AudioSpec want{};
    want.freq = kWantedFreq;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kWantedSamples;
    want.callback = &SdlSoundPlayer::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_device == 0) {
        why = std::string("the sound device would not open: ") + SDL_GetError();
        return false;
    }
    m_freq = have.freq;
    m_format = have.format;
    m_channels = have.channels;
    const std::uint32_t frameBytes = (SDL_AUDIO_BITSIZE(have.format) / 8U) * have.channels;
    m_bufferBytes = static_cast<std::uint32_t>(have.samples) * frameBytes;
    m_bytesPerSecond = static_cast<std::uint32_t>(have.freq) * frameBytes;
    m_bufferSeconds = m_bytesPerSecond ? static_cast<double>(m_bufferBytes) / m_bytesPerSecond : 0.0;
    // Not yet pulling: the mixer is made before the device starts. Each opening gets other noise.
    m_mixer = std::make_unique<StaticMixer>(have.freq, have.channels, ++m_opened);
    SDL_PauseAudioDevice(m_device, 0);
    if (m_opened == 1) {
        const std::string channels = have.channels == 1 ? "1 channel" : std::to_string(have.channels) + " channels";
        m_log.Log(LogLevel::Info, "sound: " + DriverName() + " driver, " + std::to_string(have.freq) + " Hz, " +
                                      channels + ", " + std::to_string(have.samples) + " frames a buffer");
    }
    return true;
}

bool SdlSoundPlayer::InitAndOpen(std::string& why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("SDL's audio would not start: ") + SDL_GetError();
        return false;
    }
    m_initialised = true;
    if (OpenDevice(why)) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_initialised = false;
    return false;
}

bool SdlSoundPlayer::EnsureOpen()
{
    if (m_device != 0) {
        return true;
    }
    if (m_unavailable) {
        return false;
    }
    std::string why;
    if (m_initialised) { // closed while idle: open again on the driver already chosen
        if (OpenDevice(why)) {
            return true;
        }
        Fail("sound (" + DriverName() + "): " + why + "; starting again");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_initialised = false;
    }
    // Leave SIGINT and SIGTERM to the program: they must still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (InitAndOpen(why)) {
        return true;
    }
    // No sound hardware or server: the silent driver keeps the program's timing.
    const std::string first = why;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (InitAndOpen(why)) {
        Fail("no sound: " + first + "; the sounds are timed in silence");
        return true;
    }
    Fail("no sound: " + first + (why == first ? "" : "; nor on SDL's silent driver: " + why));
    m_unavailable = true;
    return false;
}

void SdlSoundPlayer::Fill(void* player, std::uint8_t* stream, int length)
{
    // Called with the device's lock held. The device's format is 16-bit (no other was allowed).
    auto* self = static_cast<SdlSoundPlayer*>(player);
    self->m_mixer->Pull(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    self->m_queuedBytes = static_cast<std::uint32_t>(self->m_mixer->Queued() * 2);
}

std::uint32_t SdlSoundPlayer::PendingBytes(bool tail) const
{
    if (m_device == 0) {
        return 0;
    }
    const DeviceLock lock(m_device);
    return static_cast<std::uint32_t>((m_mixer->Queued() + (tail ? m_mixer->Tail() : 0)) * 2);
}

void SdlSoundPlayer::WaitUntilQueuedBelow(std::uint32_t bytes, double seconds, bool tail)
{
    // Bounded by the playing time of what is queued, so a stalled device cannot hang the program.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + 1.0);
    for (;;) {
        const std::uint32_t queued = PendingBytes(tail);
        if (queued <= bytes || std::chrono::steady_clock::now() > deadline) {
            break;
        }
        // Sleep for about as long as the samples above the mark take to sound, instead of polling:
        // wake a little early (a busy machine wakes late) and look again; at least a millisecond.
        const double excess = m_bytesPerSecond ? static_cast<double>(queued - bytes) / m_bytesPerSecond : 0.0;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::max(excess - 0.005, 0.001)));
    }
}

bool SdlSoundPlayer::CloseIfIdle()
{
    if (m_device == 0) {
        return false;
    }
    if (PendingBytes(true) > 0) {
        return true;
    }
    if (DriverName() != "disk") {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    return false;
}

void SdlSoundPlayer::PlaySoundFile(const std::string& path)
{
    // The message is made only for a file that fails: every sound of a quiz passes here.
    const auto cannot = [this, &path](const std::string& why) { Fail("cannot play " + path + ": " + why); };
    struct stat st { };
    if (::stat(path.c_str(), &st) != 0) {
        cannot(std::generic_category().message(errno));
        return;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > MaxFileBytes) {
        cannot(S_ISREG(st.st_mode) ? "larger than a sound file can be" : "not a file");
        return;
    }
    const std::optional<std::string> bytes = ReadFile(path, static_cast<std::size_t>(st.st_size));
    if (!bytes) {
        cannot("it cannot be read");
        return;
    }
    if (!ChunksFit(*bytes)) {
        cannot("a chunk claims more than the file holds");
        return;
    }
    if (!EnsureOpen()) {
        return;
    }
    const std::optional<LiveStatic> live = LiveStatic::FromWav(std::string_view(*bytes).substr(0, kHeadBytes));
    SDL_AudioSpec fileSpec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &fileSpec, &samples, &length) == nullptr) {
        cannot(SDL_GetError());
        return;
    }
    if (fileSpec.freq < MinRate || fileSpec.freq > MaxRate) {
        SDL_FreeWAV(samples);
        cannot("a sample rate of " + std::to_string(fileSpec.freq) + " Hz");
        return;
    }
    std::string why;
    const bool queued = Queue(fileSpec.format, fileSpec.channels, fileSpec.freq, samples, length, live, why);
    SDL_FreeWAV(samples);
    if (!queued) {
        cannot(why);
        return;
    }
    m_files = true;
}

bool SdlSoundPlayer::Sounding() const
{
    // Over once a few buffers are left: the next file, queued then, still follows with nothing
    // between. The static's fall after the last file is not waited for: it sounds only if no file
    // follows.
    return m_files && PendingBytes(false) > kBuffersAhead * m_bufferBytes;
}

bool SdlSoundPlayer::Queue(std::uint16_t format, std::uint8_t channels, int freq, const std::uint8_t* samples,
                           std::uint32_t length, const std::optional<LiveStatic>& live, std::string& why)
{
    SDL_AudioCVT cvt{};
    const int build = SDL_BuildAudioCVT(&cvt, format, channels, freq, m_format, static_cast<Uint8>(m_channels), m_freq);
    if (build < 0) {
        why = std::string("no conversion to the device's format: ") + SDL_GetError();
        return false;
    }
    const Uint8* out = samples;
    Uint32 outLength = length;
    Uint8* converted = nullptr;
    if (build > 0) {
        // The conversion's buffer, sized in 64 bits: SDL computes it in int.
        const std::uint64_t bufferBytes = std::uint64_t{length} * static_cast<std::uint64_t>(std::max(cvt.len_mult, 1));
        if (bufferBytes > static_cast<std::uint64_t>(MaxFileBytes)) {
            why = "converted, larger than a sound file can be";
            return false;
        }
        converted = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bufferBytes)));
        if (converted == nullptr) {
            why = "out of memory";
            return false;
        }
        SDL_memcpy(converted, samples, length);
        cvt.buf = converted;
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            why = std::string("converting: ") + SDL_GetError();
            SDL_free(converted);
            return false;
        }
        out = converted;
        outLength = static_cast<Uint32>(cvt.len_cvt);
    }
    // Whole frames only, so a truncated file cannot shift the channels of the next one.
    const std::uint32_t frameBytes = (SDL_AUDIO_BITSIZE(m_format) / 8U) * m_channels;
    outLength -= outLength % std::max<std::uint32_t>(frameBytes, 1);
    if (outLength > 0) {
        std::vector<std::int16_t> frames(outLength / 2);
        SDL_memcpy(frames.data(), out, frames.size() * 2);
        const DeviceLock lock(m_device);
        m_mixer->Push(std::move(frames), live);
        m_queuedBytes = static_cast<std::uint32_t>(m_mixer->Queued() * 2);
    }
    if (converted != nullptr) {
        SDL_free(converted);
    }
    return true;
}

void SdlSoundPlayer::HandSamples(const std::vector<std::int16_t>& samples, int rate, bool replace)
{
    if (rate < MinRate || rate > MaxRate || samples.size() * 2 > static_cast<std::size_t>(MaxFileBytes)) {
        Fail("cannot play a sample at " + std::to_string(rate) + " Hz of " + std::to_string(samples.size()) +
             " samples");
        return;
    }
    if (!EnsureOpen()) {
        return;
    }
    if (replace) {
        const DeviceLock lock(m_device);
        FadeOutLocked();
    }
    m_files = false; // the files queued are dropped, or no longer what Sounding() waits for
    if (std::string why; !Queue(AUDIO_S16SYS, 1, rate, reinterpret_cast<const std::uint8_t*>(samples.data()),
                                static_cast<std::uint32_t>(samples.size() * 2), std::nullopt, why)) {
        Fail("cannot play a sample at " + std::to_string(rate) + " Hz: " + why);
    }
}

void SdlSoundPlayer::StopSamples()
{
    m_files = false;
    if (m_device != 0) {
        const DeviceLock lock(m_device);
        FadeOutLocked();
    }
}

void SdlSoundPlayer::FadeOutLocked()
{
    m_mixer->FadeOut(static_cast<int>(std::lround(CutFadeSeconds * m_freq)));
    m_queuedBytes = static_cast<std::uint32_t>(m_mixer->Queued() * 2);
}

void SdlSoundPlayer::Drain()
{
    if (m_device == 0) {
        return;
    }
    const double queuedSeconds = m_bytesPerSecond ? static_cast<double>(PendingBytes(true)) / m_bytesPerSecond : 0.0;
    WaitUntilQueuedBelow(0, queuedSeconds, true);
    // The device still holds the last buffer it took from the queue.
    if (m_bytesPerSecond) {
        std::this_thread::sleep_for(
            std::chrono::duration<double>(static_cast<double>(m_bufferBytes) / m_bytesPerSecond));
    }
}

} // namespace skylark
