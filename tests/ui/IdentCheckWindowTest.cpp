// The Ident check window: keys 1 to 4 answer once wherever the focus is but in a number box (its
// digits are its own), the result is shown and spoken and the station falls silent, the decision time comes from the
// window's clock, Enter or the pause brings the next station, closing records nothing, the settings apply from the next
// round, and the keyboard and screen readers reach every control.
#include "core/common/Feedback.h"
#include "core/identcheck/IdentCheck.h"
#include "core/settings/IniFile.h"
#include "core/sounds/SampleSink.h"
#include "ui/IdentCheckFixture.h"
#include "ui/WindowFixture.h"
#include "ui/progress/ProgressWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FocusGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <map>

using namespace skylark;
using namespace skylark::test;

// Drives the check window through simulated keys, clicks and direct calls, then compares four
// views of the same round: the session behind Check(), the stored Record(), the sound events in
// sink and the spoken lines in heard. Time is the fixture's now, so a test moves the clock itself
// and can expect exact decision times. The usual path is Open, an answer, NextStation or Enter,
// then Listen, because a freshly tuned round turns an answer away as too early. The last test
// needs no window and checks only how identifiers are spelled out for speech.
TEST_F(IdentCheckWindowTest, EachKeyAnswersOnceWhereverTheFocusIsAndTheResultIsShownSpokenAndSilent)
{
    // The rows put the focus on nothing, on another answer's button, on check boxes and on Close,
    // so a digit swallowed by a focused control would fail its row.
    const struct {
        int key;
        const char* focus; // the control with the keyboard's focus; nullptr: none
    } rows[] = {{Qt::Key_1, nullptr},
                {Qt::Key_2, "cmdAnswer_3"},
                {Qt::Key_3, "chkNdb"},
                {Qt::Key_4, "cmdClose"},
                {Qt::Key_1, "chkVor"}};
    // The round that Open leaves can be answered at once; one tuned later by NextStation needs
    // Listen first, as at the end of the loop.
    Open();
    EXPECT_EQ(ident->objectName(), QStringLiteral("frmIdentCheck"));
    EXPECT_EQ(ident->windowTitle(), QStringLiteral("Ident check"));
    EXPECT_TRUE(ident->isWindow());
    std::size_t answers = 0;
    for (const auto& row : rows) {
        // Turns the key into the answer's number: Qt::Key_3 - Qt::Key_1 + 1 = 3, which is also the
        // value of the IdentSituation that key stands for.
        const int k = row.key - Qt::Key_1 + 1;
        SCOPED_TRACE(testing::Message() << "key " << k << ", focus " << (row.focus ? row.focus : "none"));
        if (row.focus != nullptr) {
            ASSERT_TRUE(TabTo(In(QString::fromLatin1(row.focus))));
        }
        ASSERT_TRUE(Check().AnswerOpen());
        // The station must still be sounding here, or the "stop" expected after the key could be
        // left from an earlier event.
        ASSERT_NE(sink.events.back(), "stop");
        heard.clear();
        // Built anew for each row, so its count starts at 0 and must be exactly 1 after the first
        // key and still 1 after the second.
        QSignalSpy recorded(ident.get(), &IdentCheckWindow::answered);
        // Read before the key, so the expected answer comes from the round that was on the air
        // when the key was pressed.
        const IdentSituation situation = Check().Round().Situation;
        Key(row.key);
        ASSERT_TRUE(Check().LastResult().has_value());
        EXPECT_EQ(static_cast<int>(Check().LastResult()->Answer), k);
        // There are more situations than answer keys, so RightAnswer first maps the situation to
        // one of the four answers; the result is right when that number equals k.
        EXPECT_EQ(Check().LastResult()->Right, static_cast<int>(IdentAnswer::RightAnswer(situation)) == k);
        EXPECT_EQ(sink.events.back(), "stop") << "the station still sounds";
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentResult"))->text().toStdString(), Check().Feedback());
        const std::string differs = IdentAnswer::DifferingLetters(Check().Round());
        // The spoken line is the shown feedback with its identifiers spelled out, plus the
        // differing letters when there are some. That addition is speech only: the label above
        // must equal the plain feedback. Comparing the whole list also proves that nothing else
        // was said.
        EXPECT_EQ(heard, std::vector<std::string>{
                             SpelledIdentifiers(QString::fromStdString(Check().Feedback())).toStdString() +
                             (differs.empty() ? "" : " Differs in " + differs + ".")});
        // The count is raised inside the check: the first row expects 1, the second 2. The check
        // after the second key then reuses the raised value to show that nothing was added.
        EXPECT_EQ(Record().History().size(), ++answers);
        EXPECT_EQ(recorded.count(), 1);
        // The newest round stands first in the stored string, as one digit holding the situation
        // and not the answer given: a WrongStation round, value 2, is stored as '2'.
        EXPECT_EQ(Record().Situations().front(), static_cast<char>('0' + static_cast<int>(situation)));
        // A second key of the round is no answer: nothing recorded, shown or said.
        const std::string result = Check().Feedback();
        // The second key always differs from the first, so a changed answer would show up in the
        // feedback and not only in the counts.
        Key(row.key == Qt::Key_1 ? Qt::Key_2 : Qt::Key_1);
        EXPECT_EQ(Record().History().size(), answers);
        EXPECT_EQ(Check().Feedback(), result);
        EXPECT_EQ(heard.size(), 1U);
        EXPECT_EQ(recorded.count(), 1);
        EXPECT_EQ(sink.events.back(), "stop");
        // Called directly, so moving on does not depend on which control the row left focused.
        // Listen then moves the clock far enough for the next row's key to count.
        ident->NextStation();
        Listen();
    }
}

