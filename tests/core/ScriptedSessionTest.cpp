// Scripted sessions: a learner's keys and clicks at given moments, against a player whose files
// sound for given times, run through a model of the window's event loop. What the quizzes decide
// (questions, answers, marks, histories, stages, what was played, what the settings file holds
// after each change) is recorded and compared with the record kept in tests/data/sessions, which
// was made when a quiz's sound still held up the window. How the quizzes wait for their sounds may
// change; what a learner gets from a session may not.
//
// The loop, as the window runs it: the training page's timer ticks the running quiz every 100 ms.
// While a quiz's sound plays, no tick runs and the learner's input waits; when the sound ends, the
// input that waited is handled in the order it came, then one tick runs if any fell due meanwhile,
// and the timer counts its next 100 ms from there.
//
// SKYLARK_WRITE_SESSIONS=1 writes the records anew instead of comparing (only ever from a tree whose
// sessions are known to be right).
#include "core/common/SoundWait.h"
#include "fakes/AppFixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace skylark;
using namespace skylark::test;

namespace {

// A checksum of the settings file that is the same on every platform.
std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes) {
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return h;
}

// What the learner does at a moment (milliseconds from the session's start).
struct Action {
    int at;
    enum Kind { Key, RightAnswer, WrongAnswer, StartLetters, StartNavaids, Mode, Immediate, Tab, Ladder } kind;
    char32_t key = 0; // Key: the character typed
    int arg = 0;      // Tab: the tab; Ladder: the level (1-based) on the page shown
};

struct Session {
    const char* name;
    int lengthMs;
    int ditMs; // how long dit.wav sounds; dah and the gap three times as long
    std::vector<Action> actions;
};

