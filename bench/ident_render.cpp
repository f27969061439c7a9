// How long the core takes to render an ident-check round's sound: the first piece a window plays
// (the lead and one slot), the lead and a VOR-DME's whole 40 s cycle, and a whole round (the lead and eight
// slots), each at 44.1 kHz with receiver noise; medians of RUNS renders, in ms and as a share of
// the sound's own length.
//
//   ident_render [RUNS]
#include "core/identcheck/IdentTransmission.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace skylark;

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    IdentRound round;
    round.Tuned.Kind = StationKind::VorDme;
    round.Tuned.Identifier = "JQY";
    round.Heard = "JQY";
    round.HeardCode = ".--- --.- -.--";
    round.DmeSlot = 2;
    round.Lead = 4.0;
    const double slot = IdentTransmission::Slot(round.Tuned.Kind, 7);
    const IdentTimeline timeline = IdentTransmission::Timeline(round, 7, round.Lead + 8 * slot);
    IdentSound sound;
    sound.Noise = 0.2;

    struct Case {
        const char* name;
        double from;
        double to;
    };
    const Case cases[] = {{"first piece (lead and one slot)", 0, timeline.SlotStart(1)},
                          {"lead and one VOR-DME cycle (4 slots)", 0, timeline.SlotStart(4)},
                          {"whole round (lead and 8 slots)", 0, timeline.Length}};
    std::printf("ident-check rendering, 44.1 kHz with noise (median of %d runs):\n", runs);
    for (const Case& c : cases) {
        std::vector<double> ms;
        std::size_t samples = 0;
        for (int r = 0; r < runs; ++r) {
            const auto start = std::chrono::steady_clock::now();
            const Track track = IdentTransmission::Render(timeline, sound, c.from, c.to);
            const auto end = std::chrono::steady_clock::now();
            samples = track.Samples().size();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        const double seconds = c.to - c.from;
        std::printf("  %-36s %5.1f s of sound (%zu samples): %7.2f ms, %.4f of its length\n", c.name, seconds, samples,
                    median, median / 1000.0 / seconds);
    }
    return 0;
}
