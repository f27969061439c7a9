/*
 * Turns code or text into a series of sound file requests, one for each symbol. Each request
 * passes through PathOf, so a change of learner folder takes effect from the next symbol.
 */
#include "core/morse/MorsePlayer.h"

#include "core/common/SoundPlayer.h"
#include "core/morse/LetterTable.h"
#include "core/settings/GeneralFunctions.h"
#include "core/settings/SettingsLocation.h"

namespace skylark {

MorsePlayer::MorsePlayer(SoundPlayer& sound, const GeneralFunctions& general, const LetterTable& table,
                         std::string programDir)
    : m_sound(sound)
    , m_general(general)
    , m_table(table)
    , m_programDir(std::move(programDir))
{
}

void MorsePlayer::PlayMorse(std::string_view code)
{
    const std::size_t n = code.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = code[i];
        PlayProgramFile(c == '-' ? DahFile : c == '.' ? DitFile : PauseFile);
    }
}

void MorsePlayer::PlayLetters(std::string_view text)
{
    for (const char c : text) {
        // A single character's code holds no spaces, so the only gap is the one added below: "A"
        // plays dit, dah, pause.
        PlayMorse(m_table.MorseOf(std::string_view(&c, 1)));
        PlayMorse("X"); // neither dot nor dash: one gap
    }
}

void MorsePlayer::PlayProgramFile(std::string_view name)
{
    m_sound.PlaySoundFile(PathOf(name));
}

std::string MorsePlayer::PathOf(std::string_view name) const
{
    if (m_learnerFolder && m_system != nullptr) {
        std::string learners = m_general.CatPathA(*m_learnerFolder, name);
        if (m_system->IsReadableFile(learners)) {
            return learners;
        }
    }
    return m_general.CatPathA(m_programDir, name);
}

void MorsePlayer::SetLearnerFolder(std::optional<std::string> folder, const SettingsSystem* system)
{
    m_learnerFolder = std::move(folder);
    // The system is held as a plain pointer and not owned, so it must stay alive while it is set
    // here.
    m_system = system;
}

} // namespace skylark
