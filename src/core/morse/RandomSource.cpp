#include "core/morse/RandomSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace skylark {

int RandomSource::Draw(int n)
{
    if (n <= 1) {
        return 1;
    }
    const double r = Next();
    const int k = static_cast<int>(std::floor(r * n)) + 1;
    // A source that misbehaves (r outside [0, 1)) must not index outside 1..n.
    return std::clamp(k, 1, n);
}

MtRandomSource::MtRandomSource()
{
    SeedFromClock();
}

MtRandomSource::MtRandomSource(std::uint32_t seed)
    : m_engine(seed)
{
}

void MtRandomSource::SeedFromClock()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    m_engine.seed(seq);
}

double MtRandomSource::Next()
{
    // 32 random bits scaled into [0, 1); never reaches 1.
    return static_cast<double>(m_engine()) / 4294967296.0;
}

} // namespace skylark