// Follows one round from tuning to replay at two volumes. The expected sound comes from the
// session's own Sound for the same span, so the test checks which stretch is sent, when and how
// loud, and not the waveform itself.
TEST_F(IdentCheckWindowTest, TheStationSoundsAsOneStreamAndAnAnswerCountsOnceTheRoundCouldTellIt)
{
    Open();
    // Cuts a stretch of the round's sound out by time: seconds become sample positions by rounding
    // seconds times Rate, so the end of one piece and the start of the next land on the same
    // sample.
    const auto piece = [this](double from, double to, double volume) {
        return Check().Sound(std::llround(from * IdentCheckWindow::Rate), std::llround(to * IdentCheckWindow::Rate),
                             IdentCheckWindow::Rate, volume);
    };
    const double p = IdentSession::PieceSeconds;
    // At 1.0 alone an ignored volume would go unnoticed; 0.4 makes the samples differ. The volume
    // is set before tuning, as the first pieces are made at that moment.
    for (const double volume : {1.0, 0.4}) {
        SCOPED_TRACE(volume);
        ident->SetVolume(volume);
        // Emptied so that the positions below count from this tuning: events 0 to 2 are its first
        // three pieces, and queued holds the second and third.
        sink.events.clear();
        sink.queued.clear();
        // A direct call tunes again even though the round from Open is still open; Enter and the
        // pause refuse that, as a later test shows.
        ident->NextStation();
        // Tuned: the station's first seconds at once in place of any sound, then piece after piece
        // queued behind, at the learner's volume.
        ASSERT_EQ(sink.events, (std::vector<std::string>{"play", "queue", "queue"}));
        EXPECT_EQ(sink.rates.back(), IdentCheckWindow::Rate);
        // The sink's last holds what was played, not what was queued, so it is still the first
        // piece after two more were queued.
        EXPECT_EQ(sink.last, piece(0, p, volume));
        // Index 1 is the second queued piece and so the third of the stream, from 2p to 3p; index
        // 0 would be p to 2p.
        EXPECT_EQ(sink.queued[1], piece(2 * p, 3 * p, volume));
        EXPECT_TRUE(ident->StreamTimer().isActive());
        EXPECT_EQ(ident->StreamTimer().interval(), IdentSession::TickMs);
        ident->Tick();
        EXPECT_EQ(sink.events.size(), 3U) << "queued far enough ahead already";
        // Half a second on, the stream has used up enough of its lead for one more piece. Three
        // pieces reached 3p, so the new one must run from 3p to 4p with neither gap nor overlap.
        now += 0.5;
        ident->Tick();
        ASSERT_EQ(sink.events.size(), 4U);
        EXPECT_EQ(sink.queued.back(), piece(3 * p, 4 * p, volume)) << "the next piece, right behind the last";
        // An answer before the round could tell it: said and shown, nothing recorded, the round goes on.
        const IdentSituation right = IdentAnswer::RightAnswer(Check().Round().Situation);
        // Works back from the right answer to its key: answer 3 gives Key_1 + 3 - 1 = Key_3. The
        // right key is used for the early press too, so only its timing can be the reason it is
        // refused.
        const int key = static_cast<int>(Qt::Key_1) + static_cast<int>(right) - 1;
        // The moment, in seconds from the start of the round, at which what has been heard is
        // enough to decide. Decision times count from here and not from tuning.
        const double from = IdentAnswer::DecisionFrom(Check().Round(), Check().Timeline());
        heard.clear();
        Key(key);
        EXPECT_TRUE(Check().AnswerOpen());
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentResult"))->text(),
                  QStringLiteral("Too early: listen to one whole ident first"));
        EXPECT_EQ(heard, std::vector<std::string>{"Too early: listen to one whole ident first"});
        EXPECT_NE(sink.events.back(), "stop");
        EXPECT_TRUE(ident->StreamTimer().isActive());
        // Once heard: scored from the moment it could be told, and the stream stops.
        now += from + 1.5 - 0.5;
        // The clock already stood at 0.5 when the early key came, so the step before takes that
        // off again. With from = 4, it adds 5.0, the clock reads 5.5 and the decision time is 5.5
        // - 4 = 1.5 seconds.
        Key(key);
        ASSERT_FALSE(Check().AnswerOpen());
        ASSERT_TRUE(Check().LastResult().has_value());
        EXPECT_TRUE(Check().LastResult()->Right);
        EXPECT_NEAR(Check().LastResult()->DecisionSeconds, 1.5, 1e-9);
        // Times are stored in whole tenths of a second, newest first, so 1.5 seconds becomes 15.
        EXPECT_EQ(Record().TimesInTenths().front(), 15);
        EXPECT_EQ(sink.events.back(), "stop");
        EXPECT_FALSE(ident->StreamTimer().isActive());
        const std::size_t events = sink.events.size();
        // A tick that arrives after the answer, as if already on its way when the timer stopped,
        // must not start the stream again.
        ident->Tick();
        EXPECT_EQ(sink.events.size(), events) << "nothing queued after the answer";

        // The heard ident under the chart's, and Replay (its button or R) plays its first whole ident.
        auto* replay = In<QPushButton>(QStringLiteral("cmdReplay"));
        // A round in which no ident was sent has an empty HeardCode: there is nothing to show or
        // replay, so the button stays disabled and the label empty. The round is not chosen here,
        // so both cases have to be handled.
        const bool keyed = !Check().Round().HeardCode.empty();
        EXPECT_EQ(replay->isEnabled(), keyed);
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblHeardCode"))->text().isEmpty(), !keyed);
        if (keyed) {
            Key(Qt::Key_R);
            EXPECT_EQ(sink.events.back(), "play");
            EXPECT_EQ(sink.last, Check().Replay(IdentCheckWindow::Rate, volume));
            // Answering starts the pause that leads to the next station. Replay has to cancel it,
            // or the next station could cut the replayed ident short.
            EXPECT_FALSE(ident->PauseTimer().isActive()) << "the next station waits for the learner";
        }
    }
    // The record line shows the record.
    const IdentSummary summary = Record().Summary();
    // Both passes were answered right after 1.5 seconds and the early keys left no trace, so the
    // line covers two right answers out of two. It is put together from the same helpers the
    // window can use, so only the words around them are fixed here.
    EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentRecord"))->text().toStdString(),
              "Your record: " + IdentRecord::ShareText(summary.Right, summary.Answers) + ", median decision time " +
                  IdentRecord::SecondsText(summary.MedianSeconds) + ".");
}

