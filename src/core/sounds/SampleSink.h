// Sounding a sample made in memory without waiting for it: the Sound dialog's way to let the learner
// hear a change at once.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace skylark {

class SampleSink {
public:
    virtual ~SampleSink() = default;
    // Starts sounding 16-bit mono samples at once, in place of any sample still sounding, and
    // returns without waiting. (What sounds may first fall to zero over a few milliseconds: cut
    // dead, it would click.)
    virtual void PlaySamples(const std::vector<std::int16_t>& samples, int rate) = 0;
    // Queues samples to sound right behind those played or queued before them, with nothing
    // between (a stream handed over piece by piece); with nothing sounding, they start at once.
    virtual void QueueSamples(const std::vector<std::int16_t>& samples, int rate) = 0;
    // Seconds of samples queued that the device has not taken yet; none when it cannot tell (no
    // device). A stream is kept going by this, not by a clock: a device's clock is its own.
    [[nodiscard]] virtual std::optional<double> QueuedSeconds() const { return std::nullopt; }
    // Silences whatever is still to sound (after the same short fall).
    virtual void StopSamples() = 0;
};

} // namespace skylark