class ScriptedSessionTest : public AppFixture {
protected:
    // Held: the player keeps the window (it returns once the file has sounded), as it used to.
    // Waits: it returns at once and the window follows SoundWait's rule. Ignores: it returns at once
    // and nothing waits for it (what the rule is there to prevent).
    enum class Mode { Held, Waits, Ignores };
    // Runs a session from a new learner's first start; returns its record.
    std::string Run(const Session& s, Mode mode)
    {
        const bool held = mode == Mode::Held;
        m_now = 0;
        m_lines.clear();
        m_last.clear();
        random = ScriptedRandom(); // the same questions every run
        Start();
        int soundEnd = 0;
        player.onPlay = [this, &s, held, &soundEnd] {
            const std::string& name = player.played.back();
            const int ms = name == "dit.wav" ? s.ditMs : 3 * s.ditMs;
            if (held) {
                m_now += ms; // the call returns when the file has sounded
            } else {
                soundEnd = std::max(soundEnd, m_now) + ms;
            }
        };
        player.sounding = [this, &soundEnd] { return m_now < soundEnd; };
        if (mode != Mode::Waits) {
            player.sounding = nullptr;
        }
        SoundWait wait(player);
        std::vector<Action> pending = s.actions;
        std::vector<Action> waiting; // input that came during a sound
        std::optional<int> nextTick;
        const auto timerRuns = [this] { return app->Command2.TimerEnabled() || app->Command4.TimerEnabled(); };
        const auto handled = [&](const std::string& what, const std::function<void()>& handle) {
            const bool before = timerRuns();
            handle();
            Note(what);
            // Input that came while the handler held the window, in the order it came.
            while (!pending.empty() && pending.front().at < m_now) {
                const Action a = pending.front();
                pending.erase(pending.begin());
                Do(a);
                Note("late " + Describe(a));
            }
            if (!timerRuns()) {
                nextTick.reset();
            } else if (!before || !nextTick) {
                nextTick = m_now + 100;
            } else if (*nextTick <= m_now) {
                // One tick for all that fell due while the window was held.
                Tick();
                Note("tick (due)");
                nextTick = m_now + 100;
            }
        };
        // The sound has ended: the input that waited, in order, until one starts another sound;
        // then the ticks that fell due.
        const auto soundEnded = [&] {
            while (!waiting.empty() && !wait.Holding()) {
                const Action a = waiting.front();
                waiting.erase(waiting.begin());
                const bool before = timerRuns();
                Do(a);
                Note("late " + Describe(a));
                if (timerRuns() && !before) {
                    nextTick = m_now + 100;
                }
            }
            if (wait.Holding()) {
                return;
            }
            for ([[maybe_unused]] const SoundWait::Timer t : wait.TakeDueTicks()) {
                if (timerRuns()) {
                    Tick();
                    Note("tick (due)");
                    nextTick = m_now + 100;
                }
            }
            if (!timerRuns()) {
                nextTick.reset();
            }
        };
        // Events in time order: a sound's end, then a tick, then an action, at the same moment. No
        // tick or action starts after the session's length; a sound started before it plays out.
        constexpr int never = std::numeric_limits<int>::max();
        for (;;) {
            const int end = !held && wait.Holding() ? soundEnd : never;
            const int tick = nextTick && *nextTick < s.lengthMs ? *nextTick : never;
            const int action = !pending.empty() && pending.front().at < s.lengthMs ? pending.front().at : never;
            if (end == never && tick == never && action == never) {
                break;
            }
            if (end <= tick && end <= action) {
                m_now = soundEnd;
                soundEnded();
            } else if (tick <= action) {
                m_now = std::max(m_now, tick);
                nextTick = m_now + 100;
                if (held) {
                    handled("tick", [this] { Tick(); });
                } else if (wait.TickRuns(SoundWait::LetterTimer)) {
                    const bool before = timerRuns();
                    Tick();
                    Note("tick");
                    if (!timerRuns()) {
                        nextTick.reset();
                    } else if (!before) {
                        nextTick = m_now + 100;
                    }
                }
            } else {
                const Action a = pending.front();
                pending.erase(pending.begin());
                m_now = std::max(m_now, a.at);
                if (held) {
                    handled(Describe(a), [this, a] { Do(a); });
                } else if (wait.Holding() || !waiting.empty()) {
                    waiting.push_back(a);
                } else {
                    const bool before = timerRuns();
                    Do(a);
                    Note(Describe(a));
                    if (!timerRuns()) {
                        nextTick.reset();
                    } else if (!before || !nextTick) {
                        nextTick = m_now + 100;
                    }
                }
            }
        }
        std::string record;
        for (const std::string& line : m_lines) {
            record += line + "\n";
        }
        record += "settings:\n" + ReadFile(Ini());
        return record;
    }

private:
    void Tick()
    {
        if (app->Command2.TimerEnabled()) {
            app->LetterQuizLoop.Tick();
        }
        if (app->Command4.TimerEnabled()) {
            app->NavaidQuizLoop.Tick();
        }
    }
    void Do(const Action& a)
    {
        switch (a.kind) {
        case Action::Key:
            static_cast<void>(app->KeyDown(a.key, StripKey::None));
            break;
        case Action::RightAnswer:
        case Action::WrongAnswer: {
            // The learner's answer to what the page asks now: the letter, the choice or the identifier.
            std::string answer;
            if (app->CurrentTab() == TabStrip::LetterTrainingTab) {
                const std::string& right = app->LetterQuizLoop.CorrectLetter;
                answer = a.kind == Action::RightAnswer ? right : std::string(right == "E" ? "T" : "E");
            } else if (app->NavaidQuizLoop.TypeNavaids) {
                answer = a.kind == Action::RightAnswer ? app->Navaids.CorrectNavaid : std::string("QQQ");
                answer.erase(std::remove(answer.begin(), answer.end(), '-'), answer.end());
            } else {
                int right = 0;
                while (right < 3 &&
                       app->Navaids.lblNID[static_cast<std::size_t>(right)] != app->Navaids.CorrectNavaid) {
                    ++right;
                }
                answer = std::to_string(a.kind == Action::RightAnswer ? right + 1 : (right + 1) % 4 + 1);
            }
            for (const char c : answer) {
                static_cast<void>(
                    app->KeyDown(static_cast<char32_t>(std::tolower(static_cast<unsigned char>(c))), StripKey::None));
            }
            break;
        }
        case Action::StartLetters:
            app->LetterQuizLoop.Command2Click();
            break;
        case Action::StartNavaids:
            app->NavaidQuizLoop.Command4Click();
            break;
        case Action::Mode:
            app->NavaidQuizLoop.Command1Click();
            break;
        case Action::Immediate:
            app->LetterQuizLoop.ImmediateClick(!app->LetterQuizLoop.chkImmediate);
            break;
        case Action::Tab:
            app->SetTab2008(a.arg);
            break;
        case Action::Ladder:
            if (app->CurrentTab() == TabStrip::LetterTrainingTab) {
                app->LetterTraining.LadderClick(a.arg - 1);
            } else {
                app->NavaidTraining.LadderClick(a.arg - 1);
            }
            break;
        }
    }
    static std::string Describe(const Action& a)
    {
        static const char* const names[] = {"key",  "right answer", "wrong answer", "start letters", "start NAVAIDs",
                                            "mode", "immediate",    "tab",          "ladder"};
        std::string d = names[a.kind];
        if (a.kind == Action::Key) {
            d += " " + std::string(1, static_cast<char>(a.key));
        } else if (a.kind == Action::Tab || a.kind == Action::Ladder) {
            d += " " + std::to_string(a.arg);
        }
        return d;
    }
    // One line for each change a learner could see or keep, with the event that made it.
    void Note(const std::string& what)
    {
        const LetterQuiz& l = app->LetterQuizLoop;
        const NavaidQuiz& n = app->NavaidQuizLoop;
        std::string state =
            "letters q" + std::to_string(l.Questions) + " t" + std::to_string(l.LetTick) + " " + l.CorrectLetter +
            " code '" + l.lblMorseA + "' shown '" + l.lblLetA + "' mark " + std::to_string(static_cast<int>(l.Mark())) +
            " level " + std::to_string(app->LetterTraining.LetTrainStage + 1) + " button " + app->Command2.Caption() +
            " | NAVAIDs q" + std::to_string(n.Questions) + " t" + std::to_string(n.NAVTick) + " " +
            app->Navaids.CorrectNavaid + " code '" + n.lblNAVMorse + "' choices";
        for (int i = 0; i < 4; ++i) {
            state += " " + app->Navaids.lblNID[static_cast<std::size_t>(i)] + (n.ChoiceSelected(i) ? "*" : "") + "/" +
                     std::to_string(static_cast<int>(n.ChoiceMark(i)));
        }
        state += " typed '" + n.TypedNavaid + "' shown '" + n.lblTypeNAVAID + "' level " +
                 std::to_string(app->NavaidTraining.NAVTrainStage + 1) + " button " + app->Command4.Caption() +
                 " | tab " + std::to_string(app->CurrentTab()) + " | played " + std::to_string(player.played.size()) +
                 " | settings " + std::to_string(Fnv1a(ReadFile(Ini())));
        if (state != m_last) {
            m_lines.push_back(what + ": " + state);
            m_last = state;
        }
    }

