// The real SDL player on SDL's "disk" driver, which writes every sample the device consumes to a
// file: what reached the "speaker" can be compared sample by sample with the files played.
#include "core/morse/LetterTable.h"
#include "core/morse/MorsePlayer.h"
#include "core/settings/GeneralFunctions.h"
#include "core/sounds/LiveStatic.h"
#include "core/sounds/SoundGenerator.h"
#include "fakes/Fakes.h"
#include "fakes/OrdinaryUser.h"
#include "fakes/WavFile.h"
#include "sound/SdlSoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

using namespace skylark;
using namespace skylark::test;

namespace {

using Samples = std::vector<std::int16_t>;

std::vector<std::int16_t> Tone(int n, double hz, double amplitude = 12000.0)
{
    Samples s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Never exactly zero, so a file's first and last samples are visible in the recording.
        const double v = amplitude * std::sin(2.0 * 3.14159265358979 * hz * (i + 0.5) / 44100.0);
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v >= 0 ? std::max(1.0, v) : std::min(-1.0, v));
    }
    return s;
}

// The recording with the device's silence before the first sound and after the last one cut
// away. Everything between is what the files made of it, joins included.
Samples Sounded(const Samples& recording)
{
    const auto first = std::find_if(recording.begin(), recording.end(), [](std::int16_t v) { return v != 0; });
    if (first == recording.end()) {
        return {};
    }
    const auto last = std::find_if(recording.rbegin(), recording.rend(), [](std::int16_t v) { return v != 0; });
    return Samples(first, last.base());
}

// A WAV file of samples that asks for live static: the static's chunk before the samples.
std::string WavWithStatic(const Samples& samples, const LiveStatic& live)
{
    std::string wav = WavBytes({}, Samples16(samples));
    const std::string chunk = live.ChunkBytes();
    wav.insert(wav.find("data"), chunk);
    const std::uint32_t riff = static_cast<std::uint32_t>(wav.size() - 8);
    for (int i = 0; i < 4; ++i) {
        wav[4 + static_cast<std::size_t>(i)] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    }
    return wav;
}

double Rms(const Samples& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

int SteepestStep(const Samples& s)
{
    int steepest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
    }
    return steepest;
}

// How many of sought's first samples follow each other in s from at on.
std::size_t SameFrom(const Samples& s, std::size_t at, const Samples& sought)
{
    std::size_t n = 0;
    while (at + n < s.size() && n < sought.size() && s[at + n] == sought[n]) {
        ++n;
    }
    return n;
}

class SdlPlayerTest : public ::testing::Test {
protected:
    SdlPlayerTest()
    {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", recordingPath.c_str(), 1);
        player = std::make_unique<SdlSoundPlayer>(log);
    }

    // Everything the device consumed. Closes the device, so call it once, after the plays.
    Samples Recording()
    {
        player->Drain();
        player.reset();
        return ReadSamples16(ReadFile(recordingPath));
    }

    std::string Put(const std::string& name, const Samples& samples, const WavLayout& layout = {})
    {
        const std::string path = dir.File(name);
        WriteFile(path, WavBytes(layout, Samples16(samples)));
        return path;
    }

    MorsePlayer Morse() { return MorsePlayer(*player, general, table, dir.Path().string()); }

