/*
 * Puts a C function table in front of one SdlSoundPlayer. Opening allocates the player together
 * with its log sink and returns it as an untyped pointer, which the caller hands back as the first
 * argument of each table call. The caller owns that pointer until it calls destroy, after which no
 * entry may be used.
 */
#include "sound/SoundPlugin.h"

#include "core/common/Log.h"
#include "sound/SdlSoundPlayer.h"

#include <string>

namespace {

// The program's log, through the plug-in's contract.
class PluginLog final : public skylark::LogSink {
public:
    explicit PluginLog(SkylarkSoundLog log)
        : m_log(log)
    {
    }
    void Log(skylark::LogLevel level, std::string_view text) override
    {
        if (m_log.log != nullptr) {
            // The copy adds the terminating zero a string_view may lack; it lives only for this
            // call.
            m_log.log(m_log.context, level == skylark::LogLevel::Failure ? 1 : 0, std::string(text).c_str());
        }
    }

private:
    SkylarkSoundLog m_log;
};

// The player with the log it tells, which lives as long as it does.
struct LoggedPlayer {
    explicit LoggedPlayer(SkylarkSoundLog log)
        : sink(log)
        , player(sink)
    {
    }
    // Must stay declared before player, which keeps a reference to it: members are destroyed in
    // reverse order.
    PluginLog sink;
    skylark::SdlSoundPlayer player;
};

skylark::SdlSoundPlayer& Of(void* player)
{
    return static_cast<LoggedPlayer*>(player)->player;
}

} // namespace

extern "C" __attribute__((visibility("default"))) SkylarkSoundTable SkylarkOpenSoundQueued(SkylarkSoundLog log)
{
    // Entries match the table's fields by position; playSamples and queueSamples share a
    // signature, so swapping them would still compile.
    return SkylarkSoundTable{
        new LoggedPlayer(log),
        [](void* player, const char* path) { Of(player).PlaySoundFile(path); },
        [](void* player) { return Of(player).CloseIfIdle() ? 1 : 0; },
        [](void* player) { delete static_cast<LoggedPlayer*>(player); },
        [](void* player, const short* samples, unsigned long count, int rate) {
            Of(player).PlaySamples(std::vector<std::int16_t>(samples, samples + count), rate);
        },
        [](void* player) { Of(player).StopSamples(); },
        [](void* player) { return static_cast<unsigned>(Of(player).QueuedBytes()); },
        [](void* player) { return Of(player).BufferSeconds(); },
        [](void* player) { return Of(player).Sounding() ? 1 : 0; },
        [](void* player, const short* samples, unsigned long count, int rate) {
            Of(player).QueueSamples(std::vector<std::int16_t>(samples, samples + count), rate);
        },
        [](void* player) { return Of(player).QueuedSeconds().value_or(-1.0); },
    };
}
