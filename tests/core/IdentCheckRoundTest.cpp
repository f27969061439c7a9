/*
 * Checks how rounds are made up: the station tuned, what is heard instead of or from it, the
 * receiver, and the moment of tuning. Most tests draw many rounds from a generator with a fixed
 * seed, then check rules on each round and shares over all of them. One test scripts the draws to
 * pin exact letters, and the chart texts are checked without any draw. Choices are passed to the
 * maker as arrays of flags, in which a place is the number of the kind or situation less one.
 */
#include "core/identcheck/IdentAnswer.h"
#include "core/identcheck/IdentRecord.h"
#include "core/identcheck/IdentRound.h"
#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

using namespace skylark;
using namespace skylark::test;

namespace {

// The places stand for Vor, VorDme, Localizer, Ndb and Locator, in that order.
constexpr KindChoice kAll{true, true, true, true, true};

// The generator must be declared first, as the table takes it and the maker takes both. SetL runs
// in the constructor's body, so the table is set before a test makes its first round. Each test
// gets its own fixture and so starts the same sequence afresh, whatever ran before it.
class IdentRoundTest : public testing::Test {
protected:
    IdentRoundTest() { table.SetL(); }
    MtRandomSource random{20261217};
    LetterTable table{random};
    IdentRoundMaker maker{table, random};
};

// Compares only as far as the shorter string goes, so a missing or extra letter is not counted.
// Tests that rely on the result assert equal lengths first.
int LettersDifferent(const std::string& a, const std::string& b)
{
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

TEST_F(IdentRoundTest, FourSituationsInEqualSharesAndEachHearsWhatItShould)
{
    constexpr int rounds = 8000;
    std::map<IdentSituation, int> count;
    std::set<StationKind> kinds;
    for (int r = 0; r < rounds; ++r) {
        const IdentRound round = maker.Make(kAll);
        ++count[round.Situation];
        kinds.insert(round.Tuned.Kind);
        // Holds in all four situations: with nothing heard, the code is empty as well.
        EXPECT_EQ(round.HeardCode, table.MorseOf(round.Heard));
        switch (round.Situation) {
        case IdentSituation::Identified:
            EXPECT_EQ(round.Heard, round.Tuned.Identifier);
            break;
        case IdentSituation::WrongStation:
            // The three checks build on each other: not the same, of equal length, and then
            // exactly one letter apart. A wrong station is meant to be a near miss, not just any
            // other identifier.
            ASSERT_NE(round.Heard, round.Tuned.Identifier);
            ASSERT_EQ(round.Heard.size(), round.Tuned.Identifier.size());
            EXPECT_EQ(LettersDifferent(round.Heard, round.Tuned.Identifier), 1)
                << round.Heard << " for " << round.Tuned.Identifier;
            break;
        case IdentSituation::UnderTest:
            EXPECT_EQ(round.Heard, "TEST");
            EXPECT_EQ(round.HeardCode, "- . ... -");
            break;
        case IdentSituation::NoIdent:
            EXPECT_TRUE(round.Heard.empty());
            EXPECT_TRUE(round.HeardCode.empty());
            break;
        default:
            ADD_FAILURE() << "a trap among the plain situations";
        }
    }
    // Stops here if a situation never came up, since the loop below looks only at those that were
    // counted.
    ASSERT_EQ(count.size(), 4u);
    for (const auto& [situation, n] : count) {
        // A quarter each: 2000 +- 4.5 standard deviations (about 39 rounds).
        EXPECT_NEAR(n, rounds / 4, 175) << static_cast<int>(situation);
    }
    EXPECT_EQ(kinds.size(), 5u);
}

TEST_F(IdentRoundTest, StationsOfEachKindLookAsAChartShowsThem)
{
    struct Case {
        StationKind kind;
        std::size_t length;
        bool localizerPrefix;
        std::string_view text;
    };
    // The length counts the whole identifier. A localizer has 5 characters, two of them the "I-",
    // so three letters are left, as for a VOR.
    const Case cases[] = {{StationKind::Vor, 3, false, "VOR"},
                          {StationKind::VorDme, 3, false, "VOR-DME"},
                          {StationKind::Localizer, 5, true, "Localizer"},
                          {StationKind::Ndb, 3, false, "NDB"},
                          {StationKind::Locator, 2, false, "Compass locator"}};
    const auto& names = IdentRoundMaker::Names();
    for (const Case& c : cases) {
        EXPECT_EQ(IdentRoundMaker::KindText(c.kind), c.text);
        for (int i = 0; i < 300; ++i) {
            const IdentStation s = maker.Station(c.kind);
            EXPECT_EQ(s.Kind, c.kind);
            ASSERT_EQ(s.Identifier.size(), c.length) << s.Identifier;
            // Skips the "I-", whose hyphen would fail the test for capital letters.
            const std::size_t first = c.localizerPrefix ? 2 : 0;
            EXPECT_EQ(s.Identifier.substr(0, first), c.localizerPrefix ? "I-" : "");
            EXPECT_TRUE(std::all_of(s.Identifier.begin() + static_cast<long>(first), s.Identifier.end(), [](char ch) {
                return ch >= 'A' && ch <= 'Z';
            })) << s.Identifier;
            EXPECT_EQ(s.Code, table.MorseOf(s.Identifier));
            EXPECT_TRUE(IdentRoundMaker::IsChannel(c.kind, s.FrequencyKhz)) << s.FrequencyKhz;
            EXPECT_NE(std::find(names.begin(), names.end(), s.Name), names.end());
        }
    }
}

TEST_F(IdentRoundTest, LocalizerIsKeyedAsTheNavaidTrainerKeysIt)
{
    EXPECT_EQ(table.MorseOf("I-BOS"), ".. -... --- ...") << "the hyphen is not keyed";
}

TEST_F(IdentRoundTest, SimilarIdentifierDiffersInExactlyOneLetterInPlace)
{
    // ZZZ and I-AAA sit at the ends of the alphabet, where a shift of the letter has to wrap
    // round.
    const std::string cases[] = {"BOS", "I-BOS", "BO", "ZZZ", "I-AAA"};
    for (const std::string& id : cases) {
        std::set<std::size_t> placesChanged;
        std::set<char> letters;
        for (int i = 0; i < 2000; ++i) {
            const std::string other = maker.Similar(id);
            ASSERT_NE(other, id);
            ASSERT_EQ(other.size(), id.size());
            ASSERT_EQ(LettersDifferent(other, id), 1) << other;
            for (std::size_t p = 0; p < id.size(); ++p) {
                if (other[p] != id[p]) {
                    placesChanged.insert(p);
                    letters.insert(other[p]);
                    EXPECT_TRUE(other[p] >= 'A' && other[p] <= 'Z') << other;
                }
            }
        }
        // For I-BOS three places may change, 2 to 4, and the lowest of them must be 2. A change in
        // the prefix would show up as a lower place or one too many.
        const std::size_t first = id.rfind("I-", 0) == 0 ? 2 : 0;
        EXPECT_EQ(placesChanged.size(), id.size() - first) << id << ": every letter, never the I-";
        EXPECT_EQ(*placesChanged.begin(), first) << id;
        // Where all letters are alike, as in ZZZ, just 25 others can appear. BOS could show all
        // 26, since each of its letters may turn up in another place, so 25 is the bound that fits
        // all cases.
        EXPECT_GE(letters.size(), 25u) << id;
    }
}

TEST_F(IdentRoundTest, FrequencyBandsAndSpacing)
{
    struct Case {
        StationKind kind;
        int khz;
        bool channel;
    };
    // Below 112 MHz, VORs and localizers share the band by the tenths digit: even for a VOR
    // (108.00, 108.05), odd for a localizer (108.10, 108.15). From 112 MHz up to 117.95 the VORs
    // have each step of 50 kHz, which rules out 113.42. Beacons take 190 to 535 kHz, both ends
    // included.
    const Case cases[] = {{StationKind::Vor, 108000, true},        {StationKind::Vor, 108050, true},
                          {StationKind::Vor, 108100, false},       {StationKind::Vor, 111950, false},
                          {StationKind::Vor, 111850, true},        {StationKind::Vor, 112100, true},
                          {StationKind::VorDme, 117950, true},     {StationKind::VorDme, 118000, false},
                          {StationKind::Vor, 113420, false},       {StationKind::Vor, 107950, false},
                          {StationKind::Localizer, 108100, true},  {StationKind::Localizer, 108150, true},
                          {StationKind::Localizer, 108200, false}, {StationKind::Localizer, 111950, true},
                          {StationKind::Localizer, 112100, false}, {StationKind::Localizer, 109000, false},
                          {StationKind::Ndb, 190, true},           {StationKind::Ndb, 535, true},
                          {StationKind::Ndb, 189, false},          {StationKind::Locator, 536, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IdentRoundMaker::IsChannel(c.kind, c.khz), c.channel) << c.khz;
    }
    EXPECT_EQ(IdentRoundMaker::FrequencyText(StationKind::Localizer, 108100), "108.10 MHz");
    EXPECT_EQ(IdentRoundMaker::FrequencyText(StationKind::Vor, 113450), "113.45 MHz");
    EXPECT_EQ(IdentRoundMaker::FrequencyText(StationKind::Ndb, 344), "344 kHz");
    // Every channel of the narrow localizer band turns up, and nothing else.
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        seen.insert(maker.Frequency(StationKind::Localizer));
    }
    // The odd tenths from 108.1 to 111.9 are 20, and each has a second channel 50 kHz higher,
    // which makes 40. With 4000 draws a channel comes up about 100 times.
    EXPECT_EQ(seen.size(), 40u);
}

TEST_F(IdentRoundTest, ChosenKindsPitchesDmeSlotAndTheMomentTuned)
{
    constexpr KindChoice beacons{false, false, false, true, true};
    std::set<double> pitches;
    for (int i = 0; i < 500; ++i) {
        const IdentRound r = maker.Make(beacons);
        EXPECT_TRUE(r.Tuned.Kind == StationKind::Ndb || r.Tuned.Kind == StationKind::Locator);
        // Slot 0 stands for no DME; a VOR-DME gets 1 to 4, as checked below.
        EXPECT_EQ(r.DmeSlot, 0);
        pitches.insert(r.Pitch);
    }
    EXPECT_EQ(pitches, (std::set<double>{400.0, 1020.0})) << "NDBs and locators key on 400 or 1020 Hz";

    constexpr KindChoice vorDme{false, true, false, false, false};
    std::set<int> slots;
    std::array<int, 10> tenths{};
    for (int i = 0; i < 2000; ++i) {
        const IdentRound r = maker.Make(vorDme);
        EXPECT_EQ(r.Pitch, 1020.0);
        slots.insert(r.DmeSlot);
        // Asserted because the phase picks the array place below: 0.37 goes to place 3, and 1.0
        // would land outside the ten.
        ASSERT_GE(r.Phase, 0.0);
        ASSERT_LT(r.Phase, 1.0);
        ++tenths[static_cast<std::size_t>(r.Phase * 10)];
    }
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4}));
    // Tuned at any moment of the whole cycle: every tenth of it about as often as the others.
    for (const int n : tenths) {
        // 2000 rounds over ten places give 200 each. The margin of 60 is more than four standard
        // deviations, which are about 13.
        EXPECT_NEAR(n, 200, 60);
    }

    std::set<StationKind> kinds;
    for (int i = 0; i < 500; ++i) {
        kinds.insert(maker.Make(KindChoice{}).Tuned.Kind);
    }
    EXPECT_EQ(kinds.size(), 5u) << "no kind chosen: every kind";
}

