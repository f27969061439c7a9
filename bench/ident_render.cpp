// How long the core takes to render an ident-check station's sound: the piece the window queues
// at every step of the stream, the first seconds it plays as the station is tuned, and a VOR-DME's
// whole 40 s cycle, each at 44.1 kHz with receiver noise, plain and under each receiver condition
// that costs more (static crashes, a second station); medians of RUNS renders, in ms and as a share
// of the sound's own length (the window renders a piece at a tick, between its events: the share is
// how much of the time the piece lasts a tick takes).
//
//   ident_render [RUNS]
#include "core/identcheck/IdentSession.h"
#include "core/identcheck/IdentTransmission.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
    round.Phase = 0.3;
    IdentSound sound;
    sound.Noise = 0.2;

    struct Case {
        const char* name;
        Reception receiver;
        double from;
        double to;
    };
    const double piece = IdentSession::PieceSeconds;
    const Case cases[] = {{"one piece of the stream", Reception::Clear, 60, 60 + piece},
                          {"the first seconds, as tuned", Reception::Clear, 0, IdentSession::AheadSeconds},
                          {"one VOR-DME cycle", Reception::Clear, 0, 40},
                          {"one piece, static crashes", Reception::Crashes, 60, 60 + piece},
                          {"one piece, a second station", Reception::SecondStation, 60, 60 + piece}};
    std::printf("ident-check rendering, 44.1 kHz with noise (median of %d runs):\n", runs);
    for (const Case& c : cases) {
        IdentRound r = round;
        r.Receiver = c.receiver;
        if (c.receiver == Reception::SecondStation) {
            r.Under.push_back({"MUX", "-- ..- -..-", 1080, 0.18, 11, 0.4});
        }
        const IdentTimeline timeline = IdentTransmission::Timeline(r, 7);
        std::vector<double> ms;
        std::size_t samples = 0;
        for (int n = 0; n < runs; ++n) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<std::int16_t> rendered = IdentTransmission::Render(
                timeline, sound, std::llround(c.from * sound.Rate), std::llround(c.to * sound.Rate));
            const auto end = std::chrono::steady_clock::now();
            samples = rendered.size();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        const double seconds = c.to - c.from;
        std::printf("  %-30s %5.1f s of sound (%zu samples): %7.2f ms, %.4f of its length\n", c.name, seconds, samples,
                    median, median / 1000.0 / seconds);
    }
    return 0;
}
