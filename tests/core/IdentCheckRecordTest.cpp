/*
 * Checks how an answer to an ident round is judged and worded, how results are stored and summed
 * up, and how a whole round runs. IdentCheck makes a round, refuses answers that come too early,
 * accepts one, and puts the result into the record, which lives in its own section of an ini file.
 * The fixture's record and store work on that same file, so a test can compare the raw stored
 * text, the lists read from it and the summary drawn from them.
 */
#include "core/identcheck/IdentCheck.h"
#include "core/identcheck/IdentTransmission.h"
#include "core/morse/LetterTable.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace skylark;
using namespace skylark::test;

namespace {

// Fills just what the wording needs. The other fields keep their defaults, and HeardCode is not
// worked out from the heard identifier.
IdentRound Round(IdentSituation situation, std::string tuned, std::string heard)
{
    IdentRound round;
    round.Situation = situation;
    round.Tuned.Identifier = std::move(tuned);
    round.Heard = std::move(heard);
    return round;
}

TEST(IdentAnswer, FourAnswersOnKeysOneToFour)
{
    EXPECT_EQ(IdentAnswer::Text(IdentSituation::Identified), "Identified: use it");
    EXPECT_EQ(IdentAnswer::Text(IdentSituation::WrongStation), "Wrong station");
    EXPECT_EQ(IdentAnswer::Text(IdentSituation::UnderTest), "Under test: do not use");
    EXPECT_EQ(IdentAnswer::Text(IdentSituation::NoIdent), "No ident: do not use");
    EXPECT_EQ(IdentAnswer::OfKey(1), IdentSituation::Identified);
    EXPECT_EQ(IdentAnswer::OfKey(4), IdentSituation::NoIdent);
    // Keys outside 1 to 4 give no value rather than the nearest answer.
    EXPECT_FALSE(IdentAnswer::OfKey(0));
    EXPECT_FALSE(IdentAnswer::OfKey(5));
}

TEST(IdentAnswer, FeedbackGivesTheVerdictAndTheReason)
{
    struct Case {
        IdentRound round;
        IdentSituation answer;
        std::string text;
    };
    // The middle part, the reason, depends on the round alone. The answer decides the opening word
    // and the ending: a right one is followed by the verdict itself, a wrong one by "The answer
    // is" and the verdict that was due.
    const Case cases[] = {
        {Round(IdentSituation::WrongStation, "BOS", "BOT"), IdentSituation::WrongStation,
         "Right: that was BOT, not BOS. Wrong station."},
        {Round(IdentSituation::WrongStation, "BOS", "BOT"), IdentSituation::Identified,
         "Wrong: that was BOT, not BOS. The answer is Wrong station."},
        {Round(IdentSituation::WrongStation, "I-BOS", "I-BQS"), IdentSituation::NoIdent,
         "Wrong: that was I-BQS, not I-BOS. The answer is Wrong station."},
        {Round(IdentSituation::Identified, "BO", "BO"), IdentSituation::Identified,
         "Right: that was BO, the station tuned. Identified: use it."},
        {Round(IdentSituation::Identified, "BOS", "BOS"), IdentSituation::WrongStation,
         "Wrong: that was BOS, the station tuned. The answer is Identified: use it."},
        {Round(IdentSituation::UnderTest, "BOS", "TEST"), IdentSituation::UnderTest,
         "Right: that was TEST, not BOS. Under test: do not use."},
        {Round(IdentSituation::NoIdent, "BOS", ""), IdentSituation::Identified,
         "Wrong: there was no ident, only the carrier. The answer is No ident: do not use."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IdentAnswer::Feedback(c.round, c.answer), c.text);
    }
}

TEST(IdentAnswer, TheTrapsHaveTheirRightAnswerAndSayWhy)
{
    struct Case {
        IdentSituation situation;
        IdentSituation right;
        std::string reason;
    };
    // One round serves for all the traps, with just its Situation changed in the loop. Tuned and
    // heard are both BOS on purpose: the verdict has to come from the situation, not from
    // comparing identifiers. OtherRunway 9 shows up as "09", and the tuned role Outer makes the
    // reason name the middle locator.
    IdentRound round = Round(IdentSituation::VorDown, "BOS", "BOS");
    round.Tuned.Localizer = "I-BOS";
    round.Tuned.Role = LocatorRole::Outer;
    round.OtherRunway = 9;
    const Case cases[] = {{IdentSituation::VorDown, IdentSituation::NoIdent,
                           "only the DME keyed BOS, on 1350 Hz once in 40 s; the VOR sent no ident"},
                          {IdentSituation::OppositeEnd, IdentSituation::WrongStation,
                           "that was BOS, the localizer of the opposite end, runway 09, not BOS"},
                          {IdentSituation::LocatorMixup, IdentSituation::WrongStation,
                           "that was BOS, the middle locator of I-BOS, not BOS"},
                          {IdentSituation::CoChannel, IdentSituation::WrongStation,
                           "that was BOS, a distant beacon on the same frequency, not BOS"},
                          {IdentSituation::UnderTest, IdentSituation::UnderTest, "that was BOS, not BOS"}};
    for (const Case& c : cases) {
        round.Situation = c.situation;
        EXPECT_EQ(IdentAnswer::RightAnswer(c.situation), c.right);
        EXPECT_EQ(IdentAnswer::Reason(round), c.reason);
        const IdentTimeline timeline = IdentTransmission::Timeline(round, 7);
        EXPECT_TRUE(IdentAnswer::Score(round, timeline, c.right, 60).Right) << IdentAnswer::SituationName(c.situation);
        // Identified is wrong for all five, even though the identifier heard matches the one
        // tuned.
        EXPECT_FALSE(IdentAnswer::Score(round, timeline, IdentSituation::Identified, 60).Right);
    }
    // The result names the receiver, unless it was clear.
    round.Situation = IdentSituation::CoChannel;
    round.Receiver = Reception::Fading;
    EXPECT_EQ(IdentAnswer::Feedback(round, IdentSituation::WrongStation),
              "Right: that was BOS, a distant beacon on the same frequency, not BOS. Wrong station. Receiver: fading.");
    // The letters that differ, for a wrong station only.
    IdentRound wrong = Round(IdentSituation::WrongStation, "I-BOS", "I-BOT");
    // Four flags for five characters: the hyphen is not keyed and gets no flag. I, B and O agree,
    // and T stands where S was due.
    EXPECT_EQ(IdentAnswer::Differing(wrong), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(IdentAnswer::DifferingLetters(wrong), "T");
    // C against B and T against S: two letters differ, named in the order they are keyed.
    wrong.Heard = "I-COT";
    EXPECT_EQ(IdentAnswer::DifferingLetters(wrong), "C, T");
    // The same pair of identifiers, but for a station under test no letter is marked.
    wrong.Situation = IdentSituation::UnderTest;
    EXPECT_EQ(IdentAnswer::Differing(wrong), (std::vector<bool>(4, false)));
}

// The order of the members matters, as they are constructed from top to bottom: general holds on
// to messages and log, ini needs dir, store needs general and ini, and record needs store. Each
// test gets a fresh folder, so no record carries over.
class IdentRecordTest : public testing::Test {
protected:
    std::string Ini() const { return ReadFile(ini); }
    RecordingMessages messages;
    RecordingLog log;
    GeneralFunctions general{messages, log};
    TempDir dir;
    std::string ini = dir.File("skylark.ini");
    SettingsStore store{general, ini};
    IdentRecord record{store};
};

// A wrong result is given Identified as its answer. That makes sense only for another situation,
// so do not ask for a wrong result of Identified itself.
IdentResult Result(IdentSituation s, bool right, double seconds)
{
    IdentResult r;
    r.Situation = s;
    r.Answer = right ? s : IdentSituation::Identified;
    r.Right = right;
    r.DecisionSeconds = seconds;
    return r;
}

TEST_F(IdentRecordTest, ResultsRoundTripThroughItsOwnSectionOnly)
{
    const std::string before = "[SETTINGS]\r\nSOUNDWPM=12\r\n[SKYLARKUSER]\r\nA=1101\r\nNAV1=0011\r\n";
    WriteFile(ini, before);
    record.Put(Result(IdentSituation::WrongStation, true, 3.44));
    record.Put(Result(IdentSituation::NoIdent, false, 12.0));
    record.Put(Result(IdentSituation::WrongStation, false, 1.0));
    // The newest result stands first. The puts were right, wrong, wrong, which gives "001", and
    // situations 2, 4, 2 give "242". The times are whole tenths of a second: 3.44 s is stored as
    // 34.
    EXPECT_EQ(record.History(), "001");
    EXPECT_EQ(record.Situations(), "242");
    EXPECT_EQ(record.TimesInTenths(), (std::vector<int>{10, 120, 34}));
    EXPECT_EQ(store.Get(keys::IdentDecisions), "10 120 34");
    EXPECT_EQ(store.Get(keys::IdentTimes), "") << "the earlier versions' times are never written";

    const std::string after = Ini();
    // Everything before the record's own section must be unchanged to the byte, line ends and key
    // order included, because other settings share the file.
    EXPECT_EQ(after.substr(0, after.find("[IDENTCHECK]")), before) << after;
    EXPECT_EQ(general.GetIniString(ini, "SKYLARKUSER", "A", ""), "1101");

    const IdentSummary s = record.Summary();
    EXPECT_EQ(s.Answers, 3);
    EXPECT_EQ(s.Right, 1);
    // The index is the situation's number less one: WrongStation is 2, so its two answers are at
    // index 1, and the one NoIdent, number 4, is at index 3.
    EXPECT_EQ(s.AnswersBy, (std::array<int, 8>{0, 2, 0, 1}));
    EXPECT_EQ(s.RightBy, (std::array<int, 8>{0, 1, 0, 0}));
    // Medians are taken from the stored tenths, hence 3.4 and not 3.44. With an even count the
    // middle two are averaged: 1.0 and 3.4 give 2.2 for WrongStation. A situation without rounds
    // has no median instead of a zero.
    EXPECT_NEAR(s.MedianSeconds.value_or(0), 3.4, 1e-9);
    EXPECT_NEAR(s.MedianBy[1].value_or(0), 2.2, 1e-9);
    EXPECT_NEAR(s.MedianBy[3].value_or(0), 12.0, 1e-9);
    EXPECT_FALSE(s.MedianBy[0]);
    EXPECT_EQ(IdentRecord::SituationLine(s, IdentSituation::WrongStation),
              "Wrong station: 1 of 2 right (50%), median 2.2 s");
    EXPECT_EQ(IdentRecord::SituationLine(s, IdentSituation::Identified), "Identified: no rounds yet");
    EXPECT_EQ(IdentRecord::SecondsText(std::nullopt), "none yet");
    EXPECT_EQ(IdentRecord::SecondsText(0.04), "0.0 s");
    EXPECT_EQ(IdentRecord::ShareText(2, 3), "2 of 3 right (67%)");
    EXPECT_EQ(IdentRecord::RecordLine(s), "Your record: 1 of 3 right (33%), median decision time 3.4 s.");
    EXPECT_EQ(IdentRecord::AllRoundsLine(s), "All rounds: 1 of 3 right (33%), median decision 3.4 s");
    EXPECT_EQ(IdentRecord::RecordLine(IdentSummary{}), "No rounds yet.");
}

TEST_F(IdentRecordTest, KeepsTheLatestHundredResultsAndFortyTimes)
{
    // A full record, and one too long (written by hand): both keep their most recent places.
    for (const std::size_t stored : {std::size_t{100}, std::size_t{120}}) {
        std::string times;
        // Half as many times as results, 50 or 60, which is still above the limit of 40. They
        // count up from 0, so the value tells which place was kept.
        for (std::size_t i = 0; i < stored / 2; ++i) {
            times += i ? " " : "";
            times += std::to_string(i);
        }
        store.Set(keys::IdentHistory, std::string(stored, '1'));
        store.Set(keys::IdentSituations, std::string(stored, '3'));
        store.Set(keys::IdentDecisions, times);
        EXPECT_EQ(record.History().size(), 100u);
        EXPECT_EQ(record.TimesInTenths().size(), 40u);
        // The newcomer pushes out the oldest entry of each list. The times kept were 0 to 39;
        // after the put the last one is 38, and in front stand the 2000 s cut down to the longest
        // time allowed.
        record.Put(Result(IdentSituation::NoIdent, false, 2000.0));
        EXPECT_EQ(record.History(), "0" + std::string(99, '1'));
        EXPECT_EQ(record.Situations(), "4" + std::string(99, '3'));
        const std::vector<int> kept = record.TimesInTenths();
        ASSERT_EQ(kept.size(), 40u);
        EXPECT_EQ(kept.front(), IdentRecord::LongestTenths) << "kept at most 999.9 s";
        EXPECT_EQ(kept.back(), 38);
        const IdentSummary s = record.Summary();
        EXPECT_EQ(s.Answers, 100);
        // The hundred situations are now 99 times UnderTest, number 3, and the new NoIdent, number
        // 4. The new one was wrong, so it is missing from the right answers.
        EXPECT_EQ(s.AnswersBy, (std::array<int, 8>{0, 0, 99, 1}));
        EXPECT_EQ(s.RightBy, (std::array<int, 8>{0, 0, 99, 0}));
    }
    // The longest DECISIONS value fits an INI value whole.
    std::string longest = "9999";
    // Forty times of four digits with 39 blanks between them make 199 characters, below the 253
    // that an ini value reads back.
    for (int i = 1; i < 40; ++i) {
        longest += " 9999";
    }
    store.Set(keys::IdentDecisions, longest);
    record.Put(Result(IdentSituation::Identified, true, 5000.0));
    EXPECT_LE(store.Get(keys::IdentDecisions).size(), 253u);
    EXPECT_EQ(record.TimesInTenths(), std::vector<int>(40, IdentRecord::LongestTenths));
}

TEST_F(IdentRecordTest, UnreadableValuesReadAsDefaults)
{
    struct Case {
        SettingKey key;
        std::string stored;
    };
    // One bad place spoils the whole value; its readable part is not used. A 9 is no situation, as
    // they run from 1 to 8. Times must be plain whole numbers up to 9999 with single blanks
    // between them.
    const Case cases[] = {{keys::IdentHistory, "0110x1"},     {keys::IdentSituations, "12394"},
                          {keys::IdentDecisions, "12 abc 4"}, {keys::IdentDecisions, "12  4"},
                          {keys::IdentDecisions, "-3"},       {keys::IdentDecisions, "10000"},
                          {keys::IdentDecisions, "3.5"}};
    for (const Case& c : cases) {
        store.Set(c.key, c.stored);
        // The store hands the text back as it stands, so the judging of it is left to the record.
        EXPECT_EQ(store.Get(c.key), c.stored);
        EXPECT_TRUE(record.History().empty() && record.Situations().empty() && record.TimesInTenths().empty())
            << c.key.key << "=" << c.stored;
        EXPECT_EQ(record.Summary().Answers, 0);
        // An empty value reads as the default, so this takes the bad value out before the next
        // case.
        store.Set(c.key, "");
    }
    // A lost situations value starts again in step with the history's most recent places.
    store.Set(keys::IdentHistory, "0101010101");
    store.Set(keys::IdentSituations, "bad");
    record.Put(Result(IdentSituation::UnderTest, true, 1));
    const IdentSummary s = record.Summary();
    // The history grows to eleven places while the situations hold just the new "3". Both are
    // matched from the newest end, so the ten older rounds count in the total but under no
    // situation.
    EXPECT_EQ(s.Answers, 11);
    EXPECT_EQ(s.AnswersBy, (std::array<int, 8>{0, 0, 1, 0}));
    EXPECT_EQ(s.RightBy, (std::array<int, 8>{0, 0, 1, 0}));

    const std::pair<SettingKey, std::string> settings[] = {
        {keys::IdentNoise, "abc"}, {keys::IdentNoise, "7"}, {keys::IdentNoise, "65"},
        {keys::IdentNoise, "-5"},  {keys::IdentWpm, "0"},   {keys::IdentWpm, "7.5"},
        {keys::IdentWpm, "21"},    {keys::IdentVor, "yes"}, {keys::IdentNdb, "true"}};
    // One unusable value at a time: the settings as a whole must then equal the defaults, so the
    // fault may not spread to the other fields.
    for (const auto& [key, stored] : settings) {
        store.Set(key, stored);
        EXPECT_EQ(record.ReadSettings(), IdentSettings{}) << key.key << "=" << stored;
        store.Set(key, "");
    }
}

TEST_F(IdentRecordTest, SettingsRoundTripAndAlwaysLeaveAKind)
{
    EXPECT_EQ(record.ReadSettings(), IdentSettings{});
    EXPECT_EQ(IdentSettings{}.Wpm, 7);
    IdentSettings chosen;
    chosen.Kinds = {false, true, false, true, false};
    chosen.Noise = 35;
    chosen.Wpm = 12;
    record.WriteSettings(chosen);
    EXPECT_EQ(record.ReadSettings(), chosen);
    EXPECT_EQ(store.Get(keys::IdentVor), "FALSE");
    EXPECT_EQ(store.Get(keys::IdentVorDme), "TRUE");

    // Limits work differently on the two ways in. A speed of 2 that is written comes back as 5,
    // the nearest allowed, whereas a 0 found in the file reads as the default 7. A choice without
    // a single kind comes back as all five, so that there is something to tune.
    IdentSettings none;
    none.Kinds.fill(false);
    none.Noise = 99;
    none.Wpm = 2;
    record.WriteSettings(none);
    const IdentSettings read = record.ReadSettings();
    EXPECT_EQ(read.Kinds, (KindChoice{true, true, true, true, true}));
    EXPECT_EQ(read.Noise, 60);
    EXPECT_EQ(read.Wpm, 5);
    IdentSettings offStep;
    offStep.Noise = 22;
    EXPECT_EQ(offStep.Kept().Noise, 20);
}

TEST_F(IdentRecordTest, ARoundIsAnsweredOnceAndRecorded)
{
    MtRandomSource random(7);
    LetterTable table(random);
    table.SetL();
    // The choice reaches the check through the store, so it is written before the check is built.
    // Noise 0 and a clear receiver make silence exact: without an ident each sample must be 0.
    IdentSettings onlyLocalizers;
    onlyLocalizers.Kinds = {false, false, true, false, false};
    onlyLocalizers.Noise = 0;
    onlyLocalizers.Receivers = {true, false, false, false, false};
    record.WriteSettings(onlyLocalizers);
    IdentCheck check(store, table, random);
    EXPECT_FALSE(check.AnswerOpen());
    EXPECT_FALSE(check.Answer(IdentSituation::Identified, 1.0)) << "no round yet";
    for (int r = 0; r < 16; ++r) {
        const IdentRound& round = check.NewRound();
        EXPECT_EQ(round.Tuned.Kind, StationKind::Localizer);
        ASSERT_TRUE(check.AnswerOpen());
        // The moment from which the round could be told. Decision times count from here and not
        // from tuning, so an answer at from + 4.0 is recorded as 4.0 s.
        const double from = IdentAnswer::DecisionFrom(round, check.Timeline());
        const std::vector<std::int16_t> start = check.Sound(0, 8000 * 12, 8000);
        const bool silent = std::all_of(start.begin(), start.end(), [](std::int16_t v) { return v == 0; });
        EXPECT_EQ(silent, round.Situation == IdentSituation::NoIdent) << "noise off: only an ident sounds";
        const IdentSituation right = IdentAnswer::RightAnswer(round.Situation);
        // Before the round could tell it, no answer counts, and the round goes on.
        EXPECT_TRUE(check.TooEarly(right, from - 0.05));
        // An early answer is refused without using up the round. If it closed the round, the good
        // answer below would be turned away.
        EXPECT_FALSE(check.Answer(right, from - 0.05));
        EXPECT_TRUE(check.AnswerOpen());
        const auto result = check.Answer(right, from + 4.0);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->Right);
        EXPECT_EQ(result->Kind, StationKind::Localizer);
        EXPECT_EQ(result->Receiver, Reception::Clear);
        EXPECT_NEAR(result->DecisionSeconds, 4.0, 1e-9);
        EXPECT_EQ(check.Feedback().rfind("Right: ", 0), 0u) << check.Feedback();
        EXPECT_FALSE(check.Answer(IdentSituation::Identified, 99.0)) << "a second answer of the same round";
        // The first whole ident again: its length and a little either side.
        const std::vector<std::int16_t> replay = check.Replay(8000);
        // No code was keyed in this round, so there is nothing to play again.
        if (round.HeardCode.empty()) {
            EXPECT_TRUE(replay.empty());
        } else {
            // The replay is the first whole ident with 0.6 s added in all. The tolerance of 0.001
            // s is 8 samples at this rate.
            const auto whole = check.Timeline().FirstWhole(true);
            EXPECT_NEAR(static_cast<double>(replay.size()) / 8000, whole->second - whole->first + 0.6, 0.001);
        }
    }
    // Sixteen places for sixteen rounds: neither the early answers nor the second ones left a
    // trace. In the other two values 3 is the number of Localizer and 1 that of a clear receiver.
    EXPECT_EQ(record.History(), std::string(16, '1'));
    EXPECT_EQ(record.Kinds(), std::string(16, '3'));
    EXPECT_EQ(record.Receivers(), std::string(16, '1'));
    EXPECT_EQ(record.Summary().Answers, 16);
}

// Whatever is tuned and whatever its moment: no answer counts within 2 s of tuning, every answer
// counts once a whole cycle and its longest ident have gone by.
TEST_F(IdentRecordTest, NoAnswerCountsWithinTwoSecondsAndEveryAnswerAfterAWholeCycle)
{
    MtRandomSource random(33);
    LetterTable table(random);
    table.SetL();
    IdentSettings everything;
    everything.Receivers.fill(true);
    // The slowest speed, the default and a fast one. Speed changes the length of the idents and
    // with it the cycle, so each gets a new check built after its settings are written.
    for (const int wpm : {5, 7, 20}) {
        everything.Wpm = wpm;
        record.WriteSettings(everything);
        IdentCheck check(store, table, random);
        for (int r = 0; r < 1500; ++r) {
            check.NewRound();
            // A slot holds its longest ident and a word gap.
            const double late = check.Timeline().Cycle() + check.Timeline().Slot;
            for (int a = 1; a <= IdentAnswers; ++a) {
                const auto answer = static_cast<IdentSituation>(a);
                // Asserted, not expected: the first miss ends the test instead of repeating itself
                // over 18000 pairs of round and answer.
                ASSERT_TRUE(check.TooEarly(answer, 1.999))
                    << check.Round().Tuned.Identifier << " heard " << check.Round().Heard;
                ASSERT_FALSE(check.TooEarly(answer, late));
            }
        }
    }
}

TEST_F(IdentRecordTest, KindsReceiversAndEarlierTimesAreReadBesideTheOldRecord)
{
    // A record from before kinds, receivers and DECISIONS: three rounds, their times from the
    // ident's start.
    store.Set(keys::IdentHistory, "101");
    store.Set(keys::IdentSituations, "214");
    store.Set(keys::IdentTimes, "4 0 12");
    const struct {
        StationKind kind;
        IdentSituation situation;
        Reception receiver;
        bool right;
        double seconds;
    } rounds[] = {{StationKind::VorDme, IdentSituation::VorDown, Reception::Fading, true, 2.0},
                  {StationKind::Ndb, IdentSituation::CoChannel, Reception::Crashes, false, 6.0}};
    // Answer stays at its default here; nothing that is read back below depends on it.
    for (const auto& round : rounds) {
        IdentResult r;
        r.Kind = round.kind;
        r.Situation = round.situation;
        r.Receiver = round.receiver;
        r.Right = round.right;
        r.DecisionSeconds = round.seconds;
        record.Put(r);
    }
    // Both new rounds go in front of the old "101", the later one first. Kinds and receivers hold
    // two places beside five in the history, and being matched from the newest end they belong to
    // the two new rounds.
    EXPECT_EQ(record.History(), "01101");
    EXPECT_EQ(record.Situations(), "85214");
    EXPECT_EQ(record.Kinds(), "42");
    EXPECT_EQ(record.Receivers(), "43");
    const IdentSummary s = record.Summary();
    EXPECT_EQ(s.Answers, 5);
    EXPECT_EQ(s.RecentSeconds, (std::vector<double>{6.0, 2.0})) << "only the times of the new meaning";
    // Old times are tenths too, so "4 0 12" is 0.4, 0.0 and 1.2 s. They count from another moment
    // than the new ones, so they are kept in a list of their own and stay out of the new medians.
    EXPECT_EQ(s.EarlierSeconds, (std::vector<double>{0.4, 0.0, 1.2}));
    EXPECT_EQ(s.ByKind[1].Answers, 1);
    EXPECT_EQ(s.ByKind[1].Right, 1);
    EXPECT_EQ(s.ByKind[3].Answers, 1);
    EXPECT_EQ(s.ByKind[3].Right, 0);
    EXPECT_EQ(s.ByKind[0].Answers, 0) << "the old rounds have no kind";
    EXPECT_EQ(IdentRecord::KindLine(s, StationKind::VorDme), "VOR-DME: 1 of 1 right (100%), median 2.0 s");
    EXPECT_EQ(IdentRecord::ReceiverLine(s, Reception::Crashes),
              "Receiver static crashes: 0 of 1 right (0%), median 6.0 s");
    EXPECT_EQ(IdentRecord::SituationLine(s, IdentSituation::VorDown),
              "VOR down, DME identifying: 1 of 1 right (100%), median 2.0 s");
    EXPECT_EQ(IdentRecord::EarlierLine(s), "Earlier times, from the ident's start: 3, median 0.4 s");
    // Without earlier times the line is empty, not a "none yet".
    EXPECT_EQ(IdentRecord::EarlierLine(IdentSummary{}), "");
}

} // namespace