// Pins the order of the draws, first the place and then the shift, which the tests on shares
// cannot see. The place is counted among the letters after an "I-", so place 1 of I-ABC is the A.
// The shift runs from 1 to 25 and wraps: 1 turns S into T, and 25 turns A into Z. No shift can
// give the letter itself, so the result differs without drawing again.
TEST(IdentRoundScripted, SimilarChangesTheDrawnPlaceToTheDrawnLetter)
{
    ScriptedRandom random;
    LetterTable table{random};
    table.SetL();
    IdentRoundMaker maker{table, random};
    random.PushDraw(3, 3);  // the third letter
    random.PushDraw(1, 25); // the next letter of the alphabet
    EXPECT_EQ(maker.Similar("BOS"), "BOT");
    random.PushDraw(1, 3);
    random.PushDraw(25, 25); // the one before, round the end
    EXPECT_EQ(maker.Similar("I-ABC"), "I-ZBC");
}

TEST_F(IdentRoundTest, EachKindDrawsTheChosenSituationsItCanHaveInEqualShares)
{
    constexpr SituationChoice all{true, true, true, true, true, true, true, true};
    constexpr ReceptionChoice clear{true, false, false, false, false};
    // Per kind, the situation it alone can have.
    const std::map<StationKind, IdentSituation> own{{StationKind::VorDme, IdentSituation::VorDown},
                                                    {StationKind::Localizer, IdentSituation::OppositeEnd},
                                                    {StationKind::Locator, IdentSituation::LocatorMixup},
                                                    {StationKind::Ndb, IdentSituation::CoChannel}};
    for (int k = 1; k <= StationKinds; ++k) {
        const auto kind = static_cast<StationKind>(k);
        KindChoice one{};
        one[static_cast<std::size_t>(k - 1)] = true;
        std::map<IdentSituation, int> seen;
        constexpr int rounds = 2500;
        for (int i = 0; i < rounds; ++i) {
            const IdentRound r = maker.Make(one, all, clear);
            ASSERT_EQ(r.Tuned.Kind, kind);
            ++seen[r.Situation];
        }
        // The count shows that no kind is given another kind's trap: five situations where the
        // kind has its own, four where it has none.
        const int expected = own.count(kind) ? 5 : 4;
        ASSERT_EQ(static_cast<int>(seen.size()), expected) << IdentRoundMaker::KindText(kind);
        for (const auto& [situation, n] : seen) {
            EXPECT_TRUE(IdentRoundMaker::Possible(kind, situation));
            // The margin is a fifth of the share: 500 give or take 100 with five situations, 625
            // give or take 125 with four.
            EXPECT_NEAR(n, rounds / expected, rounds / expected / 5) << IdentAnswer::SituationName(situation);
        }
    }
    // Only the traps chosen: only the kinds that can have one are tuned; none of them chosen: the
    // four plain situations.
    SituationChoice traps{};
    traps[static_cast<std::size_t>(IdentSituation::VorDown) - 1] = true;
    for (int i = 0; i < 200; ++i) {
        // All five kinds are on offer, but the choice of situations narrows them: a kind that
        // could not show the trap is not tuned.
        const IdentRound r = maker.Make(KindChoice{true, true, true, true, true}, traps, clear);
        EXPECT_EQ(r.Tuned.Kind, StationKind::VorDme);
        EXPECT_EQ(r.Situation, IdentSituation::VorDown);
        // A Vor cannot have the chosen trap. The kind wins and the situations give way, so one of
        // the plain ones, numbered 1 to 4, is drawn.
        const IdentRound plain = maker.Make(KindChoice{true, false, false, false, false}, traps, clear);
        EXPECT_LE(static_cast<int>(plain.Situation), IdentAnswers);
    }
}

