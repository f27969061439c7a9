// Checks what SDL's disk driver recorded of Ident check rounds (16-bit mono, 44.1 kHz): the rounds,
// separated by silence, each one station as a receiver plays it. For each round, in the order
// played, its situation (1 identified, 2 wrong station, 3 under test, 4 no ident):
//   - receiver noise all through the round, between the idents too;
//   - no tone at all for "no ident";
//   - otherwise idents keyed at about 7 WPM on 400, 1020 or (a paired DME) 1350 Hz, one every
//     10 s; "under test" keys TEST; the others key an identifier of 2 to 4 letters.
//
//   ident_recording_check RECORDING.raw SITUATIONS      (SITUATIONS: "1243", oldest round first)
//
// With --held: one VOR-DME round held for at least SECONDS, never answered. Every ident comes
// exactly 10 s after the one before (within 50 ms) and every fourth is the DME's, on 1350 Hz; the
// noise runs on throughout.
//
//   ident_recording_check --held RECORDING.raw SECONDS
#include "fakes/Fakes.h"
#include "fakes/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace skylark::test;

namespace {

constexpr int Rate = 44100;
constexpr int Window = 441; // 10 ms
constexpr double DitSeconds = 1.2 / 7;
constexpr double Pitches[] = {400, 1020, 1350};

// The amplitude of one frequency in a window (Goertzel).
double Amplitude(const std::vector<std::int16_t>& s, std::size_t from, double hz)
{
    const double w = 2 * M_PI * hz / Rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + Window; ++i) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / Window;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += double(s[i]) * s[i];
    }
    return std::sqrt(sum / double(std::max<std::size_t>(to - from, 1)));
}

struct Tone {
    double start; // seconds from the round's start
    double end;
    double pitch;
};

const std::map<std::string, char> kMorse = {
    {".-", 'A'},   {"-...", 'B'}, {"-.-.", 'C'}, {"-..", 'D'},  {".", 'E'},    {"..-.", 'F'}, {"--.", 'G'},
    {"....", 'H'}, {"..", 'I'},   {".---", 'J'}, {"-.-", 'K'},  {".-..", 'L'}, {"--", 'M'},   {"-.", 'N'},
    {"---", 'O'},  {".--.", 'P'}, {"--.-", 'Q'}, {".-.", 'R'},  {"...", 'S'},  {"-", 'T'},    {"..-", 'U'},
    {"...-", 'V'}, {".--", 'W'},  {"-..-", 'X'}, {"-.--", 'Y'}, {"--..", 'Z'}};

} // namespace

// The tones of a stretch, window by window: a pitch whose amplitude stands far above the noise's;
// the quietest window without one.
std::vector<Tone> TonesOf(const std::vector<std::int16_t>& rec, std::size_t from, std::size_t to, double& quietest)
{
    std::vector<Tone> tones;
    quietest = 1e9;
    for (std::size_t w = from; w + Window <= to; w += Window) {
        double best = 0, pitch = 0;
        for (const double hz : Pitches) {
            const double a = Amplitude(rec, w, hz);
            if (a > best) {
                best = a;
                pitch = hz;
            }
        }
        const double t = double(w - from) / Rate;
        if (best > 3000) {
            if (!tones.empty() && tones.back().pitch == pitch && t - tones.back().end < 0.015) {
                tones.back().end = t + double(Window) / Rate;
            } else {
                tones.push_back({t, t + double(Window) / Rate, pitch});
            }
        } else {
            quietest = std::min(quietest, Rms(rec, w, w + Window));
        }
    }
    return tones;
}

// Tones closer than 2 s to each other, as idents; an ident under way as the round began (its
// first tone within five dits of the start) is not whole, and left out.
std::vector<std::vector<Tone>> IdentsOf(const std::vector<Tone>& tones)
{
    std::vector<std::vector<Tone>> idents;
    for (const Tone& tone : tones) {
        if (idents.empty() || tone.start - idents.back().back().end > 2.0) {
            idents.emplace_back();
        }
        idents.back().push_back(tone);
    }
    if (!idents.empty() && idents.front().front().start < 5 * DitSeconds) {
        idents.erase(idents.begin());
    }
    return idents;
}

