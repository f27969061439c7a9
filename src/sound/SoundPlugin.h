// The SDL player as a plug-in: the program loads it (and with it SDL2 and the libraries SDL2 pulls
// in) only when the first sound plays, so a start that plays nothing never loads them. The plug-in
// and the program are built together, so the table below is their whole contract.
#pragma once

extern "C" {

struct SkylarkSoundTable {
    void* player;
    void (*play)(void* player, const char* path);
    int (*closeIfIdle)(void* player); // 1: something still sounds, the device stays open
    void (*destroy)(void* player);
    void (*playSamples)(void* player, const short* samples, unsigned long count, int rate);
    void (*stopSamples)(void* player);
    unsigned (*queuedBytes)(void* player);
    double (*bufferSeconds)(void* player);
    int (*sounding)(void* player);
    void (*queueSamples)(void* player, const short* samples, unsigned long count, int rate);
    double (*queuedSeconds)(void* player); // negative: it cannot tell
};

// Where the player tells what failed (a device that would not open, a file that would not play) and
// what it did: the program's log. failure: 1 for a failure, 0 for information; text: one message.
// Called on the thread that called the player, until the player is destroyed.
struct SkylarkSoundLog {
    void* context;
    void (*log)(void* context, int failure, const char* text);
};

// The one symbol the plug-in exports: a new player, with its functions, telling log. (Named for
// this contract: a plug-in of an earlier one is refused for its missing symbol, not called wrongly.)
using SkylarkOpenSoundFunction = SkylarkSoundTable (*)(SkylarkSoundLog log);
inline constexpr const char* SkylarkOpenSoundSymbol = "SkylarkOpenSoundQueued";
inline constexpr const char* SkylarkSoundPluginName = "libskylark_sdl_sound.so";
}