// The marks appear after a right answer too, as key 2 is the right one here. The label, the code
// under it and the accessible name must all point at the same letter.
TEST_F(IdentCheckWindowTest, AfterAWrongStationTheLettersThatDifferAreMarked)
{
    // Only wrong stations of one kind.
    IdentSettings wrong;
    wrong.Kinds = {true, false, false, false, false};
    wrong.Situations = {false, true, false, false, false, false, false, false};
    // Stored before Open, so the window's first round is already made from these settings.
    Record().WriteSettings(wrong);
    Open();
    ident->NextStation();
    Listen();
    // Taken as a copy, so the comparisons below keep the round that was heard whatever the window
    // does with its own.
    const IdentRound round = Check().Round();
    ASSERT_EQ(round.Situation, IdentSituation::WrongStation);
    EXPECT_TRUE(In<QLabel>(QStringLiteral("lblHeardCode"))->text().isEmpty()) << "not before the answer";
    Key(Qt::Key_2);
    const std::vector<bool> differing = IdentAnswer::Differing(round);
    // Position of the first letter that differs. If the chart said BOS and BOT was heard, the
    // flags are false, false, true and at is 2. With no flag set, find gives the end, and the
    // check below stops the test before Heard is indexed out of range.
    const auto at = static_cast<std::size_t>(std::find(differing.begin(), differing.end(), true) - differing.begin());
    ASSERT_LT(at, round.Heard.size());
    const QString letters = In<QLabel>(QStringLiteral("lblHeardIdent"))->text();
    EXPECT_TRUE(letters.contains(QStringLiteral("<u>%1</u>").arg(QChar(round.Heard[at])))) << letters.toStdString();
    // The heard code has one group for each letter, parted by spaces, so the same index picks the
    // letter and its group.
    const QStringList codes = QString::fromStdString(round.HeardCode).split(QLatin1Char(' '));
    EXPECT_TRUE(In<QLabel>(QStringLiteral("lblHeardCode"))
                    ->text()
                    .contains(QStringLiteral("<u>%1</u>").arg(codes[static_cast<qsizetype>(at)])));
    // A screen reader does not convey the underline, so the difference is put into words. Just one
    // letter follows "differs in", so the check also relies on the two identifiers differing in a
    // single place.
    EXPECT_EQ(In(QStringLiteral("lblHeardIdent"))->accessibleName().toStdString(),
              "Heard: " + SpelledIdentifier(round.Heard) + ", differs in " + round.Heard[at]);
}

// Runs the same round twice and differs only in what moves it on, so that Enter and the pause must
// leave the window in the same state.
TEST_F(IdentCheckWindowTest, EnterOrThePauseTunesTheNextStationAndEachIsAnnounced)
{
    Open();
    EXPECT_EQ(heard, std::vector<std::string>{TunedWords()});
    auto* next = In<QPushButton>(QStringLiteral("cmdNext"));
    EXPECT_TRUE(next->isDefault());
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "the pause");
        // While the answer is open neither Enter nor the pause moves on.
        heard.clear();
        Key(Qt::Key_Return);
        // Called directly in place of waiting for the timer. With the answer still open it must do
        // nothing, even if it arrives late.
        ident->PauseOver();
        EXPECT_TRUE(Check().AnswerOpen());
        EXPECT_FALSE(ident->PauseTimer().isActive());
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(heard.empty());

        Key(Qt::Key_4);
        ASSERT_FALSE(Check().AnswerOpen());
        EXPECT_TRUE(next->isEnabled());
        EXPECT_TRUE(ident->PauseTimer().isActive());
        EXPECT_EQ(ident->PauseTimer().interval(), IdentCheckWindow::PauseMs);
        EXPECT_TRUE(ident->PauseTimer().isSingleShot());
        heard.clear();
        // Space on no control sets nothing off.
        Key(Qt::Key_Space);
        EXPECT_FALSE(Check().AnswerOpen());
        if (byEnter) {
            Key(Qt::Key_Return);
        } else {
            ident->PauseOver();
        }
        EXPECT_TRUE(Check().AnswerOpen());
        // Enter has to stop the pause as well, or its timer would still be running in the new
        // round.
        EXPECT_FALSE(ident->PauseTimer().isActive());
        EXPECT_TRUE(In<QLabel>(QStringLiteral("lblIdentResult"))->text().isEmpty());
        EXPECT_EQ(heard, std::vector<std::string>{TunedWords()});
        // The station as a chart shows it.
        const IdentStation& tuned = Check().Round().Tuned;
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblStation"))->text().toStdString(), tuned.Name);
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblKind"))->text().toStdString(), IdentRoundMaker::KindText(tuned.Kind));
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblFrequency"))->text().toStdString(),
                  IdentRoundMaker::FrequencyText(tuned.Kind, tuned.FrequencyKhz));
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdent"))->text().toStdString(), tuned.Identifier);
        // The label may space the code out for reading; simplified() reduces each run of blanks to
        // one before the comparison.
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentCode"))->text().simplified().toStdString(), tuned.Code);
        const std::string detail = IdentRoundMaker::ChartDetail(tuned);
        EXPECT_EQ(In<QLabel>(QStringLiteral("lblDetail"))->text().toStdString(), detail);
        EXPECT_TRUE(In<QLabel>(QStringLiteral("lblHeardCode"))->text().isEmpty());
        // Makes the new round old enough to be answered, so the second pass can start with key 4
        // as the first did.
        Listen();
        EXPECT_EQ(sink.events.back(), "queue");
    }
}

