#include "core/sounds/SoundSettings.h"

#include "core/morse/MorsePlayer.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsStore.h"
#include "core/sounds/SampleSink.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <memory>
#include <system_error>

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

// The choice's values in the settings file. One choice, one write: a speed kept without its overall
// speed would be a sound nobody chose.
std::vector<std::pair<SettingKey, std::string>> StoredValues(const SoundChoice& c)
{
    return {{keys::SoundWpm, std::to_string(c.wpm)},
            {keys::SoundOverallWpm, std::to_string(c.overallWpm)},
            {keys::SoundPitch, std::to_string(c.pitch)},
            {keys::SoundVolume, std::to_string(c.volume)},
            {keys::SoundStatic, std::to_string(c.staticLevel)}};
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

std::string SoundChoice::Text() const
{
    return "wpm=" + std::to_string(wpm) + ",overall=" + std::to_string(overallWpm) + ",pitch=" + std::to_string(pitch) +
           ",volume=" + std::to_string(volume) + ",static=" + std::to_string(staticLevel);
}

SoundSettings::SoundSettings(SettingsStore& settings, SettingsSystem& system, MorsePlayer& player, LogSink& log)
    : m_settings(settings)
    , m_system(system)
    , m_player(player)
    , m_log(log)
    , m_ownFiles(system)
    , m_writer(std::make_unique<SetWriter>(m_ownFiles))
{
}

SoundSettings::~SoundSettings() = default;

void SoundSettings::UseFiles(SoundFiles& files)
{
    m_writer.reset(); // what the writer had still to write, through the files it had
    m_files = &files;
    m_writer = std::make_unique<SetWriter>(files);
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

std::optional<std::string> SoundSettings::FolderFor(const SettingsPlace& place, const SettingsSystem& system)
{
    switch (place.kind) {
    case SettingsPlaceKind::BesideProgram: {
        const std::size_t slash = place.iniPath.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : place.iniPath.substr(0, slash == 0 ? 1 : slash);
        return Joined(dir == "/" ? "" : dir, BesideFolderName);
    }
    case SettingsPlaceKind::ConfigFolder:
        return LearnerFolder(system);
    case SettingsPlaceKind::Unsaved:
        break;
    }
    return std::nullopt;
}

std::vector<SoundSet::Part> SoundSettings::Parts(const SoundChoice& choice)
{
    const SoundOptions o = choice.Options();
    // Static is the player's to mix in live: the Morse files only ask for it. (Files that carried
    // it in their samples had the choice alone as their recipe, so such a set is made again.)
    const std::string morse = choice.Text() + (choice.staticLevel > 0 ? ",live-static" : "");
    const std::string markers = "volume=" + std::to_string(choice.volume);
    // Each group of files is made once, when the first of it is needed.
    auto morseFiles = std::make_shared<std::vector<SoundFile>>();
    auto markerFiles = std::make_shared<std::vector<SoundFile>>();
    std::vector<SoundSet::Part> parts;
    for (std::size_t i = 0; i < 7; ++i) {
        const bool marker = i >= 3;
        auto files = marker ? markerFiles : morseFiles;
        parts.push_back({std::string(kFileNames[i]), marker ? markers : morse, [o, i, marker, files] {
                             if (files->empty()) {
                                 *files = marker ? SoundGenerator::MarkerFiles(o) : SoundGenerator::MorseFiles(o);
                             }
                             return (*files)[marker ? i - 3 : i].track.WavBytes();
                         }});
    }
    return parts;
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

void SoundSettings::StartUp(const SettingsPlace& place)
{
    Finish();
    m_current = Read(m_settings);
    m_pending = false;
    m_folder = FolderFor(place, m_system);
    m_setFolder.reset();
    m_problem.clear();
    if (m_folder) {
        SoundSet set(*m_folder);
        if (m_current.IsBuiltIn()) {
            // A set whose removal was interrupted. Where the folder cannot be, no set can be either.
            if (const int error = set.Clear(); error != 0 && error != ENOTDIR) {
                m_log.Log(LogLevel::Failure, "the old sound files in " + *m_folder +
                                                 " could not be removed: " + std::generic_category().message(error));
            }
        } else if (auto verified = set.Verified(m_current.Text(), Parts(m_current))) {
            m_setFolder = std::move(verified);
            set.RemoveLeftovers();
        } else {
            Apply(m_files->Write(Job()), true); // on this thread: start-up comes before the first sound
        }
    }
    PointPlayer();
}

void SoundSettings::Try(const SoundChoice& choice)
{
    SoundChoice next = choice;
    if (next.wpm != m_current.wpm && next.overallWpm == m_current.overallWpm && m_current.overallWpm == m_current.wpm) {
        next.overallWpm = next.wpm;
    }
    m_current = next.Kept();
    m_pending = true;
    if (m_sink != nullptr) {
        const Track sample = SoundGenerator::Group(m_current.Options(), SampleCode);
        m_sink->PlaySamples(sample.Samples(), sample.Rate());
    }
}

void SoundSettings::Settle()
{
    if (!m_pending) {
        return;
    }
    m_pending = false;
    if (!m_folder) {
        m_settings.Set(StoredValues(m_current));
        NoFolder();
        PointPlayer();
        return;
    }
    // The settings file first, then the set: killed in between, the next start makes the set of
    // the stored choice. (The store keeps nothing in memory and writes under the file's lock.)
    m_writer->Ask(Job(), [settings = &m_settings, values = StoredValues(m_current)] { settings->Set(values); });
    m_unseen = true;
}

void SoundSettings::Choose(const SoundChoice& choice)
{
    Try(choice);
    if (m_sink != nullptr) {
        Settle();
        return;
    }
    // Nowhere to play from memory: stored and written at once, on this thread, after whatever the
    // writer has still to write; the sample plays from the files just written.
    m_pending = false;
    Finish();
    m_settings.Set(StoredValues(m_current));
    if (m_folder) {
        Apply(m_files->Write(Job()));
    } else {
        NoFolder();
    }
    PointPlayer();
    m_player.PlayLetters(SampleText);
}

bool SoundSettings::Update()
{
    std::optional<SoundFiles::Outcome> outcome = m_writer->Take();
    m_unseen = m_writer->Busy(); // an outcome stored after Take comes while the writer is busy
    if (!outcome) {
        return false;
    }
    Apply(*outcome);
    PointPlayer();
    return true;
}

void SoundSettings::Finish()
{
    m_writer->Finish();
    Update();
}

void SoundSettings::StopSample()
{
    if (m_sink != nullptr) {
        m_sink->StopSamples();
    }
}

void SoundSettings::PointPlayer()
{
    // The built-in choice: the program's files, or a learner's own files in the folder.
    m_player.SetLearnerFolder(m_setFolder ? m_setFolder : m_folder, &m_system);
    m_manifestStamp = m_folder ? SoundSet(*m_folder).ManifestStamp() : std::string();
}

std::string SoundSettings::Followed(const std::string& path)
{
    if (!m_folder) {
        return path;
    }
    const std::optional<std::string> before = m_setFolder;
    Update(); // a set this run's writer has put in force since
    const SoundSet set(*m_folder);
    const std::string stamp = set.ManifestStamp();
    if (stamp != m_manifestStamp) {
        m_setFolder = set.InForce();
        PointPlayer();
        m_manifestStamp = stamp; // a manifest replaced meanwhile is read at the next sound
    }
    if (m_setFolder == before) {
        return path;
    }
    const std::size_t slash = path.rfind('/');
    return m_player.PathOf(slash == std::string::npos ? path : path.substr(slash + 1));
}

SoundFiles::Job SoundSettings::Job() const
{
    return {*m_folder, m_current.Text(), Parts(m_current), m_current.IsBuiltIn()};
}

void SoundSettings::NoFolder()
{
    m_setFolder.reset();
    SetProblem(m_current.IsBuiltIn() ? "" : "Your sound files cannot be saved: there is no place to save them.");
}

void SoundSettings::Apply(const SoundFiles::Outcome& outcome, bool remade)
{
    m_setFolder = outcome.setFolder;
    if (outcome.problem.empty()) {
        if (remade) {
            m_log.Log(LogLevel::Info,
                      "sound files in " + *m_folder + " missing or damaged: made again for " + m_current.Text());
        } else if (m_setFolder) {
            m_log.Log(LogLevel::Info, "sound files written: " + *m_setFolder);
        } else {
            m_log.Log(LogLevel::Info,
                      "the built-in sounds play again: the sound files in " + m_folder.value_or("?") + " are removed");
        }
    }
    SetProblem(outcome.problem);
}

void SoundSettings::SetProblem(std::string problem)
{
    if (!problem.empty() && problem != m_problem) {
        m_log.Log(LogLevel::Failure, problem);
    }
    m_problem = std::move(problem);
}

} // namespace skylark
