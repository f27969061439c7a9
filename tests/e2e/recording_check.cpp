// Checks a recording made by SDL's disk driver (16-bit mono at the device rate) against the sound
// files that should have been played: each group's files, concatenated, must appear exactly, in
// order, with nothing but silence before, between and after the groups.
//
//   recording_check RECORDING.raw FILE.wav... [-- FILE.wav...]...
#include "fakes/Fakes.h"
#include "fakes/WavFile.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace skylark::test;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: recording_check RECORDING.raw FILE.wav... [-- FILE.wav...]...\n");
        return 2;
    }
    const std::vector<std::int16_t> rec = ReadSamples16(ReadFile(argv[1]));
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
        names.back() += (names.back().empty() ? "" : " ") + arg.substr(arg.find_last_of('/') + 1);
    }
    std::size_t at = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto& group = groups[g];
        std::size_t lead = 0;
        while (lead < group.size() && group[lead] == 0) {
            ++lead;
        }
        while (at < rec.size() && rec[at] == 0) {
            ++at;
        }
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
        at = start + group.size();
    }
    for (; at < rec.size(); ++at) {
        if (rec[at] != 0) {
            std::printf("unexpected sound at sample %zu of the recording\n", at);
            return 1;
        }
    }
    return 0;
}