int Held(const std::vector<std::int16_t>& rec, double seconds)
{
    std::size_t from = 0;
    while (from < rec.size() && rec[from] == 0) {
        ++from;
    }
    std::size_t to = rec.size();
    while (to > from && rec[to - 1] == 0) {
        --to;
    }
    const double length = double(to - from) / Rate;
    double quietest = 0;
    const std::vector<std::vector<Tone>> idents = IdentsOf(TonesOf(rec, from, to, quietest));
    std::printf("held %.1f s: %zu whole idents, quietest 10 ms of noise RMS %.0f\n", length, idents.size(), quietest);
    int failures = 0;
    const auto fail = [&failures](const std::string& what) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    };
    if (length < seconds) {
        fail("the station sounded " + std::to_string(length) + " s, not " + std::to_string(seconds));
    }
    if (quietest < 300) {
        fail("the noise stops somewhere");
    }
    // Unbroken: no run of 10 ms of zeros inside.
    for (std::size_t i = from, zeros = 0; i < to; ++i) {
        zeros = rec[i] == 0 ? zeros + 1 : 0;
        if (zeros == std::size_t(Window)) {
            fail("a gap in the sound at " + std::to_string(double(i - from) / Rate) + " s");
        }
    }
    const std::size_t expected = std::size_t(seconds / 10.0) - 2;
    if (idents.size() < expected) {
        fail("only " + std::to_string(idents.size()) + " idents");
    }
    double worst = 0;
    std::vector<std::size_t> dme;
    std::string dmes;
    for (std::size_t k = 0; k < idents.size(); ++k) {
        if (idents[k].front().pitch == 1350) {
            dme.push_back(k);
            dmes += std::to_string(k + 1) + " ";
        }
        if (k == 0) {
            continue;
        }
        const double interval = idents[k].front().start - idents[k - 1].front().start;
        worst = std::max(worst, std::abs(interval - 10.0));
        if (std::abs(interval - 10.0) > 0.05) {
            fail("ident " + std::to_string(k + 1) + " came " + std::to_string(interval) + " s after the one before");
        }
    }
    // One in four: the first among the first four, each four after the last, none missing at the end.
    bool fourth = !dme.empty() && dme.front() < 4 && idents.size() - 1 - dme.back() < 4;
    for (std::size_t i = 1; i < dme.size(); ++i) {
        fourth = fourth && dme[i] - dme[i - 1] == 4;
    }
    if (!fourth) {
        fail("the DME's ident is not every fourth (the DME's: " + dmes + "of " + std::to_string(idents.size()) + ")");
    }
    std::printf("every interval within %.0f ms of 10 s; the DME's idents: %s\n", worst * 1000, dmes.c_str());
    std::printf("%s\n", failures == 0 ? "the station held as one stream" : "FAILED");
    return failures == 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--held") {
        return Held(ReadSamples16(ReadFile(argv[2])), std::atof(argv[3]));
    }
    if (argc != 3) {
        std::printf("usage: ident_recording_check RECORDING.raw SITUATIONS\n");
        return 2;
    }
    const std::vector<std::int16_t> rec = ReadSamples16(ReadFile(argv[1]));
    const std::string situations = argv[2];
    // Rounds: sound separated by at least 50 ms of silence.
    std::vector<std::pair<std::size_t, std::size_t>> rounds;
    std::size_t i = 0;
    while (i < rec.size()) {
        while (i < rec.size() && rec[i] == 0) {
            ++i;
        }
        if (i >= rec.size()) {
            break;
        }
        std::size_t end = i, zeros = 0;
        for (std::size_t j = i; j < rec.size() && zeros < Rate / 20; ++j) {
            zeros = rec[j] == 0 ? zeros + 1 : 0;
            end = j + 1 - zeros;
        }
        if (end - i > std::size_t(Rate)) { // a round lasts seconds; a click of silence breaks none
            rounds.emplace_back(i, end);
        }
        i = end + 1;
        while (i < rec.size() && rec[i] != 0) {
            ++i;
        }
    }
    std::printf("%zu rounds recorded, %zu answered\n", rounds.size(), situations.size());
    if (rounds.size() < situations.size()) {
        std::printf("FAILED: fewer rounds recorded than answered\n");
        return 1;
    }
    int failures = 0;
    const auto fail = [&failures](std::size_t round, const std::string& what) {
        std::printf("FAILED: round %zu: %s\n", round + 1, what.c_str());
        ++failures;
    };
    for (std::size_t r = 0; r < situations.size(); ++r) {
        const auto [from, to] = rounds[r];
        const char situation = situations[r];
        double quietest = 0;
        const std::vector<Tone> tones = TonesOf(rec, from, to, quietest);
        const std::vector<std::vector<Tone>> idents = IdentsOf(tones);
        std::string heard;
        if (!idents.empty()) {
            const std::vector<Tone>& first = idents.front();
            std::string letter;
            for (std::size_t k = 0; k < first.size(); ++k) {
                const double length = first[k].end - first[k].start;
                letter += length < 2 * DitSeconds ? '.' : '-';
                const bool last = k + 1 == first.size() || first[k + 1].start - first[k].end > 2 * DitSeconds;
                if (last) {
                    const auto found = kMorse.find(letter);
                    heard += found != kMorse.end() ? found->second : '?';
                    letter.clear();
                }
            }
        }
        std::printf("round %zu (situation %c): %.1f s, %zu idents", r + 1, situation, double(to - from) / Rate,
                    idents.size());
        if (!idents.empty()) {
            std::printf(", first at %.2f s on %.0f Hz heard \"%s\"", idents[0][0].start, idents[0][0].pitch,
                        heard.c_str());
        }
        if (idents.size() > 1) {
            std::printf(", next %.2f s later", idents[1][0].start - idents[0][0].start);
        }
        std::printf(", quietest 10 ms of noise RMS %.0f\n", quietest);
        if (quietest < 300) {
            fail(r, "the noise stops somewhere in the round");
        }
        if (situation == '4') {
            if (!tones.empty() || !idents.empty()) {
                fail(r, "a tone in a round without an ident");
            }
            continue;
        }
        if (idents.empty()) {
            fail(r, "no ident");
            continue;
        }
        for (const auto& ident : idents) {
            for (const Tone& tone : ident) {
                const double length = tone.end - tone.start;
                const bool dit = std::abs(length - DitSeconds) < 0.03;
                const bool dah = std::abs(length - 3 * DitSeconds) < 0.03;
                const bool cut = tone.end > double(to - from) / Rate - 0.05; // the answer stopped it
                if (!dit && !dah && !cut) {
                    fail(r, "an element of " + std::to_string(length) + " s is neither a dit nor a dah at 7 WPM");
                }
                if (tone.pitch != ident.front().pitch) {
                    fail(r, "an ident changes pitch");
                }
            }
        }
        if (idents.size() > 1 && std::abs(idents[1][0].start - idents[0][0].start - 10.0) > 0.05) {
            fail(r, "the idents are not 10 s apart");
        }
        if (situation == '3' && heard != "TEST") {
            fail(r, "under test, but the ident heard is " + heard);
        }
        if ((situation == '1' || situation == '2') &&
            (heard.size() < 2 || heard.size() > 4 || heard.find('?') != std::string::npos || heard == "TEST")) {
            fail(r, "the ident heard, " + heard + ", is no station's identifier");
        }
    }
    std::printf("%s\n", failures == 0 ? "all rounds as a receiver plays them" : "FAILED");
    return failures == 0 ? 0 : 1;
}