// Each row closes the window another way in the middle of a round. Exactly one more sound event,
// the stop, may follow, and the record must stay unwritten.
TEST_F(IdentCheckWindowTest, EscapeOrClosingSilencesTheStationAndRecordsNothing)
{
    const struct {
        const char* name;
        bool soundFirst;
        std::function<void(IdentCheckWindowTest&)> close;
    } rows[] = {
        {"Escape", true, [](IdentCheckWindowTest& t) { t.Key(Qt::Key_Escape); }},
        {"Escape with the focus in a box", true,
         [](IdentCheckWindowTest& t) {
             // A failed ASSERT leaves only this function, not the test: the loop goes on and the
             // checks after close still run.
             ASSERT_TRUE(TabTo(t.In(QStringLiteral("spnNoise"))));
             t.Key(Qt::Key_Escape);
         }},
        {"Close", true, [](IdentCheckWindowTest& t) { t.Click(t.In(QStringLiteral("cmdClose"))); }},
        {"the window's close box", true, [](IdentCheckWindowTest& t) { t.ident->close(); }},
        {"Escape at once", false, [](IdentCheckWindowTest& t) { t.Key(Qt::Key_Escape); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Open();
        ident->NextStation();
        // The last row skips this, so its Escape comes straight after tuning, before the clock has
        // moved or a tick has run.
        if (row.soundFirst) {
            Listen();
            ident->Tick();
            ASSERT_EQ(sink.events.back(), "queue");
        }
        // Counts all sound events so far, queued pieces and stops included, not only plays.
        const std::size_t plays = sink.events.size();
        row.close(*this);
        EXPECT_FALSE(ident->isVisible());
        EXPECT_EQ(sink.events.back(), "stop");
        EXPECT_FALSE(ident->RoundShown());
        // Moves the clock on and ticks by hand, the very steps that make an open window queue its
        // next piece. A closed one must stay at the single stop.
        Listen();
        ident->Tick();
        EXPECT_EQ(sink.events.size(), plays + 1) << "the closed window sounded";
        // The entry must not exist at all; one written but empty would fail here too.
        EXPECT_EQ(Stored("HISTORY"), "<missing>");
        EXPECT_EQ(Stored("DECISIONS"), "<missing>");
    }
    // Opened again: a new round, open and sounding.
    Open();
    EXPECT_TRUE(Check().AnswerOpen());
    EXPECT_EQ(sink.events.back(), "queue");
}

TEST_F(IdentCheckWindowTest, SettingsAreWrittenAtOnceAndApplyFromTheNextRound)
{
    Open();
    // A copy of what the round under way began with, compared again once the stored settings have
    // changed.
    const IdentSettings first = Check().Settings();
    EXPECT_EQ(first, IdentSettings{});
    // Only NDBs, by mouse; the last kind stays on.
    for (const char* name : {"chkVor", "chkVorDme", "chkLocalizer", "chkLocator"}) {
        auto* box = In<QCheckBox>(QString::fromLatin1(name));
        EXPECT_TRUE(box->isChecked()) << name;
        Click(box);
        EXPECT_FALSE(box->isChecked()) << name;
    }
    heard.clear();
    auto* ndb = In<QCheckBox>(QStringLiteral("chkNdb"));
    // With the other four off, this click would leave no kind to draw from. The box has to turn
    // itself on again and say why, instead of storing an empty choice.
    Click(ndb);
    EXPECT_TRUE(ndb->isChecked()) << "no kind at all";
    EXPECT_TRUE(In(QStringLiteral("lblKindsNote"))->isVisible());
    EXPECT_EQ(heard, std::vector<std::string>{"At least one kind of station stays in the check."});
    // Any accepted change takes the refusal note away; it need not be another kind.
    In<QSpinBox>(QStringLiteral("spnIdentWpm"))->setValue(12);
    EXPECT_FALSE(In(QStringLiteral("lblKindsNote"))->isVisible()) << "the note outlived the refusal";
    In<QSpinBox>(QStringLiteral("spnNoise"))->setValue(35);
    const std::pair<const char*, const char*> stored[] = {
        {"VOR", "FALSE"}, {"VORDME", "FALSE"}, {"LOCALIZER", "FALSE"}, {"LOCATOR", "FALSE"},
        {"NDB", "TRUE"},  {"WPM", "12"},       {"NOISE", "35"}};
    for (const auto& [key, value] : stored) {
        EXPECT_EQ(Stored(key), value) << key;
    }
    // The round under way keeps what it began with.
    EXPECT_EQ(Check().Settings(), first);
    // The first pass still answers a round made with the old settings, and the checks come after
    // Enter, when the new ones apply. Four rounds are looked at because a single NDB could also
    // turn up by chance.
    for (int round = 0; round < 4; ++round) {
        Key(Qt::Key_1);
        Key(Qt::Key_Return);
        Listen();
        EXPECT_EQ(Check().Round().Tuned.Kind, StationKind::Ndb);
        EXPECT_EQ(Check().Settings().Wpm, 12);
        EXPECT_EQ(Check().Settings().Noise, 35);
    }
    // A window opened later shows what is stored.
    ident.reset();
    Open();
    EXPECT_FALSE(In<QCheckBox>(QStringLiteral("chkVor"))->isChecked());
    EXPECT_TRUE(In<QCheckBox>(QStringLiteral("chkNdb"))->isChecked());
    EXPECT_EQ(In<QSpinBox>(QStringLiteral("spnIdentWpm"))->value(), 12);
    EXPECT_EQ(In<QSpinBox>(QStringLiteral("spnNoise"))->value(), 35);
    // Changed elsewhere (the learner started again): shown anew on Sync.
    IdentSettings defaults;
    // Written past the window, which does not notice until Sync reads the store again. The three
    // record entries are emptied as well, so the record line must go back to its text for no
    // rounds.
    Record().WriteSettings(defaults);
    for (const SettingKey& key : {keys::IdentHistory, keys::IdentSituations, keys::IdentDecisions}) {
        window->Core().Settings.Set(key, "");
    }
    ident->Sync();
    EXPECT_TRUE(In<QCheckBox>(QStringLiteral("chkVor"))->isChecked());
    EXPECT_EQ(In<QSpinBox>(QStringLiteral("spnIdentWpm"))->value(), 7);
    EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentRecord"))->text(), QStringLiteral("No rounds yet."));
}

// The situations and receiver conditions: stored at once, drawn from the next round on, the last
// of each row kept; below 7 WPM the window says a localizer still keys at 7.
TEST_F(IdentCheckWindowTest, SituationsAndReceiversAreChosenAndTheLastOfEachStays)
{
    Open();
    EXPECT_TRUE(In<QCheckBox>(QStringLiteral("chkWeak"))->isChecked());
    EXPECT_FALSE(In<QCheckBox>(QStringLiteral("chkFading"))->isChecked());
    EXPECT_EQ(In(QStringLiteral("chkCrashes"))->accessibleName(),
              QStringLiteral("Receiver: Static crashes (NDB, locator)"));
    // Only static crashes, on NDBs under test.
    ClickBox("chkCrashes");
    for (const char* name :
         {"chkClear", "chkWeak", "chkVor", "chkVorDme", "chkLocalizer", "chkLocator", "chkIdentified",
          "chkWrongStation", "chkNoIdent", "chkVorDown", "chkOppositeEnd", "chkLocatorMixup", "chkCoChannel"}) {
        ClickBox(name);
        EXPECT_FALSE(In<QCheckBox>(QString::fromLatin1(name))->isChecked()) << name;
    }
    // Each row of boxes guards its own last choice with its own words; heard is emptied in each
    // pass, so just that one line may be spoken.
    for (const auto& [name, note] : {std::pair{"chkCrashes", "At least one receiver condition stays in the check."},
                                     std::pair{"chkUnderTest", "At least one situation stays in the check."}}) {
        heard.clear();
        ClickBox(name);
        EXPECT_TRUE(In<QCheckBox>(QString::fromLatin1(name))->isChecked()) << "none at all";
        EXPECT_EQ(heard, std::vector<std::string>{note});
    }
    for (const auto& [key, value] :
         {std::pair{"CRASHES", "TRUE"}, std::pair{"CLEAR", "FALSE"}, std::pair{"WEAK", "FALSE"},
          std::pair{"UNDERTEST", "TRUE"}, std::pair{"IDENTIFIED", "FALSE"}, std::pair{"COCHANNEL", "FALSE"}}) {
        EXPECT_EQ(Stored(key), value) << key;
    }
    // The open round still follows the old settings, so it is answered and left first. After that
    // each row offers a single choice, and the draw can have only one outcome.
    Key(Qt::Key_1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Check().Round().Tuned.Kind, StationKind::Ndb);
    EXPECT_EQ(Check().Round().Situation, IdentSituation::UnderTest);
    EXPECT_EQ(Check().Round().Receiver, Reception::Crashes);
    // The speed note: only below 7 WPM, and only with localizers in the check.
    auto* note = In<QLabel>(QStringLiteral("lblSpeedNote"));
    auto* wpm = In<QSpinBox>(QStringLiteral("spnIdentWpm"));
    wpm->setValue(5);
    EXPECT_FALSE(note->isVisible()) << "no localizer in the check";
    heard.clear();
    // The note depends on both the speed and the kinds, so it must also appear when the kind is
    // what changes, with the speed already at 5.
    ClickBox("chkLocalizer");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(heard, std::vector<std::string>{note->text().toStdString()}) << "said as it appears";
    EXPECT_EQ(note->text(),
              QStringLiteral("At 5 WPM a localizer still keys at 7 WPM: slower, its ident would not fit six "
                             "times a minute."));
    // Exactly 7 is the limit: the localizer then keys at the chosen speed and there is nothing to
    // explain.
    wpm->setValue(7);
    EXPECT_FALSE(note->isVisible());
}

// Several typed digits, the 1 and 2 of "12" and the 3 of "35", are answer keys elsewhere. The
// round from Open could be answered at once, so a digit that slipped through would be recorded and
// not just refused as too early.
TEST_F(IdentCheckWindowTest, DigitsTypedIntoABoxDuringARoundAreTheBoxsAndAnswerNothing)
{
    const struct {
        const char* box;
        const char* typed;
        const char* key; // the setting it is stored as
        int value;
    } rows[] = {{"spnIdentWpm", "12", "WPM", 12}, {"spnNoise", "35", "NOISE", 35}, {"spnIdentWpm", "9", "WPM", 9}};
    Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box);
        auto* box = In<QSpinBox>(QString::fromLatin1(row.box));
        ASSERT_TRUE(TabTo(box));
        ASSERT_TRUE(Check().AnswerOpen());
        // Selects the old number so that typing replaces it; otherwise the digits would be added
        // to those already there.
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(row.typed));
        QTest::keyClick(box, Qt::Key_Return); // the box takes a typed number on Enter or on leaving it
        QApplication::processEvents();
        EXPECT_EQ(box->value(), row.value);
        EXPECT_EQ(Stored(row.key), std::to_string(row.value));
        EXPECT_TRUE(Check().AnswerOpen()) << "a digit typed into the box answered the round";
        // No row may answer, so there is still no result at all, and one slip would fail this row
        // and those after it.
        EXPECT_FALSE(Check().LastResult().has_value());
        EXPECT_TRUE(Record().History().empty());
        EXPECT_NE(sink.events.back(), "stop") << "the station fell silent";
    }
    // Out of the box, the same keys answer.
    ASSERT_TRUE(TabTo(In(QStringLiteral("chkNdb"))));
    Key(Qt::Key_1);
    ASSERT_TRUE(Check().LastResult().has_value());
    EXPECT_EQ(Record().History().size(), 1U);
}