    // Waits until the device has taken at least bytes of what is queued now (it takes its buffers
    // in real time); false after 5 s, a hang guard only.
    bool Taken(std::uint32_t bytes)
    {
        const std::uint32_t queued = player->QueuedBytes();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (player->QueuedBytes() + bytes > queued) {
            if (std::chrono::steady_clock::now() > give_up) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    ScriptedRandom random;
    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general{messages, log};
    LetterTable table{random};
    TempDir dir;
    TempDir recordingDir;
    std::string recordingPath = recordingDir.File("speaker.raw");
    std::unique_ptr<SdlSoundPlayer> player;
};

TEST_F(SdlPlayerTest, ConsecutiveFilesSoundBackToBackWithNoAddedSilence)
{
    // Distinct tones, each starting and ending on a non-zero sample, and a pause of pure zeros:
    // any sample added or lost at a join shifts everything after it.
    const Samples dit = Tone(3528, 1020.0);
    const Samples dah = Tone(10584, 700.0);
    const Samples pause(7056, 0);
    Put("dit.wav", dit);
    Put("dah.wav", dah);
    Put("pause.wav", pause);
    MorsePlayer morse = Morse();

    morse.PlayMorse(".- -...");

    Samples expected;
    for (const Samples* part : {&dit, &dah, &pause, &dah, &dit, &dit, &dit}) {
        expected.insert(expected.end(), part->begin(), part->end());
    }
    const Samples sounded = Sounded(Recording());
    ASSERT_EQ(sounded.size(), expected.size()) << "samples added (or lost) between the files";
    EXPECT_TRUE(sounded == expected) << "the recording is not the files' samples in order";
}

// Files that ask for static, played one after another as the quiz and the chart play a letter:
// the device sounds the files' samples where they were without static, plus one noise that rises
// with the first file, runs on through every join and falls after the last.
TEST_F(SdlPlayerTest, StaticRunsUnbrokenThroughTheJoinsAndTheTonesKeepTheirPlaces)
{
    const Samples dit = Tone(3528, 1020.0);
    const Samples dah = Tone(10584, 700.0);
    const Samples pause(7056, 0);
    const LiveStatic live{1500, 0.04};
    WriteFile(dir.File("dit.wav"), WavWithStatic(dit, live));
    WriteFile(dir.File("dah.wav"), WavWithStatic(dah, live));
    WriteFile(dir.File("pause.wav"), WavWithStatic(pause, live));
    MorsePlayer morse = Morse();

    morse.PlayMorse(".- -...");

    Samples expected;
    std::vector<std::size_t> joins;
    for (const Samples* part : {&dit, &dah, &pause, &dah, &dit, &dit, &dit}) {
        expected.insert(expected.end(), part->begin(), part->end());
        joins.push_back(expected.size());
    }
    joins.pop_back();
    const Samples recording = Recording();
    // The first file's first sample is not zero, and the static starts at zero.
    const auto first = std::find_if(recording.begin(), recording.end(), [](std::int16_t v) { return v != 0; });
    const auto start = static_cast<std::size_t>(first - recording.begin());
    const std::size_t fade = 1764; // 40 ms at 44.1 kHz
    const std::size_t end = expected.size();
    ASSERT_GE(recording.size(), start + end + fade + 512) << "the recording ends early";
    ASSERT_EQ(recording[start], expected[0]);
    Samples noise(end + fade + 512);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::int16_t>(recording[start + i] - (i < end ? expected[i] : 0));
    }
    // The tones at their places: what is left is the noise alone, at its level.
    EXPECT_NEAR(Rms(noise, fade, end), live.rms, live.rms * 0.1);
    for (std::size_t i = 0; i < end; ++i) {
        ASSERT_LT(std::abs(noise[i]), 6 * live.rms) << "a tone out of place at " << i;
    }
    EXPECT_LT(Rms(noise, 0, fade / 8), live.rms * 0.1) << "the static starts hard";
    EXPECT_GT(Rms(noise, end, end + fade / 8), live.rms * 0.7) << "the static stops with the last file";
    EXPECT_LT(Rms(noise, end + fade - fade / 8, end + fade), live.rms * 0.1) << "the static stops hard";
    EXPECT_EQ(Rms(noise, end + fade, noise.size()), 0) << "sound after the static's fall";
    // No join can be heard in it: no step at a join beyond the steps inside the noise, and the
    // same level on either side.
    int steepest = 0;
    for (std::size_t i = fade + 1; i < end; ++i) {
        steepest = std::max(steepest, std::abs(noise[i] - noise[i - 1]));
    }
    for (const std::size_t at : joins) {
        EXPECT_LE(std::abs(noise[at] - noise[at - 1]), steepest) << "at the join at " << at;
        EXPECT_NEAR(Rms(noise, at - 441, at), Rms(noise, at, at + 441), live.rms * 0.5) << "at the join at " << at;
    }
}

// The Sound dialog plays a sample at each change, in place of the one still sounding, and Escape
// silences it, each time in the middle of a tone. Recorded, no cut is a step (a click): what
// sounded falls to zero over a few milliseconds, no step steeper than the tones' own, and the next
// sample follows the fall at once, whole.
TEST_F(SdlPlayerTest, AReplacedOrStoppedSampleFallsToZeroInsteadOfClicking)
{
    const double full = Track::FullAmplitude * 32767.0; // the samples' loudest
    const Samples first = Tone(44100, 1500.0, full);    // the highest pitch: the steepest steps
    const Samples second = Tone(44100, 700.0, full);
    const std::uint32_t buffers = 8 * 512 * 2; // 8 of the device's buffers, ~90 ms

    player->PlaySamples(first, 44100);
    ASSERT_TRUE(Taken(buffers)) << "the device does not take the first sample";
    player->PlaySamples(second, 44100);
    ASSERT_TRUE(Taken(buffers)) << "the device does not take the second sample";
    player->StopSamples();
    const Samples sounded = Sounded(Recording());

    EXPECT_LE(SteepestStep(sounded), std::max(SteepestStep(first), SteepestStep(second)) * 21 / 20) << "a click";
    const std::size_t firstWhole = SameFrom(sounded, 0, first);
    ASSERT_GE(firstWhole, std::size_t{7 * 512}) << "the first sample did not sound as it is";
    ASSERT_LT(firstWhole, first.size()) << "the first sample was not replaced";
    // The second sample begins after the first one's fall: 2 to 5 ms (88 to 220 samples).
    std::size_t start = firstWhole;
    while (start < firstWhole + 400 && SameFrom(sounded, start, second) < 64) {
        ++start;
    }
    const std::size_t fall = start - firstWhole;
    EXPECT_GE(fall, std::size_t{88}) << "the first sample was cut, not faded";
    EXPECT_LE(fall, std::size_t{221}) << "the second sample waits too long";
    const std::size_t secondWhole = SameFrom(sounded, start, second);
    ASSERT_GE(secondWhole, std::size_t{7 * 512}) << "the second sample did not sound as it is";
    ASSERT_LT(secondWhole, second.size()) << "the second sample was not stopped";
    EXPECT_GE(sounded.size() - (start + secondWhole), std::size_t{88}) << "the second sample was cut, not faded";
    EXPECT_LE(sounded.size() - (start + secondWhole), std::size_t{221}) << "sound goes on after its fall";
}

// A stream handed over piece by piece (Ident check's station): each piece queued behind the last
// while it still sounds, and the device sounds them as one, with nothing added, lost or faded at a
// join; the first piece, played, replaces what sounded before.
TEST_F(SdlPlayerTest, QueuedPiecesSoundAsOneStream)
{
    const Samples before = Tone(4410, 700.0);
    std::vector<Samples> pieces;
    Samples expected;
    for (int k = 0; k < 5; ++k) {
        pieces.push_back(Tone(4410 + 37 * k, 900.0 + 100 * k)); // each ends on a non-zero sample
        expected.insert(expected.end(), pieces.back().begin(), pieces.back().end());
    }
    EXPECT_FALSE(player->QueuedSeconds()) << "no device yet: it cannot tell";
    player->PlaySamples(before, 44100);
    ASSERT_TRUE(Taken(4 * 512 * 2));
    player->PlaySamples(pieces[0], 44100);
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        ASSERT_TRUE(Taken(2 * 512 * 2)) << "the device does not take the stream";
        const double waiting = player->QueuedSeconds().value_or(-1);
        player->QueueSamples(pieces[k], 44100);
        // What waits to sound, as the device's own count (what keeps a stream going).
        EXPECT_NEAR(player->QueuedSeconds().value_or(-1) - waiting, pieces[k].size() / 44100.0, 0.001);
    }
    const Samples sounded = Sounded(Recording());
    // The stream begins after the fall of what sounded before it, and runs whole to its end.
    std::size_t start = 0;
    while (start < sounded.size() && SameFrom(sounded, start, expected) < 64) {
        ++start;
    }
    ASSERT_LT(start, sounded.size()) << "the stream never sounded";
    EXPECT_EQ(SameFrom(sounded, start, expected), expected.size()) << "a join added, lost or changed samples";
    EXPECT_EQ(sounded.size() - start, expected.size()) << "something sounded after the stream";
}