TEST_F(IdentRoundTest, TheTrapsKeyWhatTheirNameSays)
{
    constexpr ReceptionChoice clear{true, false, false, false, false};
    // Makes a choice of a single situation. Together with all kinds on offer, it leaves the maker
    // to find the one kind that fits the trap.
    const auto only = [](IdentSituation s) {
        SituationChoice c{};
        c[static_cast<std::size_t>(s) - 1] = true;
        return c;
    };
    for (int i = 0; i < 100; ++i) {
        const IdentRound down =
            maker.Make(KindChoice{true, true, true, true, true}, only(IdentSituation::VorDown), clear);
        EXPECT_EQ(down.Heard, down.Tuned.Identifier) << "the DME keys the station's own identifier";
        // The DME must have a slot in the cycle here, as it alone keys the identifier.
        EXPECT_GE(down.DmeSlot, 1);

        const IdentRound opposite =
            maker.Make(KindChoice{true, true, true, true, true}, only(IdentSituation::OppositeEnd), clear);
        EXPECT_EQ(opposite.Heard.substr(0, 2), "I-");
        EXPECT_NE(opposite.Heard, opposite.Tuned.Identifier);
        // Taking 1 off before the remainder and adding it after keeps runways within 1 to 36.
        // Runway 27 gives 44 % 36 + 1 = 9, and 18 gives 36 where a bare remainder would give 0.
        EXPECT_EQ((opposite.Tuned.Runway + 18 - 1) % 36 + 1, opposite.OtherRunway) << "the runway's other end";

        const IdentRound mixup =
            maker.Make(KindChoice{true, true, true, true, true}, only(IdentSituation::LocatorMixup), clear);
        const std::string& localizer = mixup.Tuned.Localizer;
        // Asserted first, since the pairs below are cut from fixed places. From I-BOS the outer
        // locator is BO and the middle one OS.
        ASSERT_EQ(localizer.size(), 5u);
        const std::string outer = localizer.substr(2, 2);
        const std::string middle = localizer.substr(3, 2);
        // The two pairs are equal only if all three letters are the same. Such a localizer must
        // not come up here, or the locator heard could not be told from the one tuned.
        EXPECT_NE(outer, middle);
        EXPECT_EQ(mixup.Tuned.Identifier, mixup.Tuned.Role == LocatorRole::Outer ? outer : middle);
        EXPECT_EQ(mixup.Heard, mixup.Tuned.Role == LocatorRole::Outer ? middle : outer);

        const IdentRound far =
            maker.Make(KindChoice{true, true, true, true, true}, only(IdentSituation::CoChannel), clear);
        EXPECT_EQ(far.Tuned.Kind, StationKind::Ndb);
        EXPECT_NE(far.Heard, far.Tuned.Identifier);
        EXPECT_EQ(far.Heard.size(), 3u);
        EXPECT_LT(far.HeardLevel, 1.0) << "a distant beacon is weaker";
    }
}

