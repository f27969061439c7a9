// Ident check's stations as the learner hears them: every situation and every receiver condition
// made by the core, played through the program's player (the SDL plug-in) as the window plays a
// station (the first piece played, the rest queued piece by piece), recorded by SDL's disk driver,
// and measured in the recording: pitch, cadence to the millisecond, the identifier keyed, levels.
#include "core/identcheck/IdentRound.h"
#include "core/identcheck/IdentSession.h"
#include "core/identcheck/IdentTransmission.h"
#include "core/identcheck/RealStations.h"
#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "fakes/Fakes.h"
#include "fakes/WavFile.h"
#include "sound/LazySoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

using namespace skylark;
using namespace skylark::test;

namespace {

constexpr int kRate = IdentSession::Rate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kFull = 0.6 * 32767; // a wanted tone's amplitude at full volume
constexpr double kDit = 1.2 / 7;

using Samples = std::vector<std::int16_t>;

// The amplitude of one frequency over n samples from `from`, Hann-windowed (Goertzel).
double Amplitude(const Samples& s, std::size_t from, std::size_t n, double hz)
{
    const double c = 2 * std::cos(2 * kPi * hz / kRate);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / static_cast<double>(n));
        const double s0 = w * s[from + i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 4 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / static_cast<double>(n);
}

double Rms(const Samples& s, std::size_t from, std::size_t n)
{
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(n));
}

struct Tone {
    double start; // seconds into the segment
    double end;
    double peak; // amplitude
};

// Where a pitch sounds above threshold, measured in windows of `window` seconds every 5 ms; a
// window is placed by its middle. (20 ms: the receiver's noise in a window's narrow band stays
// under a sixth of a wanted tone.) A tone, not a burst of static: 250 Hz either side, a fifth as
// much, for at least 60 ms (a dit lasts 171 ms).
std::vector<Tone> TonesAt(const Samples& s, double hz, double threshold, double window = 0.02)
{
    const auto n = static_cast<std::size_t>(window * kRate);
    const std::size_t hop = kRate / 200;
    std::vector<Tone> tones;
    bool on = false;
    for (std::size_t at = 0; at + n <= s.size(); at += hop) {
        const double a = Amplitude(s, at, n, hz);
        const double t = (static_cast<double>(at) + static_cast<double>(n) / 2) / kRate;
        const bool tone =
            a > threshold && a > 5 * std::max(Amplitude(s, at, n, hz + 250), Amplitude(s, at, n, hz - 250));
        if (tone) {
            if (!on) {
                tones.push_back({t, t, a});
            }
            tones.back().end = t;
            tones.back().peak = std::max(tones.back().peak, a);
        }
        on = tone;
    }
    std::erase_if(tones, [](const Tone& t) { return t.end - t.start < 0.06; });
    return tones;
}

// Tones grouped into idents: a gap of more than five dits ends one. The first group is dropped when
// it may have begun before the segment (the receiver tuned during an ident).
std::vector<std::vector<Tone>> Idents(const std::vector<Tone>& tones)
{
    std::vector<std::vector<Tone>> idents;
    for (const Tone& tone : tones) {
        if (idents.empty() || tone.start - idents.back().back().end > 5 * kDit) {
            idents.emplace_back();
        }
        idents.back().push_back(tone);
    }
    if (!idents.empty() && idents.front().front().start < 5 * kDit) {
        idents.erase(idents.begin());
    }
    return idents;
}

// The letters of an ident: elements by their length, letters by the gaps between them.
std::string Decode(const std::vector<Tone>& ident)
{
    static const std::map<std::string, char> morse = {
        {".-", 'A'},    {"-...", 'B'},  {"-.-.", 'C'},  {"-..", 'D'},   {".", 'E'},     {"..-.", 'F'},
        {"--.", 'G'},   {"....", 'H'},  {"..", 'I'},    {".---", 'J'},  {"-.-", 'K'},   {".-..", 'L'},
        {"--", 'M'},    {"-.", 'N'},    {"---", 'O'},   {".--.", 'P'},  {"--.-", 'Q'},  {".-.", 'R'},
        {"...", 'S'},   {"-", 'T'},     {"..-", 'U'},   {"...-", 'V'},  {".--", 'W'},   {"-..-", 'X'},
        {"-.--", 'Y'},  {"--..", 'Z'},  {"-----", '0'}, {".----", '1'}, {"..---", '2'}, {"...--", '3'},
        {"....-", '4'}, {".....", '5'}, {"-....", '6'}, {"--...", '7'}, {"---..", '8'}, {"----.", '9'}};
    std::string letters, letter;
    for (std::size_t k = 0; k < ident.size(); ++k) {
        letter += ident[k].end - ident[k].start < 2 * kDit ? '.' : '-';
        if (k + 1 == ident.size() || ident[k + 1].start - ident[k].end > 2 * kDit) {
            const auto found = morse.find(letter);
            letters += found != morse.end() ? found->second : '?';
            letter.clear();
        }
    }
    return letters;
}

