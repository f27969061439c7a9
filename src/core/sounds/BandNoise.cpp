#include "core/sounds/BandNoise.h"

#include <algorithm>
#include <cmath>

namespace skylark {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

BandNoise::Biquad::Biquad(double hz, int rate, bool highPass)
{
    const double k = std::tan(kPi * hz / rate);
    const double norm = 1.0 / (1.0 + std::sqrt(2.0) * k + k * k);
    if (highPass) {
        m_b0 = norm;
        m_b1 = -2.0 * norm;
    } else {
        m_b0 = k * k * norm;
        m_b1 = 2.0 * m_b0;
    }
    m_b2 = m_b0;
    m_a1 = 2.0 * (k * k - 1.0) * norm;
    m_a2 = (1.0 - std::sqrt(2.0) * k + k * k) * norm;
}

BandNoise::BandNoise(int rate, std::uint32_t seed)
    : m_random(seed)
    , m_high{Biquad(LowHz, rate, true), Biquad(LowHz, rate, true)}
    , m_low{Biquad(std::min(HighHz, 0.45 * rate), rate, false), Biquad(std::min(HighHz, 0.45 * rate), rate, false)}
{
    // The filters' power gain from their impulse response; the uniform input's power is 1/3.
    BandNoise probe = *this;
    double power = 0;
    for (int i = 0; i < rate; ++i) {
        const double h = probe.Filter(i == 0 ? 1.0 : 0.0);
        power += h * h;
    }
    m_gain = power > 0 ? 1.0 / std::sqrt(power / 3.0) : 0.0;
    // Run the filters in first, so that the noise does not start with their settling.
    for (int i = 0; i < rate / 20; ++i) {
        static_cast<void>(Next());
    }
}

} // namespace skylark