TEST_F(IdentRoundTest, ReceiversAreDrawnFromTheChosenOnesTheKindCanHear)
{
    // The first four places are the plain situations; the traps are left out so that just the
    // receiver varies.
    constexpr SituationChoice plain{true, true, true, true, false, false, false, false};
    constexpr ReceptionChoice all{true, true, true, true, true};
    std::map<StationKind, std::set<Reception>> heard;
    for (int i = 0; i < 3000; ++i) {
        const IdentRound r = maker.Make(KindChoice{true, true, true, true, true}, plain, all);
        heard[r.Tuned.Kind].insert(r.Receiver);
        // A second station underneath belongs to this receiver alone. It must have another
        // identifier and a tone 40 to 90 Hz above or below the tuned one, so that the two can be
        // told apart by ear.
        if (r.Receiver == Reception::SecondStation) {
            ASSERT_EQ(r.Under.size(), 1u);
            const IdentUnder& under = r.Under.front();
            EXPECT_NE(under.Identifier, r.Tuned.Identifier);
            EXPECT_GE(std::abs(under.Pitch - r.Pitch), 40.0);
            EXPECT_LE(std::abs(under.Pitch - r.Pitch), 90.0);
            EXPECT_NE(under.Period, 0.0);
            EXPECT_LT(under.Level, 0.5) << "faintly underneath";
        } else {
            EXPECT_TRUE(r.Under.empty());
        }
    }
    for (const auto& [kind, receivers] : heard) {
        const bool beacon = kind == StationKind::Ndb || kind == StationKind::Locator;
        // Beacons can get all five receivers, the other kinds all but the static crashes. Asking
        // for the full number also proves that none of the allowed ones is left out.
        EXPECT_EQ(receivers.size(), beacon ? 5u : 4u) << IdentRoundMaker::KindText(kind);
        EXPECT_EQ(receivers.count(Reception::Crashes), beacon ? 1u : 0u) << "static crashes only on LF/MF";
    }
    // Only crashes chosen, and a VHF station tuned: a clear receiver.
    const IdentRound vhf = maker.Make(KindChoice{true, false, false, false, false}, plain,
                                      ReceptionChoice{false, false, false, true, false});
    // When the kind can hear none of the chosen receivers, the round is still made, with a clear
    // one.
    EXPECT_EQ(vhf.Receiver, Reception::Clear);
    // The default settings: clear and weak.
    EXPECT_EQ(IdentSettings{}.Receivers, (ReceptionChoice{true, true, false, false, false}));
}

