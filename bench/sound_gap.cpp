// How much silence the sound player adds between consecutive files, against a player that opens
// and closes the output device for every file. Both play the same Morse files through SDL's disk
// driver, which paces in real time and records every sample the device consumed.
//
//   sound_gap PROGRAM_DIR [FILES]
#include "core/common/StreamLog.h"
#include "sound/SdlSoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The naive way: a device per file, closed when the file has sounded.
void PlayWithFreshDevice(const std::string& path)
{
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &samples, &length) == nullptr) {
        return;
    }
    format.callback = nullptr;
    format.samples = 512;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &format, &have, 0);
    if (device != 0) {
        SDL_QueueAudio(device, samples, length);
        SDL_PauseAudioDevice(device, 0);
        while (SDL_GetQueuedAudioSize(device) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::uint32_t frameBytes = SDL_AUDIO_BITSIZE(have.format) / 8U * have.channels;
        std::this_thread::sleep_for(
            std::chrono::duration<double>(double(have.samples) * frameBytes / (double(have.freq) * frameBytes)));
        SDL_CloseAudioDevice(device);
    }
    SDL_FreeWAV(samples);
}

// Seconds of sound in a WAV file, as SDL reads it.
double Seconds(const std::string& path, std::vector<Sint16>* samples16 = nullptr)
{
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &buf, &length) == nullptr) {
        return 0.0;
    }
    const double frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels;
    if (samples16 != nullptr && format.format == AUDIO_S16SYS && format.channels == 1) {
        const auto* s = reinterpret_cast<const Sint16*>(buf);
        samples16->insert(samples16->end(), s, s + length / 2);
    }
    SDL_FreeWAV(buf);
    return length / frameBytes / format.freq;
}

std::vector<Sint16> ReadRaw(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<Sint16> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_gap PROGRAM_DIR [FILES]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int files = argc > 2 ? std::atoi(argv[2]) : 12;
    // ".-- -..": dit and dah alternate with the letter gap, as in a NAVAID identifier.
    std::vector<std::string> plays;
    const char* names[] = {"dit.wav", "dah.wav", "dah.wav", "pause.wav", "dah.wav", "dit.wav", "dit.wav", "pause.wav"};
    for (int i = 0; i < files; ++i) {
        plays.push_back(dir + "/" + names[i % 8]);
    }
    const std::string recording =
        (std::filesystem::temp_directory_path() / ("skylark-sound-gap-" + std::to_string(::getpid()) + ".raw"))
            .string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<Sint16> expected;
    double soundSeconds = 0.0;
    for (const std::string& p : plays) {
        soundSeconds += Seconds(p, &expected);
    }
    const int joins = files - 1;

    // The program's player: one device kept open. The recording shows every sample.
    double keptWall = 0.0;
    long extraSamples = 0;
    {
        skylark::StreamLog log(stderr, false, skylark::StreamLog::Style::Plain);
        skylark::SdlSoundPlayer player(log);
        const auto t0 = Clock::now();
        for (const std::string& p : plays) {
            player.PlaySoundFile(p);
        }
        player.Drain();
        keptWall = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    {
        const std::vector<Sint16> rec = ReadRaw(recording);
        std::size_t first = 0;
        while (first < rec.size() && rec[first] == 0) {
            ++first;
        }
        std::size_t expFirst = 0;
        while (expFirst < expected.size() && expected[expFirst] == 0) {
            ++expFirst;
        }
        std::size_t last = rec.size();
        while (last > first && rec[last - 1] == 0) {
            --last;
        }
        std::size_t expLast = expected.size();
        while (expLast > expFirst && expected[expLast - 1] == 0) {
            --expLast;
        }
        extraSamples = static_cast<long>(last - first) - static_cast<long>(expLast - expFirst);
        const bool same = extraSamples == 0 && std::equal(expected.begin() + static_cast<long>(expFirst),
                                                          expected.begin() + static_cast<long>(expLast),
                                                          rec.begin() + static_cast<long>(first));
        std::printf("kept-open player: %ld samples of silence added over %d joins (recording %s the files' samples), "
                    "%.3f s for %.3f s of sound\n",
                    extraSamples, joins, same ? "is exactly" : "differs from", keptWall, soundSeconds);
    }

    // A device per file: the device is closed between files, so the silence shows in the time taken.
    const auto t0 = Clock::now();
    for (const std::string& p : plays) {
        PlayWithFreshDevice(p);
    }
    const double freshWall = std::chrono::duration<double>(Clock::now() - t0).count();
    // Measured against the kept-open player's time, so the driver's own pacing cancels out.
    const double perJoin = joins > 0 ? (freshWall - keptWall) / joins : 0.0;
    std::printf("device-per-file player: about %.1f ms (%.0f samples at 44.1 kHz) of silence per join, "
                "%.3f s for %.3f s of sound\n",
                perJoin * 1000.0, perJoin * 44100.0, freshWall, soundSeconds);
    std::filesystem::remove(recording);
    SDL_Quit();
    return 0;
}