std::string Letters(const std::string& identifier)
{
    std::string out;
    std::copy_if(identifier.begin(), identifier.end(), std::back_inserter(out), [](char c) { return c != '-'; });
    return out;
}

// The starts of idents, and whether each came exactly `period` after the one before (within 50 ms).
bool Every(const std::vector<std::vector<Tone>>& idents, double period, std::string& intervals)
{
    bool all = idents.size() >= 2;
    for (std::size_t k = 1; k < idents.size(); ++k) {
        const double interval = idents[k].front().start - idents[k - 1].front().start;
        char text[32];
        std::snprintf(text, sizeof text, "%s%.3f", intervals.empty() ? "" : " ", interval);
        intervals += text;
        all = all && std::abs(interval - period) <= 0.05;
    }
    return all;
}

struct Case {
    const char* name;
    StationKind kind;
    IdentSituation situation;
    Reception receiver;
    double seconds;
};

class IdentRecordingTest : public testing::Test {
protected:
    IdentRecordingTest()
    {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1); // no waiting in real time
        table.SetL();
    }

    // A round of exactly this kind, situation and receiver, tuned at some moment of its cycle.
    IdentRound Make(const Case& c)
    {
        KindChoice kinds{};
        kinds[static_cast<std::size_t>(c.kind) - 1] = true;
        SituationChoice situations{};
        situations[static_cast<std::size_t>(c.situation) - 1] = true;
        ReceptionChoice receivers{};
        receivers[static_cast<std::size_t>(c.receiver) - 1] = true;
        return maker.Make(kinds, situations, receivers);
    }

    // The rounds as the window sounds them, each for its length: its first piece played, the others
    // queued behind it, a second of silence between rounds; the recording, once it is checked to be
    // those samples. starts: where each round begins in the stream, first: where the stream begins
    // in the recording. Empty when the recording is not the rounds' samples (a failure is reported).
    // (Made first and handed over at once: the disk driver takes what is queued as fast as it can,
    // far faster than a round is made.)
    Samples Sounded(const std::vector<IdentRound>& rounds, const std::vector<double>& lengths,
                    std::vector<std::size_t>& starts, std::size_t& first)
    {
        std::vector<Samples> pieces;
        Samples stream;
        RecordingLog log;
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            const IdentTimeline timeline = IdentTransmission::Timeline(rounds[k], 7);
            IdentSound sound;
            sound.Rate = kRate;
            sound.Noise = 0.2;
            sound.Seed = static_cast<std::uint32_t>(k + 1);
            starts.push_back(stream.size());
            const auto length = static_cast<long long>(lengths[k] * kRate);
            const auto piece = static_cast<long long>(IdentSession::PieceSeconds * kRate);
            for (long long at = 0; at < length; at += piece) {
                pieces.push_back(IdentTransmission::Render(timeline, sound, at, std::min(at + piece, length)));
                stream.insert(stream.end(), pieces.back().begin(), pieces.back().end());
            }
            pieces.emplace_back(kRate, 0);
            stream.insert(stream.end(), pieces.back().begin(), pieces.back().end());
        }
        {
            LazySoundPlayer player(SKYLARK_SOUND_PLUGIN, log);
            player.PlaySamples(pieces.front(), kRate);
            for (std::size_t k = 1; k < pieces.size(); ++k) {
                player.QueueSamples(pieces[k], kRate);
            }
            while (player.QueuedBytes() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(log.Failures(), std::vector<std::string>{});
        const Samples recorded = ReadSamples16(ReadFile(recording));
        first = static_cast<std::size_t>(
            std::find_if(recorded.begin(), recorded.end(), [](std::int16_t v) { return v != 0; }) - recorded.begin());
        if (recorded.size() < first + stream.size()) {
            ADD_FAILURE() << "the recording is shorter than the stations";
            return {};
        }
        const auto differ = std::mismatch(stream.begin(), stream.end(), recorded.begin() + static_cast<long>(first));
        if (differ.first != stream.end()) {
            ADD_FAILURE() << "the recording is not the stations' samples, piece after piece: from sample "
                          << differ.first - stream.begin() << " of " << stream.size() << ", " << *differ.first
                          << " became " << *differ.second;
            return {};
        }
        return recorded;
    }

    MtRandomSource random{20261218};
    LetterTable table{random};
    IdentRoundMaker maker{table, random};
    TempDir dir;
    std::string recording = dir.File("speaker.raw");
};