TEST_F(IdentCheckWindowTest, EachAltKeyLeadsToOneControl)
{
    Open();
    // Collects the controls under each letter in lower case, so that two texts marking "R" and "r"
    // count as the clash they are.
    std::map<QChar, QStringList> owners; // the letter after "&" in a button's or a label's text
    const auto note = [&owners](const QString& text, const QString& name) {
        // A doubled ampersand is a literal one and marks no key. It is replaced in a copy by two
        // characters, so positions still fit the original: in "A && &B" the mark is found at 5 and
        // the letter is text.at(6).
        const qsizetype at = QString(text).replace(QStringLiteral("&&"), QStringLiteral("__")).indexOf(u'&');
        if (at >= 0 && at + 1 < text.size()) {
            owners[text.at(at + 1).toLower()] << name;
        }
    };
    for (const QAbstractButton* button : ident->findChildren<QAbstractButton*>()) {
        note(button->text(), button->objectName());
    }
    for (const QLabel* label : ident->findChildren<QLabel*>()) {
        // An ampersand in a label makes an Alt key only when the label has a buddy to pass the
        // focus to.
        if (label->buddy() != nullptr) {
            note(label->text(), label->objectName());
        }
    }
    // Without this the loop below would pass on a window that had no Alt keys at all.
    EXPECT_FALSE(owners.empty());
    for (const auto& [letter, names] : owners) {
        EXPECT_EQ(names.size(), 1) << "Alt+" << QString(letter).toStdString() << ": "
                                   << names.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(IdentCheckWindowTest, TheMainWindowsKeysStayTheMainWindows)
{
    Open();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    // Both conditions are awaited because activation can arrive late; keys sent too early would
    // not show which window they belong to.
    ASSERT_TRUE(WaitUntil([this] { return window->isActiveWindow() && !ident->isActiveWindow(); }));
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_Escape, Qt::Key_Return}) {
        // Looked up for each key, since the one before may have moved the focus. With no focus the
        // key goes to the window itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window.get(), key);
    }
    QApplication::processEvents();
    EXPECT_TRUE(Check().AnswerOpen());
    EXPECT_TRUE(ident->isVisible());
    EXPECT_TRUE(Record().History().empty());
}

