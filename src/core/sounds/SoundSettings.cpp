#include "core/sounds/SoundSettings.h"

#include "core/morse/MorsePlayer.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace skylark {

namespace {

// The whole text as a whole number in range; otherwise the key's default.
int ReadNumber(const SettingsStore& settings, const SettingKey& key, const Range& range)
{
    const std::string text = settings.Get(key);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && range.Holds(value)) {
        return value;
    }
    int fallback = 0;
    std::from_chars(key.defaultValue.data(), key.defaultValue.data() + key.defaultValue.size(), fallback);
    return fallback;
}

int Kept(int v, const Range& range)
{
    v = std::clamp(v, range.lowest, range.highest);
    return v - (v - range.lowest) % range.step;
}

std::string Joined(const std::string& folder, std::string_view name)
{
    return folder + "/" + std::string(name);
}

constexpr std::string_view kFileNames[] = {"dit.wav", "dah.wav", "pause.wav", "om.wav", "mm.wav", "im.wav", "bc.wav"};

} // namespace

SoundChoice SoundChoice::Kept() const
{
    SoundChoice c;
    c.wpm = skylark::Kept(wpm, WpmRange);
    c.overallWpm = std::min(skylark::Kept(overallWpm, OverallRange), c.wpm);
    c.pitch = skylark::Kept(pitch, PitchRange);
    c.volume = skylark::Kept(volume, VolumeRange);
    c.staticLevel = skylark::Kept(staticLevel, StaticRange);
    return c;
}

SoundChoice SoundChoice::RealIdentifier() const
{
    SoundChoice c = *this;
    c.pitch = 1020;
    c.wpm = 10;
    c.overallWpm = 7;
    if (c.staticLevel == 0) {
        c.staticLevel = LightStatic;
    }
    return c;
}

SoundOptions SoundChoice::Options() const
{
    SoundOptions o;
    o.wpm = wpm;
    o.farnsworth = overallWpm < wpm ? overallWpm : 0;
    o.pitch = pitch;
    o.volume = volume / 100.0;
    o.staticLevel = staticLevel / 100.0;
    return o;
}

SoundSettings::SoundSettings(SettingsStore& settings, SettingsSystem& system, MorsePlayer& player)
    : m_settings(settings)
    , m_system(system)
    , m_player(player)
{
}

std::optional<std::string> SoundSettings::LearnerFolder(const SettingsSystem& system)
{
    if (const auto xdg = system.Variable("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
        return (xdg->back() == '/' ? *xdg : *xdg + "/") + std::string(FolderName);
    }
    if (const auto home = system.Variable("HOME"); home && !home->empty()) {
        return (home->back() == '/' ? *home : *home + "/") + ".local/share/" + std::string(FolderName);
    }
    return std::nullopt;
}

SoundChoice SoundSettings::Read(const SettingsStore& settings)
{
    SoundChoice c;
    c.wpm = ReadNumber(settings, keys::SoundWpm, SoundChoice::WpmRange);
    c.overallWpm = ReadNumber(settings, keys::SoundOverallWpm, SoundChoice::OverallRange);
    if (c.overallWpm > c.wpm) {
        c.overallWpm = c.wpm; // an overall speed above the character speed: no Farnsworth spacing
    }
    c.pitch = ReadNumber(settings, keys::SoundPitch, SoundChoice::PitchRange);
    c.volume = ReadNumber(settings, keys::SoundVolume, SoundChoice::VolumeRange);
    c.staticLevel = ReadNumber(settings, keys::SoundStatic, SoundChoice::StaticRange);
    return c;
}

void SoundSettings::StartUp()
{
    m_current = Read(m_settings);
    m_folder = LearnerFolder(m_system);
    m_player.SetLearnerFolder(m_folder, &m_system);
    if (!m_current.IsBuiltIn() && m_folder && !m_system.IsReadableFile(Joined(*m_folder, kFileNames[0]))) {
        WriteFiles();
    }
}

void SoundSettings::Choose(const SoundChoice& choice)
{
    SoundChoice next = choice;
    if (next.wpm != m_current.wpm && next.overallWpm == m_current.overallWpm &&
        m_current.overallWpm == m_current.wpm) {
        next.overallWpm = next.wpm;
    }
    m_current = next.Kept();
    Store();
    WriteFiles();
    m_player.PlayLetters(SampleText);
}

void SoundSettings::Store() const
{
    m_settings.Set(keys::SoundWpm, std::to_string(m_current.wpm));
    m_settings.Set(keys::SoundOverallWpm, std::to_string(m_current.overallWpm));
    m_settings.Set(keys::SoundPitch, std::to_string(m_current.pitch));
    m_settings.Set(keys::SoundVolume, std::to_string(m_current.volume));
    m_settings.Set(keys::SoundStatic, std::to_string(m_current.staticLevel));
}

void SoundSettings::WriteFiles()
{
    m_problem.clear();
    if (!m_folder) {
        if (!m_current.IsBuiltIn()) {
            m_problem = "Your sound files cannot be saved: neither XDG_DATA_HOME nor HOME is set.";
        }
        return;
    }
    int error = 0;
    std::string failed = *m_folder;
    if (m_current.IsBuiltIn()) {
        for (const std::string_view name : kFileNames) {
            if (const int e = m_system.RemoveFile(Joined(*m_folder, name)); e != 0 && error == 0) {
                error = e;
                failed = Joined(*m_folder, name);
            }
        }
    } else if (error = m_system.MakeFolders(*m_folder); error == 0) {
        for (const SoundFile& file : SoundGenerator::AllFiles(m_current.Options())) {
            const std::string path = Joined(*m_folder, file.name);
            if (error = m_system.WriteFileAtomically(path, file.track.WavBytes()); error != 0) {
                failed = path;
                break;
            }
        }
    }
    if (error != 0) {
        m_problem = "Your sound files cannot be saved: " + failed + ": " + std::strerror(error);
    }
}

} // namespace skylark
