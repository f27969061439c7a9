// Ident check's whole session with no window: a station tuned and said, the decision clock from the
// moment its sound began (an injected clock), the stream's pieces, an answer too early to count, one
// answer recorded and said, the pause that tunes the next station, and a round left by closing or
// silencing that records nothing.
#include "core/identcheck/IdentSession.h"
#include "core/common/Feedback.h"
#include "core/morse/LetterTable.h"
#include "fakes/Fakes.h"

#include <functional>
#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

class IdentSessionTest : public testing::Test {
protected:
    IdentSessionTest() { table.SetL(); }
    [[nodiscard]] IdentRecord Record() const { return IdentRecord(store); }

    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general{messages, log};
    TempDir dir;
    SettingsStore store{general, dir.File("skylark.ini")};
    MtRandomSource random{7};
    LetterTable table{random};
    IdentCheck check{store, table, random};
    double now = 100; // seconds on the session's clock
    IdentSession session{check, [this] { return now; }};
};

TEST_F(IdentSessionTest, ARoundIsTunedHeardAnsweredOnceAndTheNextComesAfterThePause)
{
    EXPECT_EQ(session.CurrentState(), IdentSession::State::Closed);
    EXPECT_FALSE(session.Answer(IdentSituation::Identified)) << "no round yet";
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        session.NextStation();
        const IdentStation& tuned = check.Round().Tuned;
        EXPECT_EQ(session.CurrentState(), IdentSession::State::Open);
        EXPECT_TRUE(session.AnswersEnabled());
        EXPECT_FALSE(session.NextEnabled());
        EXPECT_FALSE(session.PieceDue()) << "no sound yet";
        EXPECT_EQ(session.Status(), "Tuning\u2026");
        const std::string detail = IdentRoundMaker::ChartDetail(tuned);
        EXPECT_EQ(session.Said(), "Tuned: " + tuned.Name + " " + std::string(IdentRoundMaker::KindText(tuned.Kind)) +
                                      ", " + SpokenFrequency(tuned) + ", " + SpelledIdentifier(tuned.Identifier) + "." +
                                      (detail.empty() ? "" : " " + SpelledIdentifiers(detail) + "."));

        ASSERT_TRUE(session.SoundBegan());
        EXPECT_TRUE(session.Sounding());
        EXPECT_EQ(session.Status(), "Listening. Your decision: a button or the keys 1 to 4.");
        EXPECT_TRUE(session.PieceDue()) << "the station goes on sending while the answer is open";
        const IdentSituation situation = IdentAnswer::RightAnswer(check.Round().Situation);
        const double from = IdentAnswer::DecisionFrom(check.Round(), check.Timeline());
        // Too early: said, not recorded, and the round goes on.
        now += from - 0.25;
        EXPECT_FALSE(session.Answer(situation));
        EXPECT_TRUE(session.TooEarly());
        EXPECT_EQ(session.Said(), "Too early: listen to one whole ident first");
        EXPECT_EQ(session.CurrentState(), IdentSession::State::Open);
        EXPECT_FALSE(session.PauseOver());
        now += 3.75;
        EXPECT_NEAR(session.Elapsed(), from + 3.5, 1e-9);

        const auto result = session.Answer(situation);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->Right);
        EXPECT_FALSE(session.TooEarly());
        EXPECT_NEAR(result->DecisionSeconds, 3.5, 1e-9);
        EXPECT_EQ(session.CurrentState(), IdentSession::State::Result);
        EXPECT_FALSE(session.AnswersEnabled());
        EXPECT_TRUE(session.NextEnabled());
        EXPECT_FALSE(session.PieceDue());
        EXPECT_EQ(session.CanReplay(), !check.Round().HeardCode.empty());
        EXPECT_EQ(session.Status(), "Enter or Next station tunes the next one.");
        const std::string differs = IdentAnswer::DifferingLetters(check.Round());
        EXPECT_EQ(session.Said(),
                  SpelledIdentifiers(check.Feedback()) + (differs.empty() ? "" : " Differs in " + differs + "."));
        EXPECT_FALSE(session.Answer(situation)) << "a second answer of the same round";
        EXPECT_FALSE(session.SoundBegan()) << "a sound made for an answered round";
        EXPECT_TRUE(session.PauseOver());
        EXPECT_EQ(Record().History(), std::string(static_cast<std::size_t>(round + 1), '1'));
    }
}

