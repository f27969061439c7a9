// Receiver static across the joins of consecutive Morse files, as the program plays a NAVAID
// identifier: static baked into each file (each file's own noise, at full level from its first
// sample to its last) against static the player mixes in live. Both are played through the
// program's player on SDL's disk driver, which records every sample the device consumed; the tones
// are taken away and what is left is the static as heard. Figures: the step from one sample to the
// next at the joins against the steps elsewhere (a click where the noise restarts), the level in
// the first and last 2 ms (a hard start and stop), the tones' places, and the mixer's cost.
//
//   static_joins [FILES]
#include "core/common/StreamLog.h"
#include "core/sounds/SoundGenerator.h"
#include "sound/SdlSoundPlayer.h"
#include "sound/StaticMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Samples = std::vector<std::int16_t>;
constexpr int kRate = 44100;
constexpr double kLevel = 0.2; // static at 20 % of the tone

Samples ReadRaw(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Samples out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return out;
}

double Rms(const std::vector<double>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += s[i] * s[i];
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

struct Figures {
    double joinStep = 0;   // mean |step| at the joins over the mean |step| inside the files
    double startLevel = 0; // RMS in the first 2 ms over the steady RMS
    double endLevel = 0;   // RMS in the last 2 ms of the last file over the steady RMS
    double residue = 0;    // the largest sample left once the tones are taken away, over the steady RMS
};

// Plays the files through the player on the disk driver; the static as heard, tones taken away.
Figures Measure(const std::vector<std::string>& paths, const Samples& tones, const std::vector<std::size_t>& joins,
                const std::string& recording)
{
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    {
        skylark::StreamLog log(stderr, false, skylark::StreamLog::Style::Plain);
        skylark::SdlSoundPlayer player(log);
        for (const std::string& p : paths) {
            player.PlaySoundFile(p);
        }
        player.Drain();
    }
    const Samples rec = ReadRaw(recording);
    // The tones' place: the offset near the first sound where they match the recording best.
    std::size_t first = 0;
    while (first < rec.size() && rec[first] == 0) {
        ++first;
    }
    std::size_t best = first;
    double bestScore = -1e300;
    for (std::size_t at = first > 2000 ? first - 2000 : 0; at <= first + 50 && at + tones.size() <= rec.size(); ++at) {
        double score = 0;
        for (std::size_t i = 0; i < 20000 && i < tones.size(); ++i) {
            score += static_cast<double>(rec[at + i]) * tones[i];
        }
        if (score > bestScore) {
            bestScore = score;
            best = at;
        }
    }
    std::vector<double> noise(tones.size());
    for (std::size_t i = 0; i < tones.size() && best + i < rec.size(); ++i) {
        noise[i] = static_cast<double>(rec[best + i]) - tones[i];
    }
    const std::size_t fade = 2 * 1764;
    const double steady = Rms(noise, fade, noise.size() - fade);
    double atJoins = 0;
    for (const std::size_t j : joins) {
        atJoins += std::abs(noise[j] - noise[j - 1]);
    }
    atJoins /= static_cast<double>(joins.size());
    double inside = 0;
    std::size_t count = 0;
    for (std::size_t i = 1; i < noise.size(); ++i) {
        if (std::find(joins.begin(), joins.end(), i) == joins.end()) {
            inside += std::abs(noise[i] - noise[i - 1]);
            ++count;
        }
    }
    inside /= static_cast<double>(count);
    double residue = 0;
    for (const double v : noise) {
        residue = std::max(residue, std::abs(v));
    }
    const std::size_t ms2 = kRate / 500;
    return {atJoins / inside, Rms(noise, 0, ms2) / steady, Rms(noise, noise.size() - ms2, noise.size()) / steady,
            residue / steady};
}

void Write(const std::string& path, const skylark::Track& track)
{
    std::ofstream f(path, std::ios::binary);
    const std::string bytes = track.WavBytes();
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::max(2, std::atoi(argv[1])) : 96;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skylark-static-joins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "baked");
    std::filesystem::create_directories(dir / "live");
    skylark::SoundOptions o;
    o.staticLevel = kLevel;
    skylark::SoundOptions quiet = o;
    quiet.staticLevel = 0;
    const auto live = skylark::SoundGenerator::MorseFiles(o);
    auto baked = skylark::SoundGenerator::MorseFiles(quiet);
    std::uint32_t seed = 1;
    for (std::size_t k = 0; k < baked.size(); ++k) {
        baked[k].track.AddStatic(kLevel, seed++); // as the files were made before the player mixed it
        Write((dir / "baked" / baked[k].name).string(), baked[k].track);
        Write((dir / "live" / live[k].name).string(), live[k].track);
    }
    // ".-- -..", repeated: dit and dah alternate with the letter gap, as in a NAVAID identifier.
    const int order[] = {0, 1, 1, 2, 1, 0, 0, 2};
    std::vector<std::string> bakedPaths, livePaths;
    Samples tones;
    std::vector<std::size_t> joins;
    for (int i = 0; i < files; ++i) {
        const auto& f = live[static_cast<std::size_t>(order[i % 8])];
        bakedPaths.push_back((dir / "baked" / f.name).string());
        livePaths.push_back((dir / "live" / f.name).string());
        tones.insert(tones.end(), f.track.Samples().begin(), f.track.Samples().end());
        joins.push_back(tones.size());
    }
    joins.pop_back();
    const std::string recording = (dir / "speaker.raw").string();
    const Figures b = Measure(bakedPaths, tones, joins, recording);
    const Figures l = Measure(livePaths, tones, joins, recording);
    std::printf("static across %d consecutive Morse files (%zu joins), 15 WPM, static at %.0f %% of the tone:\n", files,
                joins.size(), kLevel * 100);
    std::printf("  %-28s %14s %14s\n", "", "baked in files", "mixed live");
    std::printf("  %-28s %14.2f %14.2f\n", "step at joins / elsewhere", b.joinStep, l.joinStep);
    std::printf("  %-28s %14.2f %14.2f\n", "level, first 2 ms / steady", b.startLevel, l.startLevel);
    std::printf("  %-28s %14.2f %14.2f\n", "level, last 2 ms / steady", b.endLevel, l.endLevel);
    std::printf("  %-28s %14.2f %14.2f\n", "largest residue / steady", b.residue, l.residue);

    // The mixer's cost on the device's thread: a minute of files with static, pulled 512 at a time.
    skylark::StaticMixer mixer(kRate, 1);
    Samples buffer(512);
    const auto t0 = std::chrono::steady_clock::now();
    std::size_t pulled = 0;
    while (pulled < 60u * kRate) {
        if (mixer.Queued() < 4096) {
            const auto& f = live[static_cast<std::size_t>(order[pulled % 8])].track;
            mixer.Push(f.Samples(), f.Live());
        }
        mixer.Pull(buffer.data(), buffer.size());
        pulled += buffer.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("  mixer: %.1f ns a sample, %.3f %% of one core in real time\n", seconds / pulled * 1e9,
                seconds / (static_cast<double>(pulled) / kRate) * 100);
    std::filesystem::remove_all(dir);
    return 0;
}
