// The sound the learner chooses while the program runs: speed, Farnsworth spacing, pitch, volume
// and receiver static. A change is heard at once from a sample made in memory; once it has settled
// the choice is kept in the settings file and the sound files made from it are put in force as one
// set in the learner's sound folder, which the Morse player looks in before the program directory.
// The files are written on a thread of their own (SetWriter): the set before stays in force until
// the new one is whole.
// The folder belongs to the settings file: beside it for a copy that keeps its settings beside the
// program, the user's data folder for an installed copy.
#pragma once

#include "core/common/Log.h"
#include "core/common/SoundPlayer.h"
#include "core/sounds/SetWriter.h"
#include "core/sounds/SoundGenerator.h"
#include "core/sounds/SoundSet.h"
#include "core/sounds/SoundSetFiles.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skylark {

class MorsePlayer;
class SampleSink;
class SettingsStore;
class SettingsSystem;
struct SettingsPlace;

struct Range {
    int lowest;
    int highest;
    int step;
    [[nodiscard]] bool Holds(int v) const { return v >= lowest && v <= highest; }
};

struct SoundChoice {
    static constexpr Range WpmRange{5, 40, 1};
    static constexpr Range OverallRange{3, 40, 1}; // never above the character speed
    static constexpr Range PitchRange{300, 1500, 10};
    static constexpr Range VolumeRange{10, 100, 10};
    static constexpr Range StaticRange{0, 40, 5}; // 0: no static
    static constexpr int LightStatic = 10;        // what the identifier preset brings when static is off

    int wpm = 15;
    int overallWpm = 15;
    int pitch = 1020;
    int volume = 100;
    int staticLevel = 0;

    bool operator==(const SoundChoice&) const = default;

    // The same choice with every value brought into its range (the overall speed at most wpm).
    [[nodiscard]] SoundChoice Kept() const;
    // The built-in sound files' choice.
    [[nodiscard]] bool IsBuiltIn() const { return *this == SoundChoice{}; }
    // "Like a real identifier": 1020 Hz keyed at 10 WPM with an overall 7 WPM, the volume as it
    // was, and static at the learner's level (light static when it was off).
    [[nodiscard]] SoundChoice RealIdentifier() const;
    [[nodiscard]] SoundOptions Options() const;
    // The values as one word, for the set's manifest: "wpm=15,overall=15,pitch=1020,volume=100,static=0".
    [[nodiscard]] std::string Text() const;
};

class SoundSettings {
public:
    static constexpr std::string_view SampleText = "K";
    // K's code and the gap after it, as the chart plays a letter.
    static constexpr std::string_view SampleCode = "-.- ";
    static constexpr std::string_view FolderName = "skylark/sounds";
    // The sound folder of a copy that keeps its settings beside the program: beside that file.
    static constexpr std::string_view BesideFolderName = "skylark-sounds";

    // log: where a set made again or written is told (information), and a set that could not be.
    SoundSettings(SettingsStore& settings, SettingsSystem& system, MorsePlayer& player, LogSink& log);
    // Writes what was settled and is not yet written before it goes.
    ~SoundSettings();
    SoundSettings(const SoundSettings&) = delete;
    SoundSettings& operator=(const SoundSettings&) = delete;

    // $XDG_DATA_HOME/skylark/sounds (an absolute XDG_DATA_HOME only) or
    // $HOME/.local/share/skylark/sounds; nullopt when neither variable gives a place.
    [[nodiscard]] static std::optional<std::string> LearnerFolder(const SettingsSystem& system);
    // The sound folder that belongs to a settings file: skylark-sounds beside a file kept beside the
    // program, the data folder for one in the configuration folder, none when nothing is saved.
    [[nodiscard]] static std::optional<std::string> FolderFor(const SettingsPlace& place, const SettingsSystem& system);
    // Reads the choice from the settings file: each value out of range or not a whole number
    // reads as its default, silently.
    [[nodiscard]] static SoundChoice Read(const SettingsStore& settings);

    // Where samples sound (none: a change is heard only once it is written).
    void SetSampleSink(SampleSink* sink) { m_sink = sink; }
    // Writes the sound files through files from now on (for tests, which hold or watch the writes),
    // after what was asked of the files before. Comes before SetOnWritten.
    void UseFiles(SoundFiles& files);
    // Called on the writer's thread each time it has written a set (see SetWriter::SetOnWritten):
    // it only hands the news to the window's thread, which then calls Update. Empty: no call.
    void SetOnWritten(std::function<void()> onWritten) { m_writer->SetOnWritten(std::move(onWritten)); }