    int m_now = 0;
    std::vector<std::string> m_lines;
    std::string m_last;
};

constexpr int L = TabStrip::LetterTrainingTab;
constexpr int N = TabStrip::NavaidTrainingTab;

// n answers, one every period ms from first on, each of the given kind.
std::vector<Action> Answers(int first, int period, int n, Action::Kind kind)
{
    std::vector<Action> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({first + i * period, kind});
    }
    return out;
}

std::vector<Action> Join(std::vector<std::vector<Action>> parts)
{
    std::vector<Action> all;
    for (auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    std::stable_sort(all.begin(), all.end(), [](const Action& a, const Action& b) { return a.at < b.at; });
    return all;
}

const std::vector<Session>& Sessions()
{
    static const std::vector<Session> sessions{
        // Right answers typed while each letter still sounds (they wait for its end), at 15 WPM.
        {"letters-typed-during-the-sound", 60000, 80,
         Join({{{0, Action::Tab, 0, L}, {200, Action::StartLetters}}, Answers(450, 3100, 19, Action::RightAnswer)})},
        // Answers after the sound, right and wrong, a slow speed; a ladder jump and Pause, Unpause.
        {"letters-after-the-sound-slow", 70000, 240,
         Join({{{0, Action::Tab, 0, L},
                {100, Action::StartLetters},
                {30150, Action::Ladder, 0, 6},
                {41020, Action::StartLetters},
                {43500, Action::StartLetters}},
               Answers(2600, 3000, 9, Action::RightAnswer),
               Answers(29700, 2900, 13, Action::WrongAnswer)})},
        // Immediate jump: the next letter comes at the answer; keys in bursts, some inside sounds.
        {"letters-immediate-jump", 40000, 60,
         Join({{{0, Action::Tab, 0, L}, {50, Action::Immediate}, {120, Action::StartLetters}},
               Answers(300, 700, 40, Action::RightAnswer),
               Answers(650, 2300, 12, Action::WrongAnswer)})},
        // NAVAID choices picked while the identifier sounds and after, changed picks, a tab change.
        {"navaids-choices", 90000, 80,
         Join({{{0, Action::Tab, 0, N},
                {100, Action::StartNavaids},
                {61010, Action::Tab, 0, 2},
                {62500, Action::Tab, 0, N},
                {63000, Action::StartNavaids}},
               Answers(1500, 4200, 20, Action::RightAnswer),
               Answers(2900, 8300, 10, Action::WrongAnswer)})},
        // Typed identifiers at level 10 (no code shown), typed while they sound.
        {"navaids-typed", 60000, 80,
         Join({{{0, Action::Tab, 0, N}, {20, Action::Ladder, 0, 10}, {40, Action::Mode}, {100, Action::StartNavaids}},
               Answers(900, 4000, 14, Action::RightAnswer),
               Answers(2600, 12000, 5, Action::WrongAnswer)})},
    };
    return sessions;
}

TEST_F(ScriptedSessionTest, EachSessionGivesTheLearnerWhatItAlwaysGave)
{
    const bool write = std::getenv("SKYLARK_WRITE_SESSIONS") != nullptr;
    for (const Session& s : Sessions()) {
        Reset();
        std::filesystem::remove(Ini());
        player.played.clear();
        player.paths.clear();
        const std::string path = std::string(SKYLARK_SESSIONS_DIR) + "/" + s.name + ".txt";
        if (write) {
            WriteFile(path, Run(s, Mode::Held));
            continue;
        }
        const std::string kept = ReadFile(path);
        ASSERT_FALSE(kept.empty()) << "no record " << path;
        for (const Mode mode : {Mode::Held, Mode::Waits, Mode::Ignores}) {
            Reset();
            std::filesystem::remove(Ini());
            player.played.clear();
            player.paths.clear();
            const std::string record = Run(s, mode);
            if (mode == Mode::Ignores) {
                EXPECT_NE(record, kept) << s.name << ": a quiz that does not wait for its sounds went unnoticed";
            } else {
                EXPECT_EQ(record, kept) << s.name
                                        << (mode == Mode::Held ? ", the player holding the window"
                                                               : ", the player returning at once");
            }
        }
    }
}

} // namespace
