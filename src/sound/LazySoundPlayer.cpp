/*
 * Loads the sound plug-in when the first sound is asked for, and passes calls on through the table
 * of functions it returns. Playing or queueing a sound goes through Load; the queries, StopSamples
 * and CloseIfIdle never load anything and give a neutral answer while there is no player.
 */
#include "sound/LazySoundPlayer.h"

#include <dlfcn.h>
#include <string>

namespace skylark {

LazySoundPlayer::~LazySoundPlayer()
{
    // The plug-in stays mapped until the program ends: SDL may still have its own threads to end.
    if (m_table.player != nullptr) {
        m_table.destroy(m_table.player);
    }
}

bool LazySoundPlayer::Load()
{
    if (m_tried) {
        return m_table.player != nullptr;
    }
    // Set before the attempt, so a failure below is final: later sounds return false at once, with
    // no second dlopen and no repeated log line.
    m_tried = true;
    void* plugin = ::dlopen(m_pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        const char* why = ::dlerror();
        m_log.Log(LogLevel::Failure, std::string("no sound: ") + (why != nullptr ? why : m_pluginPath.c_str()));
        return false;
    }
    const auto open = reinterpret_cast<SkylarkOpenSoundFunction>(::dlsym(plugin, SkylarkOpenSoundSymbol));
    if (open == nullptr) {
        m_log.Log(LogLevel::Failure, "no sound: " + m_pluginPath + " has no " + SkylarkOpenSoundSymbol);
        return false;
    }
    // The lambda captures nothing, so it can become a plain function pointer; the log travels
    // beside it as an untyped pointer and is cast back.
    m_table = open(SkylarkSoundLog{&m_log, [](void* log, int failure, const char* text) {
                                       static_cast<LogSink*>(log)->Log(
                                           failure != 0 ? LogLevel::Failure : LogLevel::Info, text);
                                   }});
    m_loaded = m_table.player != nullptr;
    if (m_loaded) {
        m_log.Log(LogLevel::Info, "sound player loaded: " + m_pluginPath);
    }
    return m_loaded;
}

void LazySoundPlayer::PlaySoundFile(const std::string& path)
{
    if (Load()) {
        m_table.play(m_table.player, path.c_str());
    }
}

bool LazySoundPlayer::Sounding() const
{
    return m_loaded && m_table.sounding(m_table.player) != 0;
}

void LazySoundPlayer::PlaySamples(const std::vector<std::int16_t>& samples, int rate)
{
    if (Load()) {
        m_table.playSamples(m_table.player, samples.data(), samples.size(), rate);
    }
}

void LazySoundPlayer::QueueSamples(const std::vector<std::int16_t>& samples, int rate)
{
    if (Load()) {
        m_table.queueSamples(m_table.player, samples.data(), samples.size(), rate);
    }
}

std::optional<double> LazySoundPlayer::QueuedSeconds() const
{
    if (!m_loaded) {
        return std::nullopt;
    }
    // A negative figure means no answer: -1 becomes nullopt, while 0 is kept as 0.0.
    const double seconds = m_table.queuedSeconds(m_table.player);
    return seconds >= 0 ? std::optional<double>(seconds) : std::nullopt;
}

void LazySoundPlayer::StopSamples()
{
    if (m_table.player != nullptr) {
        m_table.stopSamples(m_table.player);
    }
}

unsigned LazySoundPlayer::QueuedBytes() const
{
    return m_loaded ? m_table.queuedBytes(m_table.player) : 0;
}

double LazySoundPlayer::BufferSeconds() const
{
    return m_loaded ? m_table.bufferSeconds(m_table.player) : 0.0;
}

bool LazySoundPlayer::CloseIfIdle()
{
    // The table keeps its player after a close, so the next sound goes to the same one without
    // another load.
    return m_table.player != nullptr && m_table.closeIfIdle(m_table.player) != 0;
}

} // namespace skylark