// Other threads read the length of the device's buffer (the program's figures on the wait for a
// sound) while the player opens its device, closes it when idle and opens it again. Each read is 0
// (before the first opening) or the buffer's length. (A ThreadSanitizer build checks that no read
// races the opening.)
TEST_F(SdlPlayerTest, TheBufferLengthMayBeReadFromAnotherThreadWhileTheDeviceOpens)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSoundPlayer quiet(log);
    std::atomic<bool> stop{false};
    std::set<double> seen;
    std::thread reader([&] {
        while (!stop) {
            seen.insert(quiet.BufferSeconds());
        }
    });
    for (int k = 0; k < 3; ++k) {
        quiet.PlaySamples(Tone(441, 1020.0), 44100);
        quiet.Drain();
        quiet.CloseIfIdle();
    }
    stop = true;
    reader.join();
    EXPECT_FALSE(quiet.DeviceOpen());
    const double buffer = quiet.BufferSeconds();
    EXPECT_GT(buffer, 0.0);
    EXPECT_LT(buffer, 0.1);
    for (const double s : seen) {
        EXPECT_TRUE(s == 0.0 || s == buffer) << s;
    }
}

TEST_F(SdlPlayerTest, WithoutThePauseFileTheTonesRunBackToBack)
{
    const Samples dit = Tone(2000, 1020.0);
    const Samples dah = Tone(6000, 500.0);
    Put("dit.wav", dit);
    Put("dah.wav", dah);
    MorsePlayer morse = Morse();

    morse.PlayMorse(".- .");

    Samples expected = dit;
    expected.insert(expected.end(), dah.begin(), dah.end());
    expected.insert(expected.end(), dit.begin(), dit.end());
    EXPECT_TRUE(Sounded(Recording()) == expected);
}

