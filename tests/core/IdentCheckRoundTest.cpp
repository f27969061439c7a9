#include "core/identcheck/IdentRound.h"
#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "fakes/Fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace skylark;
using namespace skylark::test;

namespace {

constexpr KindChoice kAll{true, true, true, true, true};

class IdentRoundTest : public testing::Test {
protected:
    IdentRoundTest() { table.SetL(); }
    MtRandomSource random{20261217};
    LetterTable table{random};
    IdentRoundMaker maker{table, random};
};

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
        EXPECT_EQ(round.HeardCode, table.MorseOf(round.Heard));
        switch (round.Situation) {
        case IdentSituation::Identified:
            EXPECT_EQ(round.Heard, round.Tuned.Identifier);
            break;
        case IdentSituation::WrongStation:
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
        }
    }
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
        const std::size_t first = id.rfind("I-", 0) == 0 ? 2 : 0;
        EXPECT_EQ(placesChanged.size(), id.size() - first) << id << ": every letter, never the I-";
        EXPECT_EQ(*placesChanged.begin(), first) << id;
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
    EXPECT_EQ(seen.size(), 40u);
}

TEST_F(IdentRoundTest, ChosenKindsPitchesDmeSlotAndLead)
{
    constexpr KindChoice beacons{false, false, false, true, true};
    std::set<double> pitches;
    for (int i = 0; i < 500; ++i) {
        const IdentRound r = maker.Make(beacons);
        EXPECT_TRUE(r.Tuned.Kind == StationKind::Ndb || r.Tuned.Kind == StationKind::Locator);
        EXPECT_EQ(r.DmeSlot, 0);
        pitches.insert(r.Pitch);
    }
    EXPECT_EQ(pitches, (std::set<double>{400.0, 1020.0})) << "NDBs and locators key on 400 or 1020 Hz";

    constexpr KindChoice vorDme{false, true, false, false, false};
    std::set<int> slots;
    std::set<double> leads;
    for (int i = 0; i < 500; ++i) {
        const IdentRound r = maker.Make(vorDme);
        EXPECT_EQ(r.Pitch, 1020.0);
        slots.insert(r.DmeSlot);
        leads.insert(r.Lead);
    }
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(*leads.begin(), 1.0);
    EXPECT_EQ(*leads.rbegin(), 4.0);

    std::set<StationKind> kinds;
    for (int i = 0; i < 500; ++i) {
        kinds.insert(maker.Make(KindChoice{}).Tuned.Kind);
    }
    EXPECT_EQ(kinds.size(), 5u) << "no kind chosen: every kind";
}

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

} // namespace
