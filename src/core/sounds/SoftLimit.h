// Keeps a sum of tone and receiver static inside 16 bits without clipping. A tone at full volume
// peaks at 0.6 of full scale and static of up to about 20 % of it stays under the knee, so they
// pass unchanged; only the rarer, louder peaks of stronger static are bent, smoothly (the curve's
// slope is 1 at the knee and falls towards 0), towards a ceiling just under full scale. Nothing
// gets quieter but those peaks.
#pragma once

#include <cmath>
#include <cstdint>

namespace skylark {

struct SoftLimit {
    static constexpr double Knee = 28000;
    static constexpr double Ceiling = 32766; // never the rail, 32767, which a clipped sum sits on

    // v in sample units (full scale 32767), rounded to a sample.
    [[nodiscard]] static std::int16_t Of(double v)
    {
        const double size = std::fabs(v);
        if (size > Knee) {
            const double room = Ceiling - Knee;
            v = std::copysign(Knee + room * std::tanh((size - Knee) / room), v);
        }
        return static_cast<std::int16_t>(std::lround(v)); // |v| < Ceiling + 0.5: in range
    }
};

} // namespace skylark
