#include "sound/SoundPlugin.h"

#include "sound/SdlSoundPlayer.h"

extern "C" __attribute__((visibility("default"))) SkylarkSoundTable SkylarkOpenSound()
{
    return SkylarkSoundTable{
        new skylark::SdlSoundPlayer(),
        [](void* player, const char* path) { static_cast<skylark::SdlSoundPlayer*>(player)->PlaySoundFile(path); },
        [](void* player) { return static_cast<skylark::SdlSoundPlayer*>(player)->CloseIfIdle() ? 1 : 0; },
        [](void* player) { delete static_cast<skylark::SdlSoundPlayer*>(player); },
        [](void* player, const short* samples, unsigned long count, int rate) {
            static_cast<skylark::SdlSoundPlayer*>(player)->PlaySamples(
                std::vector<std::int16_t>(samples, samples + count), rate);
        },
        [](void* player) { static_cast<skylark::SdlSoundPlayer*>(player)->StopSamples(); },
        [](void* player) {
            return static_cast<unsigned>(static_cast<skylark::SdlSoundPlayer*>(player)->QueuedBytes());
        },
        [](void* player) { return static_cast<skylark::SdlSoundPlayer*>(player)->BufferSeconds(); },
        [](void* player) { return static_cast<skylark::SdlSoundPlayer*>(player)->Sounding() ? 1 : 0; },
    };
}
