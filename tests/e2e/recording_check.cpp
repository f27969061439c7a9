// Checks a recording made by SDL's disk driver (16-bit mono at the device rate) against the sound
// files that should have been played: each group's files, concatenated, must appear exactly, in
// order, with nothing but silence before, between and after the groups.
//
//   recording_check RECORDING.raw FILE.wav... [-- FILE.wav...]...
//
// With --static, one group of files that ask for live static: the files' samples must appear at
// their places with one noise added at the level they ask for, rising with the first file, running
// on through every join and falling after the last, with nothing but silence before and after.
//
//   recording_check --static RECORDING.raw FILE.wav...
#include "core/sounds/LiveStatic.h"
#include "fakes/Fakes.h"
#include "fakes/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace skylark::test;

namespace {

// The root mean square of the samples from "from" up to, not including, "to". An empty range gives
// 0, as the divisor is at least 1.
double Rms(const std::vector<double>& s, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += s[i] * s[i];
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(to - from, 1)));
}

// Finds where the files' samples lie in the recording, subtracts them and measures what is left,
// which should be the static alone: its level, its largest sample, its steps, its rise and its
// fall. Returns 0 if all of it holds, otherwise 1.
int CheckStatic(int argc, char** argv)
{
    const std::vector<std::int16_t> rec = ReadSamples16(ReadFile(argv[2]));
    std::vector<std::int16_t> tones;
    std::vector<std::size_t> joins;
    std::optional<skylark::LiveStatic> live;
    for (int i = 3; i < argc; ++i) {
        const std::string wav = ReadFile(argv[i]);
        const std::optional<skylark::LiveStatic> asked = skylark::LiveStatic::FromWav(wav);
        if (!asked) {
            std::printf("%s asks for no static\n", argv[i]);
            return 1;
        }
        // The last file's request is the one kept; the fade and the level are judged by it for the
        // whole group.
        live = asked;
        const std::vector<std::int16_t> s = DataOfWav(wav);
        tones.insert(tones.end(), s.begin(), s.end());
        // The place where this file ends and the next begins: files of 1000 and 500 samples give
        // 1000 and 1500.
        joins.push_back(tones.size());
    }
    // The last entry is the end of the group, not a join. There is at least one entry, since main
    // comes here only with a file named.
    joins.pop_back();
    const auto fade = static_cast<std::size_t>(std::lround(live->fadeSeconds * 44100));
    // The group's place: near the first sound, where the tones match the recording best.
    const auto first = static_cast<std::size_t>(
        std::find_if(rec.begin(), rec.end(), [](std::int16_t v) { return v != 0; }) - rec.begin());
    std::size_t start = 0;
    double best = -1e300;
    // The static rises from nothing, so its first samples may be zeros and the group may begin up
    // to one fade before the first sound. Each such place is tried if the tones and the fall after
    // them still fit in the recording.
    for (std::size_t at = first > fade ? first - fade : 0; at <= first && at + tones.size() + fade <= rec.size();
         ++at) {
        double score = 0;
        for (std::size_t i = 0; i < tones.size(); ++i) {
            // The sum of products is largest where the tones lie on themselves; static, unrelated
            // to them, adds little to it.
            score += static_cast<double>(rec[at + i]) * tones[i];
        }
        if (score > best) {
            best = score;
            start = at;
        }
    }
    // If no place could be tried, the best score is still its negative start value, and the check
    // ends here before anything is read past the recording's end.
    if (best < 0 || start + tones.size() + fade > rec.size()) {
        std::printf("the group is not in the recording\n");
        return 1;
    }
    std::vector<double> noise(tones.size() + fade);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        // Past the last file there are no tones to subtract: the recording itself is the falling
        // static.
        noise[i] = static_cast<double>(rec[start + i]) - (i < tones.size() ? tones[i] : 0);
    }
    const std::size_t end = tones.size();
    // The rise is left out, as its quieter samples would pull the level down.
    const double level = Rms(noise, fade, end);
    const double largest = std::abs(*std::max_element(noise.begin(), noise.begin() + static_cast<std::ptrdiff_t>(end),
                                                      [](double a, double b) { return std::abs(a) < std::abs(b); }));
    double steepest = 0;
    for (std::size_t i = fade + 1; i < end; ++i) {
        steepest = std::max(steepest, std::abs(noise[i] - noise[i - 1]));
    }
    double steepestJoin = 0;
    for (const std::size_t j : joins) {
        steepestJoin = std::max(steepestJoin, std::abs(noise[j] - noise[j - 1]));
    }
    // Only the outer eighths of the fades are measured: with a fade of 4410 samples, the first 551
    // of the rise, and the first and last 551 of the fall.
    const double rise = Rms(noise, 0, fade / 8);
    const double fall = Rms(noise, end, end + fade / 8);
    const double after = Rms(noise, end + fade - fade / 8, end + fade);
    std::printf("static %.0f (asked %.0f), largest %.0f; at %zu joins steepest step %.0f, elsewhere %.0f; "
                "first %zu samples %.0f, after the end %.0f, falling to %.0f\n",
                level, live->rms, largest, joins.size(), steepestJoin, steepest, fade / 8, rise, fall, after);
    bool ok = true;
    // A failed expectation does not end the check, so one run reports all that fail.
    const auto expect = [&](bool good, const char* what) {
        if (!good) {
            std::printf("FAILED: %s\n", what);
            ok = false;
        }
    };
    // Within 15 percent: if the files ask for 1000, a level between 850 and 1150 passes.
    expect(std::abs(level - live->rms) < live->rms * 0.15, "the static is not at the level the files ask for");
    // A tone subtracted at the wrong place leaves its own samples behind, far larger than the
    // static's.
    expect(largest < 6 * live->rms, "a tone is out of its place");
    expect(steepestJoin <= steepest, "a step at a join");
    expect(rise < live->rms * 0.1, "the static starts hard");
    // Just after the last file the static must still be above half its level, so that it does not
    // stop dead, and at the end of the fade below a tenth.
    expect(fall > live->rms * 0.5 && after < live->rms * 0.1, "the static does not fall after the last file");
    // Only the end needs this loop: the group starts no later than the first sound, so all before
    // it is silence already.
    for (std::size_t i = start + end + fade; i < rec.size(); ++i) {
        if (rec[i] != 0) {
            std::printf("FAILED: sound at sample %zu after the static's fall\n", i);
            return 1;
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::string(argv[1]) == "--static") {
        return CheckStatic(argc, argv);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: recording_check RECORDING.raw FILE.wav... [-- FILE.wav...]...\n");
        return 2;
    }
    const std::vector<std::int16_t> rec = ReadSamples16(ReadFile(argv[1]));
    // One group is there from the start, so files before any "--" have a place to go. Names run
    // parallel to groups, for the messages.
    std::vector<std::vector<std::int16_t>> groups(1);
    std::vector<std::string> names(1);
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            groups.emplace_back();
            names.emplace_back();
            continue;
        }
        const std::vector<std::int16_t> s = DataOfWav(ReadFile(arg));
        groups.back().insert(groups.back().end(), s.begin(), s.end());
        names.back() += names.back().empty() ? "" : " ";
        // Without a slash the search gives npos, and adding 1 wraps to 0: the whole argument is
        // the name.
        names.back() += arg.substr(arg.find_last_of('/') + 1);
    }
    std::size_t at = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        // Zeros at a group's start cannot be told from the silence before it. They are counted,
        // and the start is set back by that many from the first sound: with 3 zeros and the first
        // sound at sample 1000, the group starts at 997.
        std::size_t lead = 0;
        while (lead < group.size() && group[lead] == 0) {
            ++lead;
        }
        while (at < rec.size() && rec[at] == 0) {
            ++at;
        }
        // The first test also keeps the unsigned subtraction from wrapping below zero.
        if (at < lead || at - lead + group.size() > rec.size()) {
            std::printf("group %zu (%s) not found in the recording\n", g + 1, names[g].c_str());
            return 1;
        }
        const std::size_t start = at - lead;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (rec[start + i] != group[i]) {
                std::printf("group %zu (%s) differs at sample %zu of %zu\n", g + 1, names[g].c_str(), i, group.size());
                return 1;
            }
        }
        std::printf("group %zu (%s): %zu samples, exact, at sample %zu of the recording\n", g + 1, names[g].c_str(),
                    group.size(), start);
        // The next group is looked for only after this one's end, which is what holds the groups
        // to their order.
        at = start + group.size();
    }
    // Whatever follows the last group must be silence to the recording's end.
    for (; at < rec.size(); ++at) {
        if (rec[at] != 0) {
            std::printf("unexpected sound at sample %zu of the recording\n", at);
            return 1;
        }
    }
    return 0;
}