TEST(IdentChart, DmeChannelsAndWhatAChartPrintsBesideAStation)
{
    // Each 100 kHz is one number, X on the tenth and Y 50 kHz above it. Counting starts at 17 for
    // 108.00, so 111.95 is 17 + 39 = 56Y. After 59 the numbers jump to 70 at 112.30, and 113.45 is
    // 70 + 11 = 81Y. Frequencies outside the VOR band have no channel, and the text is empty.
    const std::pair<int, std::string> channels[] = {{108000, "17X"}, {108050, "17Y"},  {108100, "18X"}, {111950, "56Y"},
                                                    {112000, "57X"}, {112250, "59Y"},  {112300, "70X"}, {112350, "70Y"},
                                                    {113450, "81Y"}, {117950, "126Y"}, {107950, ""},    {118000, ""}};
    for (const auto& [khz, channel] : channels) {
        EXPECT_EQ(IdentRoundMaker::DmeChannel(khz), channel) << khz;
    }
    IdentStation vorDme;
    vorDme.Kind = StationKind::VorDme;
    vorDme.FrequencyKhz = 112500;
    EXPECT_EQ(IdentRoundMaker::ChartDetail(vorDme), "DME channel 72X");
    IdentStation localizer;
    localizer.Kind = StationKind::Localizer;
    localizer.Identifier = "I-BOS";
    localizer.Runway = 9;
    // Both locators are derived from the localizer's letters, the first two for the outer and the
    // last two for the middle one, so no other field has to be set. The runway is padded to two
    // digits.
    EXPECT_EQ(IdentRoundMaker::ChartDetail(localizer), "Runway 09, outer locator BO, middle locator OS");
    IdentStation locator;
    locator.Kind = StationKind::Locator;
    locator.Identifier = "OS";
    // A locator cannot name its localizer from its own two letters, so this field, the role and
    // the runway have to be filled in for the text.
    locator.Localizer = "I-BOS";
    locator.Role = LocatorRole::Middle;
    locator.Runway = 27;
    EXPECT_EQ(IdentRoundMaker::ChartDetail(locator), "Middle locator of I-BOS, runway 27");
    IdentStation ndb;
    ndb.Kind = StationKind::Ndb;
    // An NDB has nothing more to print, and the result is an empty string.
    EXPECT_EQ(IdentRoundMaker::ChartDetail(ndb), "");
}

} // namespace
