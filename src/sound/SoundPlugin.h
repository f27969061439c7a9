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
};

// The one symbol the plug-in exports: a new player, with its functions.
using SkylarkOpenSoundFunction = SkylarkSoundTable (*)();
inline constexpr const char* SkylarkOpenSoundSymbol = "SkylarkOpenSound";
inline constexpr const char* SkylarkSoundPluginName = "libskylark_sdl_sound.so";
}