TEST_F(IdentCheckWindowTest, AClickGivesNoFocusAndEnterAfterItTunesTheNextStation)
{
    // Rounds with an ident, so that Replay is there to click.
    IdentSettings keyed;
    // Only the second situation, WrongStation, is on; an ident is always sent in it, so Replay
    // becomes enabled after the answer.
    keyed.Situations = {false, true, false, false, false, false, false, false};
    Record().WriteSettings(keyed);
    Open();
    Click(In(QStringLiteral("cmdAnswer_2")));
    ASSERT_TRUE(Check().LastResult().has_value());
    EXPECT_EQ(Check().LastResult()->Answer, IdentSituation::WrongStation);
    EXPECT_EQ(sink.events.back(), "stop");
    QApplication::processEvents();
    EXPECT_FALSE(KeyboardFocus(QApplication::focusWidget()));
    EXPECT_TRUE(window->Focus().RingRect(ident.get()).isEmpty());
    // A clicked check box takes no Space afterwards.
    auto* vor = In<QCheckBox>(QStringLiteral("chkVor"));
    Click(vor);
    ASSERT_FALSE(vor->isChecked());
    // The click has already switched the box off. If it had also left the focus there, Space would
    // switch it on again.
    Key(Qt::Key_Space);
    EXPECT_FALSE(vor->isChecked());
    // Nor does a clicked condition box, and a clicked Replay plays once: Space does not play it again.
    ClickBox("chkFading");
    ASSERT_TRUE(In<QCheckBox>(QStringLiteral("chkFading"))->isChecked());
    Key(Qt::Key_Space);
    EXPECT_TRUE(In<QCheckBox>(QStringLiteral("chkFading"))->isChecked());
    Click(In(QStringLiteral("cmdReplay")));
    ASSERT_EQ(sink.events.back(), "play");
    // The number of events is compared, because a second replay would leave "play" as the last
    // event just as the first did.
    const std::size_t events = sink.events.size();
    Key(Qt::Key_Space);
    EXPECT_EQ(sink.events.size(), events) << "Space set off Replay, which the window did not show as focused";
    EXPECT_FALSE(KeyboardFocus(QApplication::focusWidget()));
    EXPECT_FALSE(Check().AnswerOpen());
    Key(Qt::Key_Return);
    EXPECT_TRUE(Check().AnswerOpen()) << "Enter after a click is Next station";
}