TEST_F(SdlPlayerTest, WithNoFilesNothingOpensAndEveryCallReturnsAtOnce)
{
    table.SetL();
    MorsePlayer morse = Morse();

    morse.PlayLetters("PARIS PARIS PARIS");

    // The device is never even opened: no file, no sound, no waiting.
    EXPECT_EQ(player->DriverName(), "");
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(SdlPlayerTest, OtherPcmLayoutsAreConvertedToTheDevice)
{
    // 0.1 s of a loud tone in each layout: converted to the device, it lasts 0.1 s there too.
    struct Case {
        const char* name;
        WavLayout layout;
    };
    const Case cases[] = {
        {"8-bit stereo 22050 Hz", {1, 2, 22050, 8}},
        {"16-bit mono 8000 Hz", {1, 1, 8000, 16}},
        {"32-bit stereo 48000 Hz", {1, 2, 48000, 32}},
        {"float mono 11025 Hz", {3, 1, 11025, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavLayout& l = c.layout;
        std::string data;
        const int frames = static_cast<int>(l.rate / 10);
        for (int i = 0; i < frames; ++i) {
            const double v = 0.8 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / l.rate);
            for (int ch = 0; ch < l.channels; ++ch) {
                if (l.bits == 8) {
                    data.push_back(static_cast<char>(128 + std::lround(100 * v)));
                } else if (l.bits == 16) {
                    Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
                } else if (l.formatTag == 3) {
                    const float f = static_cast<float>(v);
                    std::uint32_t bits = 0;
                    std::memcpy(&bits, &f, 4);
                    Put32(data, bits);
                } else {
                    Put32(data, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 2147483647.0))));
                }
            }
        }
        WriteFile(dir.File("layout.wav"), WavBytes(l, data));
        player = std::make_unique<SdlSoundPlayer>(log);
        player->PlaySoundFile(dir.File("layout.wav"));

        const Samples sounded = Sounded(Recording());
        EXPECT_NEAR(static_cast<double>(sounded.size()), 4410.0, 30.0);
        ASSERT_FALSE(sounded.empty());
        EXPECT_GT(*std::max_element(sounded.begin(), sounded.end()), 20000);
    }
}

