// Receiver static: white noise through a receiver's audio channel, 300 to 3,000 Hz, each edge
// falling at 24 dB an octave, scaled to an RMS of 1. Seeded, so the same seed always gives the
// same noise. The generator keeps its filters' state from one sample to the next: noise drawn in
// pieces is the same as noise drawn at once, with no seam between the pieces.
#pragma once

#include <cstdint>
#include <random>

namespace skylark {

class BandNoise {
public:
    static constexpr double LowHz = 300;
    static constexpr double HighHz = 3000;

    BandNoise(int rate, std::uint32_t seed);
    // The next sample.
    double Next()
    {
        // mt19937's output is fixed by the standard, unlike the library's distributions.
        return Shape(static_cast<double>(m_random()) / 4294967295.0 * 2.0 - 1.0);
    }
    // The next sample made from a white one of the caller's, uniform in -1..1 (noise that must be
    // the same wherever it is drawn from: the filters forget what came before within milliseconds).
    double Shape(double white) { return Filter(white) * m_gain; }

private:
    // A second-order Butterworth section (the bilinear transform's), high- or low-pass.
    class Biquad {
    public:
        Biquad(double hz, int rate, bool highPass);
        double Step(double x)
        {
            const double y = m_b0 * x + m_z1;
            m_z1 = m_b1 * x - m_a1 * y + m_z2;
            m_z2 = m_b2 * x - m_a2 * y;
            return y;
        }

    private:
        double m_b0 = 0, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0, m_z1 = 0, m_z2 = 0;
    };

    double Filter(double v)
    {
        for (Biquad& f : m_high) {
            v = f.Step(v);
        }
        for (Biquad& f : m_low) {
            v = f.Step(v);
        }
        return v;
    }

    std::mt19937 m_random;
    Biquad m_high[2];
    Biquad m_low[2];
    double m_gain = 1.0;
};

} // namespace skylark