// Closed (the window hidden) or silenced (another window's sound): nothing sounds again, nothing
// is tuned by itself, nothing is recorded; only a silenced window offers Next station.
TEST_F(IdentSessionTest, ARoundLeftByClosingOrSilencingRecordsNothing)
{
    const struct {
        const char* name;
        std::function<void(IdentSession&)> leave;
        bool silenced;
        const char* status;
    } rows[] = {
        {"closed", [](IdentSession& s) { s.Close(); }, false, ""},
        {"silenced", [](IdentSession& s) { s.Silence(); }, true,
         "Silent while the main window plays. Enter or Next station tunes again."},
    };
    for (const bool soundFirst : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (soundFirst ? ", its sound begun" : ", before its sound"));
            session.NextStation();
            if (soundFirst) {
                ASSERT_TRUE(session.SoundBegan());
            }
            row.leave(session);
            EXPECT_EQ(session.CurrentState(), IdentSession::State::Closed);
            EXPECT_EQ(session.Silenced(), row.silenced);
            EXPECT_EQ(session.NextEnabled(), row.silenced);
            EXPECT_EQ(session.Status(), row.status);
            EXPECT_FALSE(session.Sounding());
            EXPECT_FALSE(session.PieceDue());
            EXPECT_FALSE(session.CanReplay());
            EXPECT_FALSE(session.PauseOver());
            EXPECT_FALSE(session.SoundBegan());
            EXPECT_FALSE(session.Answer(check.Round().Situation));
            session.Silence(); // nothing more when no round is shown
            EXPECT_EQ(session.Silenced(), row.silenced);
        }
    }
    EXPECT_EQ(Record().Summary().Answers, 0);
    session.NextStation();
    EXPECT_FALSE(session.Silenced()) << "tuning again ends the silence";
    EXPECT_TRUE(session.AnswersEnabled());
}

// The station as one stream: pieces back to back from the first sample, kept a few seconds ahead of
// the clock whatever the ticks do (on time, late by seconds, or many at once), for minutes.
TEST_F(IdentSessionTest, TheStreamIsQueuedPieceAfterPieceAheadOfTheClock)
{
    session.NextStation();
    ASSERT_TRUE(session.SoundBegan());
    const double start = now;
    long long next = 0;
    const auto tick = [&] {
        while (const auto piece = session.PieceDue()) {
            EXPECT_EQ(piece->First, next) << "no gap, no overlap";
            EXPECT_GT(piece->Last, piece->First);
            next = piece->Last;
        }
        const double ahead = static_cast<double>(next) / IdentSession::Rate - (now - start);
        EXPECT_GE(ahead, IdentSession::AheadSeconds);
        EXPECT_LE(ahead, IdentSession::AheadSeconds + IdentSession::PieceSeconds);
    };
    tick();
    EXPECT_EQ(next, static_cast<long long>(IdentSession::AheadSeconds * IdentSession::Rate));
    for (int i = 0; i < 360; ++i) { // three minutes of ticks
        now += IdentSession::TickMs / 1000.0;
        tick();
    }
    now += 5.0; // a tick five seconds late: what was queued still sounds meanwhile
    tick();
    tick(); // and one more at once queues nothing
    EXPECT_NEAR(static_cast<double>(next) / IdentSession::Rate, now - start + IdentSession::AheadSeconds,
                IdentSession::PieceSeconds);
    session.Close();
    EXPECT_FALSE(session.PieceDue());
}

// A sound device whose clock runs its own pace (SDL's disk driver takes its buffers 5 % fast): the
// stream follows what the device says is still queued, and never runs dry.
TEST_F(IdentSessionTest, TheStreamFollowsTheDevicesQueueNotTheClock)
{
    for (const double pace : {1.05, 0.95}) {
        SCOPED_TRACE(pace);
        session.NextStation();
        ASSERT_TRUE(session.SoundBegan());
        const double start = now;
        double handed = 0; // seconds handed to the device
        double least = 1e9;
        const auto queued = [&] { return std::max(0.0, handed - pace * (now - start)); };
        for (int i = 0; i < 360; ++i) {
            while (const auto piece = session.PieceDue(queued())) {
                handed += static_cast<double>(piece->Last - piece->First) / IdentSession::Rate;
            }
            least = std::min(least, queued());
            now += IdentSession::TickMs / 1000.0;
            least = std::min(least, queued());
        }
        EXPECT_GT(least, IdentSession::AheadSeconds - 1) << "the device ran short of the stream";
        EXPECT_LT(queued(), IdentSession::AheadSeconds + IdentSession::PieceSeconds);
        session.Close();
    }
}

TEST(IdentSpeech, FrequenciesAreSaidInWordsAndIdentifiersLetterByLetter)
{
    IdentStation vor;
    vor.Kind = StationKind::Vor;
    vor.FrequencyKhz = 113450;
    EXPECT_EQ(SpokenFrequency(vor), "113.45 megahertz");
    IdentStation ndb;
    ndb.Kind = StationKind::Ndb;
    ndb.FrequencyKhz = 344;
    EXPECT_EQ(SpokenFrequency(ndb), "344 kilohertz");
    EXPECT_EQ(SpelledIdentifiers("Wrong: that was BOT, not I-BOS. The answer is Wrong station."),
              "Wrong: that was B O T, not I B O S. The answer is Wrong station.");
}

} // namespace