// Each bad file is skipped (or played as far as it decodes) and the good file after it still
// plays in full, right behind it.
TEST_F(SdlPlayerTest, BadFilesAreSkippedAndTheNextFileStillPlays)
{
    const Samples good = Tone(4410, 1020.0);
    const std::string goodPath = Put("good.wav", good);
    const WavLayout pcm16;
    WavLayout mp3 = pcm16;
    mp3.formatTag = 0x0055;
    WavLayout bits7 = pcm16;
    bits7.bits = 7;
    const std::string sixteenSamples = Samples16(Samples(16, 0));

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case files[] = {
        {"zero bytes", ""},
        {"text renamed", "This is not a sound.\nJust some notes about Morse code.\n"},
        {"header only", WavBytes(pcm16, "").substr(0, 20)},
        {"truncated header", WavBytes(pcm16, sixteenSamples).substr(0, 30)},
        {"claims gigabytes", WavBytes(pcm16, sixteenSamples, 0xFFFFFFF0LL)},
        {"mp3 inside", WavBytes(mp3, std::string(4000, '\x55'))},
        {"seven-bit samples", WavBytes(bits7, sixteenSamples)},
        {"riff with no chunks", "RIFF\x04\0\0\0WAVE"},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("bad.wav");
        WriteFile(path, c.bytes);
        const auto t0 = std::chrono::steady_clock::now();
        player->PlaySoundFile(path);
        // Hang guard only: a bad file plays nothing, or the little that decodes.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    }
    std::filesystem::create_directory(dir.File("dit.wav"));
    player->PlaySoundFile(dir.File("dit.wav"));
    player->PlaySoundFile(dir.File("missing.wav"));
    player->PlaySoundFile("");
    player->PlaySoundFile(goodPath);

    const Samples sounded = Sounded(Recording());
    ASSERT_GE(sounded.size(), good.size());
    EXPECT_TRUE(std::equal(good.begin(), good.end(), sounded.end() - static_cast<std::ptrdiff_t>(good.size())))
        << "the good file did not play in full at the end";
}

// Each file that cannot play is told to the log with its cause, once however often it is asked
// for (the quizzes ask for the same few files again and again); a file that plays is not told.
TEST_F(SdlPlayerTest, EachFileThatCannotPlayIsToldOnceWithItsCause)
{
    WavLayout slow;
    slow.rate = 3999;
    WavLayout eightBits;
    eightBits.rate = 8000;
    eightBits.bits = 8;
    WavLayout mp3;
    mp3.formatTag = 0x0055;
    const std::string honest = WavBytes({}, Samples16(Tone(100, 1020.0)));
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no file; "/": a folder
        std::string cause;                // empty: SDL's own words
    };
    const Case cases[] = {
        {"missing", std::nullopt, "No such file or directory"},
        {"a folder", "/", "not a file"},
        {"a chunk claims more than the file holds", WavBytes({}, Samples16(Tone(100, 1020.0)), 0xFFFFFFF0LL),
         "a chunk claims more than the file holds"},
        {"text renamed", "This is not a sound.\n", ""},
        {"mp3 inside", WavBytes(mp3, std::string(4000, '\x55')), ""},
        {"an impossible rate", WavBytes(slow, std::string(4000, '\x40')), "a sample rate of 3999 Hz"},
        {"over 64 MB converted", WavBytes(eightBits, std::string(8000000, '\x40')),
         "converted, larger than a sound file can be"},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        const std::string path = dir.File(std::string(c.name) + ".wav");
        if (c.bytes == "/") {
            std::filesystem::create_directory(path);
        } else if (c.bytes) {
            WriteFile(path, *c.bytes);
        }
        paths.push_back(path);
    }
    const std::string good = Put("good.wav", Tone(441, 1020.0));
    for (int round = 0; round < 3; ++round) {
        for (const std::string& path : paths) {
            player->PlaySoundFile(path);
        }
        player->PlaySoundFile(good);
    }
    const std::vector<std::string> failures = log.Failures();
    ASSERT_EQ(failures.size(), std::size(cases));
    for (std::size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string told = "cannot play " + paths[i] + ": ";
        ASSERT_EQ(failures[i].substr(0, told.size()), told);
        if (cases[i].cause.empty()) {
            EXPECT_GT(failures[i].size(), told.size()) << "no cause";
        } else {
            EXPECT_EQ(failures[i].substr(told.size()), cases[i].cause);
        }
    }
}