    // After the settings file is placed, before the first sound: reads the choice, and when the set
    // in force in the learner's folder is not exactly the one made for it (mixed, partial, changed,
    // missing), makes it again; removes what interrupted writes left; points the player at it.
    void StartUp(const SettingsPlace& place);
    [[nodiscard]] const SoundChoice& Current() const { return m_current; }
    // Keeps the choice (in range) and plays the sample from memory at once, in place of one still
    // sounding; nothing is written yet, and nothing waits for a set being written. An overall speed
    // that was the character speed (no extra spacing) follows a new character speed.
    void Try(const SoundChoice& choice);
    // Asks the writer to store a tried choice in the settings file and to write its files, which
    // are put in force once written (see Update); returns without waiting for either. Nothing
    // when nothing was tried since.
    void Settle();
    // Try and Settle at once. Without a sample sink, stores the choice and writes its files at
    // once, on this thread, and plays the sample from them.
    void Choose(const SoundChoice& choice);
    // Takes in what the writer has finished: points the player at the set now in force and keeps
    // the problem, if any (told to the log when it is a new one). Whether anything was finished.
    // (The sounds themselves take it in before they play.)
    bool Update();
    // Waits until every settled choice is stored and its files written, then takes them in.
    void Finish();
    // Whether a settled choice is still being stored or written, or its files not yet taken in.
    [[nodiscard]] bool Writing() const { return m_writer->Busy() || m_unseen; }
    // Silences the sample still sounding.
    void StopSample();
    // Another run of the same copy (with the same settings file) may put another set in force, or
    // none, and remove the set this run plays. Before a sound: when the manifest has changed since
    // this run looked, points the player at the set now in force (whole, whatever its choice), or
    // at the program's files when there is none. Returns the path to play in place of path: the
    // same file of the set now in force.
    [[nodiscard]] std::string Followed(const std::string& path);
    // The built-in sounds again: the stored values return to the defaults and the files this
    // program wrote to the learner's folder are removed.
    void Defaults() { Choose(SoundChoice{}); }
    [[nodiscard]] bool Pending() const { return m_pending; }
    // Empty, or why the latest choice written could not be.
    [[nodiscard]] const std::string& Problem() const { return m_problem; }
    [[nodiscard]] const std::optional<std::string>& Folder() const { return m_folder; }
    // The folder of the set in force as last taken in; none while the built-in sounds play.
    [[nodiscard]] const std::optional<std::string>& SetFolder() const { return m_setFolder; }
    // The seven files of a choice, each with what its content depends on: the marker tones only on
    // the volume.
    [[nodiscard]] static std::vector<SoundSet::Part> Parts(const SoundChoice& choice);

private:
    // What putting the current choice's files in force (for the built-in choice: removing the
    // learner's) asks of the writer.
    [[nodiscard]] SoundFiles::Job Job() const;
    // The learner's folder is unknown: nothing to write, and a problem unless the choice is built in.
    void NoFolder();
    // Takes in a write of the folder: remade at start-up, or a choice written.
    void Apply(const SoundFiles::Outcome& outcome, bool remade = false);
    // Keeps problem (empty: none), and tells the log of it unless it is the one kept already.
    void SetProblem(std::string problem);
    void PointPlayer();

    SettingsStore& m_settings;
    SettingsSystem& m_system;
    MorsePlayer& m_player;
    LogSink& m_log;
    SampleSink* m_sink = nullptr;
    SoundChoice m_current;
    bool m_pending = false;
    std::optional<std::string> m_folder;
    std::optional<std::string> m_setFolder;
    std::string m_problem;
    std::string m_manifestStamp; // of the manifest as this run last looked at it
    bool m_unseen = false;       // a write was asked for and its outcome not yet taken in
    SoundSetFiles m_ownFiles;
    SoundFiles* m_files = &m_ownFiles;
    std::unique_ptr<SetWriter> m_writer; // last: it finishes its writes before the rest goes
};

// The sound player the Morse player plays through: follows the set in force (see
// SoundSettings::Followed) before each sound.
class SetFollowingPlayer final : public SoundPlayer {
public:
    SetFollowingPlayer(SoundPlayer& inner, SoundSettings& sounds)
        : m_inner(inner)
        , m_sounds(sounds)
    {
    }
    void PlaySoundFile(const std::string& path) override { m_inner.PlaySoundFile(m_sounds.Followed(path)); }

private:
    SoundPlayer& m_inner;
    SoundSettings& m_sounds;
};

} // namespace skylark
