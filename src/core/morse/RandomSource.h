// The program's one source of randomness: uniform values in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace skylark {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Next uniform value r with 0 <= r < 1.
    [[nodiscard]] virtual double Next() = 0;
    // Start a sequence that differs from run to run. Scripted sources ignore it.
    virtual void SeedFromClock() { }

    // A uniform whole number in 1..n: the integer part of (Next() * n) plus 1.
    [[nodiscard]] int Draw(int n);
};

// Mersenne twister; seeded from the clock unless a seed is given.
class MtRandomSource final : public RandomSource {
public:
    MtRandomSource();
    explicit MtRandomSource(std::uint32_t seed);
    void SeedFromClock() override;
    [[nodiscard]] double Next() override;

private:
    std::mt19937 m_engine;
};

// One fixed sequence: a Mersenne twister that keeps its seed when the start-up asks for the clock.
class ReplayedRandomSource final : public RandomSource {
public:
    explicit ReplayedRandomSource(std::uint32_t seed)
        : m_source(seed)
    {
    }
    [[nodiscard]] double Next() override { return m_source.Next(); }

private:
    MtRandomSource m_source;
};

} // namespace skylark