TEST_F(IdentCheckWindowTest, TheKeyboardAnswersByButtonAndGoesOnToNextStationAndBack)
{
    Open();
    auto* third = In<QPushButton>(QStringLiteral("cmdAnswer_3"));
    auto* next = In<QPushButton>(QStringLiteral("cmdNext"));
    // Tab is used, not setFocus, because the ring belongs to focus that came by the keyboard.
    ASSERT_TRUE(TabTo(third));
    EXPECT_TRUE(ShowsFocusRing(third));
    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitUntil([this] { return !Check().AnswerOpen(); }));
    EXPECT_EQ(Check().LastResult()->Answer, IdentSituation::UnderTest);
    // The answers wait for the next round; the keyboard is on Next station, and Enter presses it.
    EXPECT_FALSE(third->isEnabled());
    // The pressed button is disabled by its own answer, so the window has to pass the focus on;
    // otherwise the keyboard user would lose their place.
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(ShowsFocusRing(next));
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([this] { return Check().AnswerOpen(); }));
    // Gives a leftover effect of the same Enter time to reach the new round, whose first answer
    // button now has the focus.
    QTest::qWait(50);
    // The label is the telling check: the round is too fresh for an answer to count, so a stray
    // one would leave it open but show the "Too early" text.
    EXPECT_EQ(In<QLabel>(QStringLiteral("lblIdentResult"))->text(), QString()) << "Enter answered the new round too";
    EXPECT_EQ(QApplication::focusWidget(), In(QStringLiteral("cmdAnswer_1")));
    EXPECT_TRUE(ShowsFocusRing(QApplication::focusWidget()));
    // Enter on a focused answer is that answer.
    Listen();
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([this] { return !Check().AnswerOpen(); }));
    EXPECT_EQ(Check().LastResult()->Answer, IdentSituation::Identified);
}

TEST_F(IdentCheckWindowTest, TabGoesRoundEveryControlBothWaysAndEveryControlIsNamed)
{
    Open();
    // The second pass sees the state that key 1 makes at the end of the first, since which
    // controls can be reached changes with the answer.
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "result shown" : "answer open");
        QWidget* first = In(answered ? QStringLiteral("cmdNext") : QStringLiteral("cmdAnswer_1"));
        ASSERT_TRUE(TabTo(first));
        // Lists the controls met on the way round, without the starting one; a nullptr among them
        // means the walk did not get back to its start.
        const QList<QWidget*> forward = Round(Qt::Key_Tab);
        ASSERT_FALSE(forward.contains(nullptr)) << "Tab never came back";
        QList<QWidget*> backward = Round(Qt::Key_Backtab);
        ASSERT_FALSE(backward.contains(nullptr)) << "Shift+Tab never came back";
        // Going backwards from A in a ring A, B, C, D meets D, C, B; turned round, that is B, C,
        // D, the forward order.
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, forward);
        QSet<QWidget*> expected = Reachable();
        expected.remove(first);
        EXPECT_EQ(QSet<QWidget*>(forward.begin(), forward.end()), expected);
        // In the order shown: the answers, Next station, Replay, the kinds, the situations, the
        // receiver conditions, noise, speed, the stations (made up: the file's controls wait), Close.
        QStringList names;
        for (QWidget* w : forward) {
            names << w->objectName();
        }
        const QStringList settingsAndClose =
            QStringLiteral("chkVor chkVorDme chkNdb chkLocalizer chkLocator chkIdentified chkWrongStation "
                           "chkUnderTest chkNoIdent chkVorDown chkOppositeEnd chkLocatorMixup chkCoChannel chkClear "
                           "chkWeak chkFading chkCrashes chkSecondStation spnNoise spnIdentWpm optMadeUpStations "
                           "cmdStationFile cmdClose")
                .split(QLatin1Char(' '));
        const bool replay = In(QStringLiteral("cmdReplay"))->isEnabled();
        EXPECT_EQ(replay, answered && !Check().Round().HeardCode.empty());
        // With the answer open, the walk starts on answer 1, and Next station and Replay are
        // disabled. Once answered, it starts on Next station and the answers drop out, so only
        // Replay, if there is an ident to play, comes before the settings.
        const QStringList expectedNames =
            answered ? (replay ? QStringList{QStringLiteral("cmdReplay")} : QStringList{}) + settingsAndClose
                     : QStringList{QStringLiteral("cmdAnswer_2"), QStringLiteral("cmdAnswer_3"),
                                   QStringLiteral("cmdAnswer_4")} +
                           settingsAndClose;
        EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(), expectedNames.join(QLatin1Char(' ')).toStdString());
        for (QWidget* w : Reachable()) {
            EXPECT_FALSE(w->objectName().isEmpty()) << w->metaObject()->className();
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
        // The new controls show the ring when Tab reaches them.
        for (const char* name : {"chkFading", "chkCoChannel", "chkSecondStation"}) {
            ASSERT_TRUE(TabTo(In(QString::fromLatin1(name))));
            EXPECT_TRUE(ShowsFocusRing(In(QString::fromLatin1(name)))) << name;
        }
        if (replay) {
            ASSERT_TRUE(TabTo(In(QStringLiteral("cmdReplay"))));
            EXPECT_TRUE(ShowsFocusRing(In(QStringLiteral("cmdReplay"))));
        }
        if (!answered) {
            // The focus is on a check box by now, not in a number box, so the digit counts as an
            // answer.
            Key(Qt::Key_1);
        }
    }
    // The answer buttons read as the answers, with their keys.
    for (int k = 1; k <= IdentAnswers; ++k) {
        auto* button = In<QPushButton>(QStringLiteral("cmdAnswer_%1").arg(k));
        EXPECT_EQ(button->text().toStdString(), IdentAnswer::Text(static_cast<IdentSituation>(k)));
        EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Key %1").arg(k));
    }
}