TEST_F(IdentRecordingTest, EachSituationAndReceiverConditionSoundsAsItsNameSays)
{
    const Case cases[] = {
        {"VOR-DME identified", StationKind::VorDme, IdentSituation::Identified, Reception::Clear, 85},
        {"wrong station", StationKind::Vor, IdentSituation::WrongStation, Reception::Clear, 25},
        {"under test", StationKind::Ndb, IdentSituation::UnderTest, Reception::Clear, 25},
        {"no ident", StationKind::Localizer, IdentSituation::NoIdent, Reception::Clear, 25},
        {"VOR down, DME identifying", StationKind::VorDme, IdentSituation::VorDown, Reception::Clear, 85},
        {"opposite-end localizer", StationKind::Localizer, IdentSituation::OppositeEnd, Reception::Clear, 25},
        {"outer and middle locator mixed up", StationKind::Locator, IdentSituation::LocatorMixup, Reception::Clear, 25},
        {"co-channel beacon", StationKind::Ndb, IdentSituation::CoChannel, Reception::Clear, 45},
        {"weak", StationKind::Vor, IdentSituation::Identified, Reception::Weak, 25},
        {"fading", StationKind::Vor, IdentSituation::Identified, Reception::Fading, 45},
        {"static crashes", StationKind::Ndb, IdentSituation::Identified, Reception::Crashes, 25},
        {"second station", StationKind::Vor, IdentSituation::Identified, Reception::SecondStation, 65},
    };
    std::vector<IdentRound> rounds;
    std::vector<double> lengths;
    for (const Case& c : cases) {
        rounds.push_back(Make(c));
        lengths.push_back(c.seconds);
    }
    std::vector<std::size_t> starts;
    std::size_t first = 0;
    const Samples recorded = Sounded(rounds, lengths, starts, first);
    ASSERT_FALSE(recorded.empty());

    double clearNoise = 0;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const IdentRound& round = rounds[k];
        SCOPED_TRACE(c.name);
        const auto from = static_cast<long>(first + starts[k]);
        const Samples s(recorded.begin() + from, recorded.begin() + from + static_cast<long>(c.seconds * kRate));
        const double main = round.Pitch;
        const IdentTimeline timeline = IdentTransmission::Timeline(round, 7);
        // The wanted station's tones stand far above the noise, and above a station underneath (a
        // fifth of the level, a little off the pitch).
        const auto idents = Idents(TonesAt(s, main, 0.35 * kFull));
        const auto dmes = Idents(TonesAt(s, IdentTransmission::DmePitch, 0.35 * kFull));
        // The noise where nothing is keyed: the quietest second.
        double quiet = 1e9;
        for (std::size_t at = 0; at + kRate <= s.size(); at += kRate / 4) {
            quiet = std::min(quiet, Rms(s, at, kRate));
        }
        std::string intervals;
        std::string dmeIntervals;
        std::printf("%-34s %s %s on %.0f Hz; %zu idents, heard %s; %zu DME idents; quietest noise RMS %.0f\n", c.name,
                    std::string(IdentRoundMaker::KindText(round.Tuned.Kind)).c_str(), round.Tuned.Identifier.c_str(),
                    main, idents.size(), idents.empty() ? "-" : Decode(idents.front()).c_str(), dmes.size(), quiet);
        EXPECT_GT(quiet, 0.1 * kFull / std::sqrt(2.0)) << "the noise stops somewhere";
        switch (c.situation) {
        case IdentSituation::NoIdent:
            EXPECT_TRUE(TonesAt(s, main, 0.1 * kFull, 0.04).empty()) << "a tone in a round without an ident";
            break;
        case IdentSituation::VorDown:
            EXPECT_TRUE(idents.empty()) << "the VOR keyed";
            ASSERT_GE(dmes.size(), 2U);
            EXPECT_TRUE(Every(dmes, 40.0, dmeIntervals)) << dmeIntervals;
            EXPECT_EQ(Decode(dmes.front()), round.Tuned.Identifier);
            break;
        case IdentSituation::CoChannel: {
            // A distant beacon: weaker, coming and going, its own identifier every 10 s.
            const auto faint = Idents(TonesAt(s, main, 0.08 * kFull, 0.04));
            ASSERT_GE(faint.size(), 3U);
            double loudest = 0;
            for (const auto& ident : faint) {
                for (const Tone& t : ident) {
                    loudest = std::max(loudest, t.peak);
                }
            }
            EXPECT_LT(loudest, 0.6 * kFull) << "as loud as a station near by";
            EXPECT_NE(round.Heard, round.Tuned.Identifier);
            break;
        }
        default:
            if (c.receiver == Reception::Fading) {
                break; // its idents fade in and out: measured below
            }
            ASSERT_GE(idents.size(), 2U);
            if (c.kind != StationKind::VorDme) { // its DME keys one slot in four
                EXPECT_TRUE(Every(idents, 10.0, intervals)) << intervals;
            }
            EXPECT_EQ(Decode(idents.front()), Letters(round.Heard)) << "keyed " << round.Heard;
            break;
        }
        if (c.kind == StationKind::VorDme && c.situation == IdentSituation::Identified) {
            // Three VOR idents and one DME ident in every 40 s, each exactly 10 s after the last.
            std::vector<std::vector<Tone>> all = idents;
            all.insert(all.end(), dmes.begin(), dmes.end());
            std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a[0].start < b[0].start; });
            EXPECT_TRUE(Every(all, 10.0, intervals)) << intervals;
            EXPECT_TRUE(Every(dmes, 40.0, dmeIntervals)) << dmeIntervals;
            EXPECT_EQ(Decode(dmes.front()), round.Tuned.Identifier);
        }
        std::printf("  intervals: %s%s%s\n", intervals.c_str(),
                    dmeIntervals.empty() ? "" : "; DME: ", dmeIntervals.c_str());
        switch (c.receiver) {
        case Reception::Clear:
            if (c.situation == IdentSituation::Identified || c.situation == IdentSituation::WrongStation) {
                clearNoise = std::max(clearNoise, quiet);
            }
            break;
        case Reception::Weak:
            EXPECT_GT(quiet, 2 * clearNoise) << "no more noise than a clear receiver";
            std::printf("  noise %.0f, a clear receiver's %.0f\n", quiet, clearNoise);
            break;
        case Reception::Fading: {
            double loudest = 0, faintest = 1e9;
            for (const Tone& t : TonesAt(s, main, 0.08 * kFull, 0.04)) {
                if (t.end - t.start > 0.1) {
                    loudest = std::max(loudest, t.peak);
                    faintest = std::min(faintest, t.peak);
                }
            }
            EXPECT_GT(loudest, 3 * faintest) << "the signal's level hardly changes";
            std::printf("  elements from %.0f to %.0f\n", faintest, loudest);
            break;
        }
        case Reception::Crashes: {
            // Bursts far above the noise, each short.
            int bursts = 0;
            bool in = false;
            double inSince = 0, longest = 0;
            for (std::size_t at = 0; at + kRate / 100 <= s.size(); at += kRate / 100) {
                const bool loud = Rms(s, at, kRate / 100) > 4 * clearNoise &&
                                  Amplitude(s, at, kRate / 100, main) < 0.3 * kFull; // not the ident's tone
                const double t = static_cast<double>(at) / kRate;
                if (loud && !in) {
                    ++bursts;
                    inSince = t;
                }
                if (loud) {
                    longest = std::max(longest, t - inSince);
                }
                in = loud;
            }
            EXPECT_GE(bursts, 8) << "in " << c.seconds << " s";
            EXPECT_LT(longest, 0.3) << "a crash lasts a moment";
            std::printf("  %d crashes, the longest %.2f s\n", bursts, longest);
            break;
        }
        case Reception::SecondStation: {
            ASSERT_EQ(round.Under.size(), 1U);
            const IdentUnder& under = round.Under.front();
            const auto others = Idents(TonesAt(s, under.Pitch, 0.09 * kFull, 0.08));
            ASSERT_GE(others.size(), 3U) << "no second station at " << under.Pitch << " Hz";
            std::string theirs;
            EXPECT_TRUE(Every(others, timeline.Keyers.at(1).Period, theirs)) << theirs;
            double loudest = 0;
            for (const auto& ident : others) {
                for (const Tone& t : ident) {
                    loudest = std::max(loudest, t.peak);
                }
            }
            EXPECT_LT(loudest, 0.3 * kFull) << "not faint";
            std::printf("  underneath: %s on %.0f Hz at %.2f of the level, every %s s\n", under.Identifier.c_str(),
                        under.Pitch, loudest / kFull, theirs.c_str());
            break;
        }
        }
    }
}

