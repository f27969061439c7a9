#include "sound/SoundPlugin.h"

#include "sound/SdlSoundPlayer.h"

extern "C" __attribute__((visibility("default"))) SkylarkSoundTable SkylarkOpenSound()
{
    return SkylarkSoundTable{
        new skylark::SdlSoundPlayer(),
        [](void* player, const char* path) { static_cast<skylark::SdlSoundPlayer*>(player)->PlaySoundFile(path); },
        [](void* player) { static_cast<skylark::SdlSoundPlayer*>(player)->CloseIfIdle(); },
        [](void* player) { delete static_cast<skylark::SdlSoundPlayer*>(player); },
    };
}