// With no sound at all (here a driver SDL does not have), the program is told why once, and every
// sound after returns at once without trying again.
TEST_F(SdlPlayerTest, NoSoundIsToldOnceWithSdlsReason)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlSoundPlayer silent(log);
    const std::string path = Put("good.wav", Tone(441, 1020.0));
    silent.PlaySoundFile(path);
    const std::vector<std::string> failures = log.Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("no sound: ", 0), 0u) << failures[0];
    EXPECT_NE(failures[0].find("no-such-driver"), std::string::npos) << "without SDL's reason: " << failures[0];
    silent.PlaySoundFile(path);
    silent.PlaySamples(Tone(441, 1020.0), 44100);
    EXPECT_FALSE(silent.DeviceOpen());
    EXPECT_EQ(log.Failures(), failures) << "told again at a later sound";
}

// Headers that claim a sample rate no sound file has, or a sound that would convert to more than
// the player takes: nothing of them plays (a claim of a few Hz used to overflow SDL's conversion
// buffer and crash), and the next file plays in full.
TEST_F(SdlPlayerTest, ImpossibleRatesAndOversizedConversionsPlayNothing)
{
    const Samples good = Tone(2205, 1020.0);
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint16_t bits;
        std::size_t dataBytes;
    };
    const Case files[] = {
        {"1 Hz", 1, 16, 4000},
        {"2 Hz", 2, 16, 4000},
        {"22 Hz", 22, 16, 4000},
        {"100 Hz", 100, 16, 4000},
        {"3999 Hz", 3999, 16, 4000},
        {"192001 Hz", 192001, 16, 4000},
        {"4 GHz", 4000000000U, 16, 4000},
        {"16 minutes at 8 kHz, over 64 MB converted", 8000, 8, 8000000},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.name);
        WavLayout layout;
        layout.rate = c.rate;
        layout.bits = c.bits;
        const std::string path = dir.File("bad.wav");
        WriteFile(path, WavBytes(layout, std::string(c.dataBytes, '\x40')));
        player->PlaySoundFile(path);
    }
    player->PlaySoundFile(Put("good.wav", good));
    EXPECT_TRUE(Sounded(Recording()) == good) << "something of the bad files played";
}

// A file the user may not read is skipped. Run as an ordinary user, since root reads every file.
TEST_F(SdlPlayerTest, AFileWithoutReadPermissionIsSkipped)
{
    const Samples good = Tone(2205, 1020.0);
    const std::string locked = Put("locked.wav", Tone(2205, 400.0));
    const std::string goodPath = Put("good.wav", good);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    GiveTreeToOrdinaryUser(dir.Path());
    GiveTreeToOrdinaryUser(recordingDir.Path());
    const std::string sounded = AsOrdinaryUser([&] {
        player->PlaySoundFile(locked);
        player->PlaySoundFile(goodPath);
        return std::string(Sounded(Recording()) == good ? "just the good file" : "something else");
    });
    EXPECT_EQ(sounded, "just the good file") << "the locked file played, or the good one did not";
}