// The NAVAID page's "Ident check" link opens the window, by click or by the keyboard, and pauses a
// running quiz first; an answer there shows at once in the Progress window.
TEST_F(IdentCheckWindowTest, TheNavaidPageLinkOpensItAndTheProgressWindowFollows)
{
    MorseApp& core = window->Core();
    window->SetTab2008(TabStrip::NavaidTrainingTab);
    core.NavaidQuizLoop.Command4Click();
    core.NavaidQuizLoop.Tick();
    window->Sync();
    ASSERT_TRUE(core.Command4.TimerEnabled());
    window->ShowProgress();
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_NE(progress, nullptr);
    // With no rounds recorded, the Progress window leaves the line out.
    EXPECT_FALSE(progress->findChild<QWidget*>(QStringLiteral("lblIdentRecord"))->isVisible());

    QTest::mouseClick(Find(QStringLiteral("lblIdentCheck")), Qt::LeftButton);
    auto* opened = window->findChild<IdentCheckWindow*>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(core.Command4.TimerEnabled()) << "the NAVAID quiz paused";
    opened->SetClock([] { return 1000.0; }); // long after the station was tuned
    opened->AnswerWith(IdentSituation::NoIdent);
    // No Sync comes between the answer and this check: the answer itself must bring the Progress
    // window up to date.
    EXPECT_TRUE(progress->findChild<QWidget*>(QStringLiteral("lblIdentRecord"))->isVisible());

    opened->close();
    ASSERT_FALSE(opened->isVisible());
    ASSERT_TRUE(TabTo(Find(QStringLiteral("lblIdentCheck"))));
    QTest::keyClick(Find(QStringLiteral("lblIdentCheck")), Qt::Key_Return);
    // Closing only hides the window, so the pointer taken earlier stays good and the link must
    // show that window again, not make a second one.
    EXPECT_EQ(window->findChildren<IdentCheckWindow*>().size(), 1) << "the same window again";
    EXPECT_TRUE(opened->isVisible());
}

// One sound at a time between the main window and the station: a quiz question silences the station
// (queued behind it, the question would wait a minute and more, the window's input with it), and
// tuning a station pauses the quiz. Ident check's keys never wait for the main window's sound.
TEST_F(IdentCheckWindowTest, AQuizSoundSilencesTheStationAndTuningPausesTheQuiz)
{
    MorseApp& core = window->Core();
    // Set before the check window is shown, so that its first station already plays into the
    // test's sink.
    window->SetSampleSink(&sink);
    window->SetTab2008(TabStrip::NavaidTrainingTab);
    window->ShowIdentCheck();
    auto* opened = window->findChild<IdentCheckWindow*>();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(sink.events.back(), "stop");
    // lengths grows with each play but not with queued pieces: the tuning further down adds a play
    // and at least one queue and is expected to add 1.
    const std::size_t plays = sink.lengths.size();

    // The quiz started in the main window: its identifier plays and the station falls silent.
    bool sounding = true;
    // The player reports sound for as long as the flag is true, so the quiz question seems to go
    // on through all the clicks below.
    player.sounding = [&sounding] { return sounding; };
    core.NavaidQuizLoop.Command4Click();
    core.NavaidQuizLoop.Tick();
    window->Sync();
    ASSERT_FALSE(player.played.empty()) << "the question played nothing";
    EXPECT_EQ(sink.events.back(), "stop");
    EXPECT_TRUE(opened->Silenced());
    EXPECT_FALSE(opened->RoundShown());
    EXPECT_TRUE(opened->findChild<QPushButton*>(QStringLiteral("cmdNext"))->isEnabled());
    EXPECT_EQ(opened->findChild<QLabel*>(QStringLiteral("lblIdentStatus"))->text(),
              QStringLiteral("Silent while the main window plays. Enter or Next station tunes again."));
    // The two ways the window sounds without the learner, the stream's tick and the end of the
    // pause, must both be held back while it is silenced.
    opened->Tick();
    opened->PauseOver();
    EXPECT_EQ(sink.lengths.size(), plays) << "the silenced station sounded again by itself";
    EXPECT_EQ(IniFile::Read(core.Settings.IniPath(), "IDENTCHECK", "HISTORY"), std::nullopt);

    // A click on Next station while the question still sounds: taken at once, not after the sound.
    // It tunes the next station, and the quiz pauses.
    const auto click = [opened](const char* name) {
        auto* button = opened->findChild<QPushButton*>(QString::fromLatin1(name));
        // Sent to the native window at the button's position, not to the button itself, so the
        // click takes the window's own way for input, where it could be held up by the main
        // window's sound.
        QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, {}, button->mapTo(opened, button->rect().center()));
        QApplication::processEvents();
    };
    click("cmdNext");
    EXPECT_FALSE(opened->Silenced());
    EXPECT_TRUE(opened->RoundShown());
    EXPECT_FALSE(core.Command4.TimerEnabled()) << "the NAVAID quiz went on under the station";
    EXPECT_EQ(sink.events.back(), "queue");
    EXPECT_EQ(sink.lengths.size(), plays + 1);
    click("cmdAnswer_1");
    // The answer may come too early to count, but even then a message is shown; any text proves
    // that the click was handled while the question still sounded.
    EXPECT_FALSE(opened->findChild<QLabel*>(QStringLiteral("lblIdentResult"))->text().isEmpty())
        << "the answer waited for the main window's sound";
    sounding = false;
}

TEST(SpelledIdentifiers, SpellsIdentsAndLeavesWordsAlone)
{
    // Runs of capitals are parted into letters, while words with a single capital, such as "Wrong"
    // or "The", stay as they are, and so does the punctuation.
    EXPECT_EQ(SpelledIdentifiers(QStringLiteral("Wrong: that was BOT, not BOS. The answer is Wrong station.")),
              QStringLiteral("Wrong: that was B O T, not B O S. The answer is Wrong station."));
    // The hyphen is dropped in speech, so I-KLM becomes four single letters. TEST is spelled like
    // an identifier although it is also a word, while "Under test" is left alone.
    EXPECT_EQ(SpelledIdentifiers(QStringLiteral("Right: that was TEST, not I-KLM. Under test: do not use.")),
              QStringLiteral("Right: that was T E S T, not I K L M. Under test: do not use."));
    EXPECT_EQ(SpelledIdentifiers(QStringLiteral("Right: there was no ident, only the carrier.")),
              QStringLiteral("Right: there was no ident, only the carrier."));
}