// Real stations of a file keep their kind's rule: a VORTAC's VOR keys on 1020 Hz three slots of
// four and its DME on 1350 Hz in the fourth, every ident 10 s after the one before; an NDB's
// identifier with a digit is keyed whole, digit included; the neighbour keyed as the wrong station
// is the one the result names.
TEST_F(IdentRecordingTest, RealStationsSoundAsTheirKindsRuleSays)
{
    const StationList list = StationFile::Load(std::string(SKYLARK_STATIONS_DIR) + "/nav1150.dat");
    ASSERT_TRUE(list.Ok()) << list.Error;
    RealRounds real(table, random);
    const auto round = [&](const char* place, StationKind kind, IdentSituation situation, double radius) {
        IdentSettings settings;
        settings.Kinds = {};
        settings.Kinds[static_cast<std::size_t>(kind) - 1] = true;
        settings.Situations = {};
        settings.Situations[static_cast<std::size_t>(situation) - 1] = true;
        settings.Receivers = {true, false, false, false, false};
        const std::optional<IdentRound> made = real.Make(list, SelectStations(list, place, radius, "f"), settings);
        EXPECT_TRUE(made) << place;
        return made.value_or(IdentRound{});
    };
    const std::vector<IdentRound> rounds{round("PVD", StationKind::VorDme, IdentSituation::Identified, 1),
                                         round("1A", StationKind::Ndb, IdentSituation::Identified, 1),
                                         round("KBOS", StationKind::VorDme, IdentSituation::WrongStation, 25)};
    ASSERT_EQ(rounds[0].Tuned.ChartKind, "VORTAC");
    ASSERT_EQ(rounds[2].HeardName, "Lawrence 112.50") << "the selection's nearest frequency to BOS 112.70";
    const std::vector<double> lengths{85, 25, 25};
    std::vector<std::size_t> starts;
    std::size_t first = 0;
    const Samples recorded = Sounded(rounds, lengths, starts, first);
    ASSERT_FALSE(recorded.empty());
    for (std::size_t k = 0; k < rounds.size(); ++k) {
        const IdentRound& r = rounds[k];
        SCOPED_TRACE(r.Tuned.Identifier);
        const auto from = static_cast<long>(first + starts[k]);
        const Samples s(recorded.begin() + from, recorded.begin() + from + static_cast<long>(lengths[k] * kRate));
        const auto idents = Idents(TonesAt(s, r.Pitch, 0.35 * kFull));
        ASSERT_GE(idents.size(), 2U);
        EXPECT_EQ(Decode(idents.front()), r.Heard);
        std::string intervals;
        if (r.Tuned.Kind == StationKind::VorDme && r.Situation == IdentSituation::Identified) {
            const auto dmes = Idents(TonesAt(s, IdentTransmission::DmePitch, 0.35 * kFull));
            ASSERT_GE(dmes.size(), 2U);
            EXPECT_EQ(Decode(dmes.front()), "PVD");
            std::vector<std::vector<Tone>> all = idents;
            all.insert(all.end(), dmes.begin(), dmes.end());
            std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a[0].start < b[0].start; });
            EXPECT_TRUE(Every(all, 10.0, intervals)) << intervals;
            std::string dmeIntervals;
            EXPECT_TRUE(Every(dmes, 40.0, dmeIntervals)) << dmeIntervals;
            std::printf("%s %s: VOR on %.0f Hz, DME on 1350 Hz every %s s; all: %s\n", r.Tuned.ChartKind.c_str(),
                        r.Tuned.Identifier.c_str(), r.Pitch, dmeIntervals.c_str(), intervals.c_str());
        } else {
            EXPECT_TRUE(Every(idents, 10.0, intervals)) << intervals;
            std::printf("%s %s: heard %s on %.0f Hz every %s s\n", r.Tuned.ChartKind.c_str(),
                        r.Tuned.Identifier.c_str(), Decode(idents.front()).c_str(), r.Pitch, intervals.c_str());
        }
    }
}

} // namespace