// Closing an idle device (which would otherwise keep waking the program) and opening it again for
// the next sound; on the recording "disk" driver the device stays open, so the recording stays whole.
TEST_F(SdlPlayerTest, AnIdleDeviceClosesAndTheNextSoundOpensIt)
{
    const Samples first = Tone(2205, 1020.0);
    const Samples second = Tone(1102, 400.0);
    const std::string firstPath = Put("first.wav", first);
    const std::string secondPath = Put("second.wav", second);

    player->PlaySoundFile(firstPath);
    player->Drain();
    player->CloseIfIdle();
    EXPECT_TRUE(player->DeviceOpen()) << "the disk driver's device was closed";
    player->PlaySoundFile(secondPath);
    // Both files whole in one recording (the device sounded silence while it waited between them;
    // the tones never touch zero).
    Samples both = first;
    both.insert(both.end(), second.begin(), second.end());
    Samples recorded = Recording();
    std::erase(recorded, std::int16_t{0});
    EXPECT_TRUE(recorded == both);

    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlSoundPlayer quiet(log);
    EXPECT_FALSE(quiet.CloseIfIdle()) << "no device, yet something said to sound";
    EXPECT_FALSE(quiet.DeviceOpen());
    // A file returns at once: asked while it still sounds, the device stays open and says so, so
    // that it is asked again (a sound longer than the idle time must not leave the device open).
    quiet.PlaySoundFile(firstPath);
    EXPECT_TRUE(quiet.CloseIfIdle());
    EXPECT_TRUE(quiet.DeviceOpen()) << "the device closed under a sound";
    quiet.Drain();
    EXPECT_TRUE(quiet.DeviceOpen());
    EXPECT_FALSE(quiet.CloseIfIdle());
    EXPECT_FALSE(quiet.DeviceOpen());
    const auto t0 = std::chrono::steady_clock::now();
    quiet.PlaySoundFile(firstPath);
    quiet.Drain();
    EXPECT_TRUE(quiet.DeviceOpen()) << "the next sound did not open the device again";
    EXPECT_EQ(quiet.DriverName(), "dummy");
    // Hang guard only: the dummy device paces in real time, 50 ms of sound here.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
}

TEST_F(SdlPlayerTest, AnOversizedFileIsNotRead)
{
    const std::string path = dir.File("huge.wav");
    {
        std::ofstream f(path, std::ios::binary);
        f << WavBytes({}, Samples16(Tone(100, 1020.0)));
    }
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(SdlSoundPlayer::MaxFileBytes) + 1);
    player->PlaySoundFile(path);
    EXPECT_EQ(player->DriverName(), "");
}

// A chunk whose header claims more bytes than the file holds is not read at all: SDL reserves what
// a chunk claims before reading it (4 GiB for a file of a few kilobytes). The same file with honest
// sizes plays.
TEST_F(SdlPlayerTest, AFileWhoseChunksClaimMoreThanItHoldsIsNotRead)
{
    const Samples tone = Tone(2205, 1020.0);
    const std::string honest = WavBytes({}, Samples16(tone));
    const auto claiming = [&honest](const char* id, std::uint32_t size) {
        std::string wav = honest;
        std::string field;
        Put32(field, size);
        wav.replace(wav.find(id) + 4, 4, field);
        return wav;
    };
    std::string listFirst = honest.substr(0, 12) + "LIST";
    Put32(listFirst, 0xFFFFFFF0U);
    listFirst += honest.substr(12);
    const auto samplesBytes = static_cast<std::uint32_t>(tone.size() * 2);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case files[] = {
        {"samples claim 4 GiB", claiming("data", 0xFFFFFFF0U)},
        {"samples claim a byte more than there is", claiming("data", samplesBytes + 1)},
        {"format claims 4 GiB", claiming("fmt ", 0xFFFFFFF0U)},
        {"a chunk before the format claims 4 GiB", listFirst},
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("claiming.wav");
        WriteFile(path, c.bytes);
        player->PlaySoundFile(path);
        EXPECT_EQ(player->DriverName(), "") << "the file was read";
    }
    const std::string path = dir.File("honest.wav");
    WriteFile(path, honest);
    player->PlaySoundFile(path);
    EXPECT_TRUE(Sounded(Recording()) == tone) << "the honest file did not play";
}

} // namespace
