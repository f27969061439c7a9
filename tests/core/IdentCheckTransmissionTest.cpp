/*
 * Checks when station idents are keyed, from what moment an answer to a round counts, and what the
 * rendered sound contains. A test describes a round with Round, has IdentTransmission::Timeline
 * turn it into a timeline, then asks that for tones, IdentAnswer for times or
 * IdentTransmission::Render for samples. Keying is compared with Morse positions worked out here
 * in dits, and sound is measured by level and by power at single frequencies. Times are seconds
 * from the moment of tuning, so a tone that began earlier has a negative start. Each test builds
 * its own rounds, so none depends on the order they run in.
 */
#include "core/identcheck/IdentAnswer.h"
#include "core/identcheck/IdentRecord.h"
#include "core/identcheck/IdentTransmission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace skylark;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 8000; // enough for 1350 Hz, and quick

// Situation and Receiver keep their defaults; a test that needs others must set them before it
// builds the timeline.
IdentRound Round(StationKind kind, std::string heard, std::string code, double pitch = 1020, int dmeSlot = 0,
                 double phase = 0)
{
    IdentRound round;
    round.Tuned.Kind = kind;
    // Copied before the move below, which leaves heard unspecified. Both names are therefore the
    // same here: the round is tuned to the station it hears.
    round.Tuned.Identifier = heard;
    round.Heard = std::move(heard);
    round.HeardCode = std::move(code);
    round.Pitch = pitch;
    round.DmeSlot = dmeSlot;
    round.Phase = phase;
    return round;
}

// Starts and lengths of one ident in dits from its first element.
std::vector<std::pair<int, int>> Elements(std::string_view code)
{
    // Each element advances by its length plus one dit of silence, and a space adds two more to
    // make the three-dit letter gap. "-. ." gives (0,3), (4,1) and (8,1).
    std::vector<std::pair<int, int>> out;
    int t = 0;
    for (const char c : code) {
        if (c == ' ') {
            t += 2;
            continue;
        }
        const int len = c == '.' ? 1 : 3;
        out.emplace_back(t, len);
        t += len + 1;
    }
    return out;
}

// The starts of the idents among tones from well before the round's start, at or after it: a tone
// more than a word gap after the one before it.
std::vector<double> IdentStarts(const std::vector<IdentTone>& tones, double dit)
{
    std::vector<double> starts;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        // Letters are 3 dits apart and idents at least 7, so 6 separates the two. The first tone
        // has nothing before it to compare with and counts if it starts at or after 0, so a
        // stretch must not open in the middle of an ident after that point.
        if (tones[i].Start >= 0 && (i == 0 || tones[i].Start - (tones[i - 1].Start + tones[i - 1].Length) > 6 * dit)) {
            starts.push_back(tones[i].Start);
        }
    }
    return starts;
}

TEST(IdentTimeline, EachKindKeysItsIdentAtItsPitchEverySlotFromWhereverItWasTuned)
{
    struct Case {
        StationKind kind;
        std::string heard;
        std::string code;
        double pitch;
        // The part of the cycle already gone at tuning, which for these stations is one slot of 10
        // s: 0.8 leaves 2 s to the next slot. Phase 0 is a slot starting right now, a lead of 0
        // and not of 10.
        double phase;
        double lead; // the first slot's start
    };
    const Case cases[] = {{StationKind::Vor, "BOS", "-... --- ...", 1020, 0.8, 2.0},
                          {StationKind::Localizer, "I-BOS", ".. -... --- ...", 1020, 0.0, 0.0},
                          {StationKind::Ndb, "KLQ", "-.- .-.. --.-", 400, 0.05, 9.5},
                          {StationKind::Ndb, "KLQ", "-.- .-.. --.-", 1020, 0.5, 5.0},
                          {StationKind::Locator, "BO", "-... ---", 400, 0.999, 0.01},
                          {StationKind::Vor, "TEST", "- . ... -", 1020, 0.3, 7.0}};
    const double wpm = 7;
    // The usual Morse measure of 50 dits to a word gives 60 / 50 = 1.2 s shared among the words
    // per minute, here about 0.171 s.
    const double dit = 1.2 / wpm;
    for (const Case& c : cases) {
        const IdentTimeline t = IdentTransmission::Timeline(Round(c.kind, c.heard, c.code, c.pitch, 0, c.phase), wpm);
        EXPECT_DOUBLE_EQ(t.Slot, 10.0) << c.heard;
        EXPECT_NEAR(t.Lead, c.lead, 1e-9) << c.heard;
        const auto whole = t.FirstWhole(true);
        ASSERT_TRUE(whole);
        EXPECT_NEAR(whole->first, c.lead, 1e-9);
        EXPECT_NEAR(whole->second - whole->first, IdentTransmission::CodeSeconds(c.code, dit), 1e-9);
        // Every ident of the next hour in its place: looked at from far on, in a stretch of 45 s.
        for (const double from : {0.0, 3600.0}) {
            const std::vector<IdentTone> tones = t.Tones(from, from + 50);
            const auto elements = Elements(c.code);
            // The first slot start at or after from: with a lead of 2 s, 0 gives 2 and 3600 gives
            // 3602. The small subtraction keeps a rounding error from pushing a start that falls
            // exactly on from into the next slot.
            const double firstSlot = c.lead + 10.0 * std::ceil((from - c.lead) / 10.0 - 1e-9);
            std::size_t i = 0;
            while (i < tones.size() && tones[i].Start < firstSlot - 1e-9) {
                ++i; // the end of an ident under way
            }
            // Four whole idents fit even in the tightest case: a lead of 9.5 s, three more slots
            // and the 37 dits of KLQ, 6.34 s, end at 45.84 s of the 50. The tones of a fifth,
            // perhaps cut short, are checked too if present.
            ASSERT_GE(tones.size() - i, 4 * elements.size()) << c.heard;
            for (std::size_t n = 0; i < tones.size(); ++i, ++n) {
                // The tone number wraps round the code's elements, and the whole turns count the
                // slots gone by, so one missing or extra tone shifts all later comparisons.
                const auto [start, length] = elements[n % elements.size()];
                const double slot = firstSlot + 10.0 * static_cast<double>(n / elements.size());
                EXPECT_NEAR(tones[i].Start, slot + start * dit, 1e-6) << c.heard << " tone " << n;
                EXPECT_NEAR(tones[i].Length, length * dit, 1e-9);
                EXPECT_EQ(tones[i].Pitch, c.pitch);
            }
        }
    }
}

TEST(IdentTimeline, TunedDuringAnIdentItsEndIsHeardAndTheNextIsTheFirstWhole)
{
    // 0.5 s into BOS (2.74 s long at 7 WPM).
    const IdentTimeline t =
        IdentTransmission::Timeline(Round(StationKind::Vor, "BOS", "-... --- ...", 1020, 0, 0.05), 7);
    const std::vector<IdentTone> tones = t.Tones(0, 3);
    ASSERT_FALSE(tones.empty());
    // Phase 0.05 puts the ident's start at -0.5 s. Its opening dah lasts 3 dits, 0.514 s, so it
    // still sounds for some 14 ms after tuning and must be returned with its true start, not one
    // cut to 0.
    EXPECT_LT(tones.front().Start, 0.0);
    EXPECT_GT(tones.front().Start + tones.front().Length, 0.0) << "a tone sounding as the receiver is tuned";
    EXPECT_NEAR(t.FirstWhole(true)->first, 9.5, 1e-9);
}

TEST(IdentTimeline, TestIsKeyedLikeAnIdentifier)
{
    const IdentTimeline t = IdentTransmission::Timeline(Round(StationKind::Vor, "TEST", "- . ... -"), 12);
    const double dit = 0.1;
    // T: dah; gap; E: dit; gap; S: three dits; gap; T: dah.
    const std::pair<int, int> expected[] = {{0, 3}, {6, 1}, {10, 1}, {12, 1}, {14, 1}, {18, 3}};
    const std::vector<IdentTone> tones = t.Tones(0, 5);
    // The ident is 21 dits, 2.1 s at this speed, and the next starts at 10 s, so 5 s hold exactly
    // one.
    ASSERT_EQ(tones.size(), std::size(expected));
    for (std::size_t i = 0; i < tones.size(); ++i) {
        EXPECT_NEAR(tones[i].Start, expected[i].first * dit, 1e-9) << i;
        EXPECT_NEAR(tones[i].Length, expected[i].second * dit, 1e-9) << i;
    }
}

TEST(IdentTimeline, PairedDmeKeysAt1350HzInOneSlotOfFourAndMayBeHeardFirst)
{
    for (int dme = 1; dme <= 4; ++dme) {
        for (const double phase : {0.0, 0.3, 0.77}) {
            const IdentRound round = Round(StationKind::VorDme, "BOS", "-... --- ...", 1020, dme, phase);
            const IdentTimeline t = IdentTransmission::Timeline(round, 7);
            EXPECT_DOUBLE_EQ(t.Cycle(), 40.0);
            // Starting a whole cycle early gives IdentStarts the tones before 0 that it needs to
            // tell a new ident from the rest of one under way.
            const std::vector<IdentTone> tones = t.Tones(-40, 200);
            const std::vector<double> starts = IdentStarts(tones, 1.2 / 7);
            ASSERT_GE(starts.size(), 19u);
            int dmes = 0;
            for (std::size_t k = 1; k < starts.size(); ++k) {
                EXPECT_NEAR(starts[k] - starts[k - 1], 10.0, 1e-9);
            }
            for (const IdentTone& tone : tones) {
                // Turns a tone's start into the number of its slot, counted from the keyer's own
                // origin. floor also puts negative times in the right slot, and the small addition
                // keeps the first tone of a slot from falling into the one before through
                // rounding.
                const auto j = static_cast<long long>(std::floor((tone.Start + t.Keyers[0].Offset) / 10.0 + 1e-9));
                // PlaceOf counts the slots of a cycle from 0, DmeSlot from 1.
                const bool inDme = static_cast<int>(t.Keyers[0].PlaceOf(j)) + 1 == dme;
                EXPECT_EQ(tone.Pitch, inDme ? 1350.0 : 1020.0) << "DME slot " << dme << " at " << tone.Start;
                // At 7 WPM a dit lasts 0.17 s and a dah 0.51 s, so the limit of 0.3 s counts dahs
                // alone, of which BOS has four.
                dmes += inDme && tone.Length > 0.3 ? 1 : 0;
            }
            EXPECT_GE(dmes, 4) << "one DME ident in each 40 s";
            // "Use it" needs the VOR's own ident; the DME's may come first.
            EXPECT_LE(t.FirstWhole(true)->first, t.FirstWhole(false)->first);
        }
    }
    // Tuned just before the DME's slot: its ident is the first heard.
    const IdentTimeline first =
        IdentTransmission::Timeline(Round(StationKind::VorDme, "BOS", "-... --- ...", 1020, 2, 0.2), 7);
    // With a paired DME the phase is a part of the 40 s cycle: 0.2 is 8 s in, so the second slot,
    // the DME's, starts 2 s later and the VOR's next ident 10 s after that.
    EXPECT_NEAR(first.FirstWhole(true)->first, 2.0, 1e-9);
    EXPECT_NEAR(first.FirstWhole(false)->first, 12.0, 1e-9);
}

TEST(IdentTimeline, VorDownKeysOnlyTheDmeOnceIn40Seconds)
{
    IdentRound round = Round(StationKind::VorDme, "BOS", "-... --- ...", 1020, 3, 0.6);
    round.Situation = IdentSituation::VorDown;
    const IdentTimeline t = IdentTransmission::Timeline(round, 7);
    const std::vector<IdentTone> tones = t.Tones(-40, 160);
    const std::vector<double> starts = IdentStarts(tones, 1.2 / 7);
    // Phase 0.6 is 24 s into the cycle and the third slot began at 20 s, so the DME's ident
    // started at -4 s and starts again at 36, 76, 116 and 156 s. The three silent VOR slots still
    // take their time.
    ASSERT_EQ(starts.size(), 4u) << starts.front();
    for (std::size_t k = 1; k < starts.size(); ++k) {
        EXPECT_NEAR(starts[k] - starts[k - 1], 40.0, 1e-9);
    }
    for (const IdentTone& tone : tones) {
        EXPECT_EQ(tone.Pitch, 1350.0);
    }
    EXPECT_FALSE(t.FirstWhole(false)) << "no VOR ident";
    EXPECT_TRUE(t.FirstWhole(true));
}

TEST(IdentTimeline, NoIdentIsTheCarrierAlone)
{
    const IdentTimeline t = IdentTransmission::Timeline(Round(StationKind::Vor, "", ""), 7);
    EXPECT_TRUE(t.Tones(0, 100).empty());
    // An empty code gives an empty result even when a DME's ident would do, so callers must test
    // it before reading a time.
    EXPECT_FALSE(t.FirstWhole(true));
}

// The longest localizer code here is 51 dits, 58 with the word gap after it. At 5 WPM that would
// need 13.92 s, so a localizer is keyed faster to keep its 10 s slot, while other kinds keep the
// chosen speed and get a longer slot when they need one.
TEST(IdentTimeline, ALocalizerKeepsSixIdentsAMinuteAtEverySpeedTheSettingAllows)
{
    const std::pair<StationKind, std::string> longest[] = {{StationKind::Vor, "-.-- --.- .---"},
                                                           {StationKind::Localizer, ".. -.-- --.- .---"},
                                                           {StationKind::Locator, "-.-- --.-"},
                                                           {StationKind::Ndb, "- . ... -"}};
    for (const auto& [kind, code] : longest) {
        for (int wpm = IdentSettings::WpmRange.lowest; wpm <= IdentSettings::WpmRange.highest; ++wpm) {
            const IdentTimeline t = IdentTransmission::Timeline(Round(kind, "X", code), wpm);
            const double dit = t.Keyers[0].Dit;
            EXPECT_GE(t.Slot, 10.0);
            const std::vector<IdentTone> tones = t.Tones(0, 60);
            // Ends just short of the next slot, so the last tone is the end of the first ident.
            const std::vector<IdentTone> first = t.Tones(0, t.Slot - 0.01);
            const double end = first.back().Start + first.back().Length;
            EXPECT_LE(end + 7 * dit, t.Slot + 1e-9) << code << " at " << wpm << " WPM: a word gap before the next";
            if (kind == StationKind::Localizer) {
                // Starts at 0, 10 and so on to 50 s; one at exactly 60 s lies outside the stretch.
                EXPECT_EQ(IdentStarts(tones, dit).size(), 6u) << wpm << " WPM";
                EXPECT_DOUBLE_EQ(t.Slot, 10.0);
                EXPECT_DOUBLE_EQ(dit, 1.2 / std::max(wpm, IdentTransmission::LocalizerLeastWpm));
            } else if (kind != StationKind::Ndb) { // the NDB case keys TEST, shorter than its longest
                EXPECT_LE(t.Slot, std::max(10.0, end + 7 * dit) + 1e-9) << "stretched no more than needed";
                EXPECT_DOUBLE_EQ(dit, 1.2 / wpm);
            }
        }
    }
    // Two letters of 13 dits, a letter gap of 3 and a word gap of 7 make 36 dits, 8.64 s at 5 WPM,
    // so the slot stays at its least length.
    EXPECT_DOUBLE_EQ(IdentTransmission::Slot(StationKind::Locator, 5), 10.0);
}

// Each answer counts from the end of the first ident that could prove it. Where the proof is
// silence, or the ident needed is never keyed, it counts from the end of one whole cycle.
TEST(IdentAnswerTiming, AnAnswerCountsOnceTheRoundCouldTellIt)
{
    // VOR-DME BOS, its DME in the second slot, tuned 8 s before the first slot: the DME keys at 2 s,
    // the VOR at 12 s; BOS lasts 2.74 s at 7 WPM.
    const double bos = IdentTransmission::CodeSeconds("-... --- ...", 1.2 / 7);
    IdentRound vorDme = Round(StationKind::VorDme, "BOS", "-... --- ...", 1020, 2, 0.2);
    const IdentTimeline vd = IdentTransmission::Timeline(vorDme, 7);
    // The first ident heard, whoever keys it, is enough to tell a wrong station or a test.
    EXPECT_NEAR(IdentAnswer::CountsFrom(vd, IdentSituation::WrongStation), 2.0 + bos, 1e-9) << "the DME's ident";
    EXPECT_NEAR(IdentAnswer::CountsFrom(vd, IdentSituation::UnderTest), 2.0 + bos, 1e-9);
    EXPECT_NEAR(IdentAnswer::CountsFrom(vd, IdentSituation::Identified), 12.0 + bos, 1e-9) << "the VOR's own";
    EXPECT_DOUBLE_EQ(IdentAnswer::CountsFrom(vd, IdentSituation::NoIdent), 40.0) << "a DME may be the only ident";
    vorDme.Situation = IdentSituation::Identified;
    // An answer at 20 s is timed from the end of the VOR's ident that began at 12 s. One given at
    // 3 s comes before that moment and gives 0, not a negative time.
    EXPECT_NEAR(IdentAnswer::DecisionSeconds(vorDme, vd, 20.0), 20.0 - 12.0 - bos, 1e-9);
    EXPECT_DOUBLE_EQ(IdentAnswer::DecisionSeconds(vorDme, vd, 3.0), 0.0);

    IdentRound down = vorDme;
    down.Situation = IdentSituation::VorDown;
    const IdentTimeline dd = IdentTransmission::Timeline(down, 7);
    EXPECT_DOUBLE_EQ(IdentAnswer::CountsFrom(dd, IdentSituation::Identified), 40.0) << "no VOR ident at all";
    EXPECT_NEAR(IdentAnswer::DecisionSeconds(down, dd, 45.0), 5.0, 1e-9) << "from the whole cycle";

    // A plain VOR tuned 2 s before its slot; without an ident, the whole slot.
    const IdentTimeline vor =
        IdentTransmission::Timeline(Round(StationKind::Vor, "BOS", "-... --- ...", 1020, 0, 0.8), 7);
    EXPECT_NEAR(IdentAnswer::CountsFrom(vor, IdentSituation::Identified), 2.0 + bos, 1e-9);
    // Without a DME the cycle is a single slot, hence 10 s and not 40.
    EXPECT_DOUBLE_EQ(IdentAnswer::CountsFrom(vor, IdentSituation::NoIdent), 10.0);
    const IdentTimeline none = IdentTransmission::Timeline(Round(StationKind::Vor, "", "", 1020, 0, 0.8), 7);
    // The cast needs the possible answers to be numbered from 1 without a gap; 0 is left out.
    for (int a = 1; a <= IdentAnswers; ++a) {
        EXPECT_DOUBLE_EQ(IdentAnswer::CountsFrom(none, static_cast<IdentSituation>(a)), 10.0)
            << "nothing keyed: any answer once the whole slot has gone by";
    }
}

// Power of one frequency over a window of samples (Goertzel), per sample, relative to full scale.
double PowerAt(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n, double hz)
{
    const double w = 2 * kPi * hz / kRate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        const double s0 = s[i] / 32768.0 + coeff * s1 - s2;
        // The older state must be saved before the newer one is replaced.
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (static_cast<double>(n) * n);
}

// Has the same needs as PowerAt: a window that is not empty and lies inside s.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n)
{
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    }
    return std::sqrt(sum / static_cast<double>(n));
}

// A fixed seed makes the noise the same on every run, so the limits on measured levels can't pass
// once and fail the next time.
IdentSound Sound(double noise, std::uint32_t seed = 1)
{
    IdentSound sound;
    sound.Rate = kRate;
    sound.Noise = noise;
    sound.Seed = seed;
    return sound;
}

// Both ends are rounded to sample positions on their own, so stretches that share a border in
// seconds share it in samples too. The sample at to is not included.
std::vector<std::int16_t> Seconds(const IdentTimeline& t, const IdentSound& sound, double from, double to)
{
    return IdentTransmission::Render(t, sound, std::llround(from * sound.Rate), std::llround(to * sound.Rate));
}

TEST(IdentRender, TonesAtTheirPitchAndTimesOverNoiseThatNeverStops)
{
    const IdentRound round = Round(StationKind::VorDme, "TEST", "- . ... -", 1020, 2, 0.975);
    const IdentTimeline t = IdentTransmission::Timeline(round, 7);
    const std::vector<std::int16_t> s = Seconds(t, Sound(0.3), 0, 21.0);
    ASSERT_EQ(s.size(), 21u * kRate);
    const std::vector<IdentTone> tones = t.Tones(0, 21);
    const std::size_t window = kRate / 20; // 50 ms
    for (std::size_t from = 0; from + window <= s.size(); from += window) {
        const double mid = (from + window / 2.0) / kRate;
        const IdentTone* on = nullptr;
        bool near = false;
        for (const IdentTone& tone : tones) {
            // A window reaches 25 ms to each side of its middle, so the 30 ms margin keeps it
            // wholly inside the tone and 5 ms clear of the edges. Even a dit of 171 ms leaves room
            // for windows that pass.
            if (mid > tone.Start + 0.03 && mid < tone.Start + tone.Length - 0.03) {
                on = &tone;
            }
            // Wider than half a window, so windows at the edge of a tone, neither on it nor clear
            // of it, are checked for noise only.
            near = near || (mid > tone.Start - 0.06 && mid < tone.Start + tone.Length + 0.06);
        }
        EXPECT_GT(Rms(s, from, window), 0.02) << "noise at " << mid << " s";
        const double at1020 = PowerAt(s, from, window, 1020);
        const double at1350 = PowerAt(s, from, window, 1350);
        if (on != nullptr) {
            const double own = on->Pitch == 1020 ? at1020 : at1350;
            const double other = on->Pitch == 1020 ? at1350 : at1020;
            // Equals an amplitude of about 0.45 of full scale.
            EXPECT_GT(own, 0.05) << on->Pitch << " Hz at " << mid << " s";
            EXPECT_LT(other, own / 100) << mid;
        } else if (!near) {
            EXPECT_LT(std::max(at1020, at1350), 0.002) << "no tone between the elements, at " << mid << " s";
        }
    }
    // Tuned a second before the cycle's first slot: the VOR's slot first, then the DME's.
    EXPECT_EQ(tones.front().Pitch, 1020);
    // The stretch stops at 21 s, just as the third slot starts, so the last tone belongs to the
    // slot that began at 11 s.
    EXPECT_EQ(tones.back().Pitch, 1350);
}

// Playback may ask for sound piece by piece, so a sample must depend on its place in the round and
// not on where a call began. Noise and the phase of a tone would both show a seam if they started
// afresh with each piece.
TEST(IdentRender, AnyStretchHasTheSamplesTheWholeRoundHasThere)
{
    const IdentRound round = Round(StationKind::Localizer, "I-JQY", ".. .--- --.- -.--", 1020, 0, 0.35);
    const IdentTimeline t = IdentTransmission::Timeline(round, 7);
    for (const double noise : {0.0, 0.2}) {
        const IdentSound sound = Sound(noise, 99);
        const long long total = 30LL * kRate;
        const std::vector<std::int16_t> whole = IdentTransmission::Render(t, sound, 0, total);
        // Pieces cut anywhere, inside tones too, and of any length.
        std::vector<std::int16_t> pieces;
        // at moves on by the old step before the next is worked out: pieces of 1234, 4202, 13106
        // and 5818 samples and so on. The 500 added keeps a step from ever being 0, which would
        // loop for ever.
        for (long long at = 0, step = 1234; at < total; at += step, step = step * 3 % 17000 + 500) {
            const std::vector<std::int16_t> piece = IdentTransmission::Render(t, sound, at, std::min(at + step, total));
            pieces.insert(pieces.end(), piece.begin(), piece.end());
        }
        ASSERT_EQ(pieces.size(), whole.size());
        int largest = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            largest = std::max(largest, std::abs(pieces[i] - whole[i]));
        }
        // One count out of 32768 is left for rounding.
        EXPECT_LE(largest, 1) << "noise " << noise << ": no seam anywhere";
    }
    // Without noise, nothing sounds before the first tone; an hour on, the same piece as ever.
    const std::vector<std::int16_t> quiet = Seconds(t, Sound(0), 0, 4);
    const double first = t.Tones(0, 10).front().Start;
    // Stops one sample short of the tone to allow for rounding. The first start must be after 0: a
    // tone already sounding at tuning would put the end of this range before its beginning, so a
    // new code, phase or speed needs care here.
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.begin() + static_cast<long>(first * kRate) - 1,
                            [](std::int16_t v) { return v == 0; }));
    EXPECT_EQ(Seconds(t, Sound(0.2), 3600, 3602), Seconds(t, Sound(0.2), 3600, 3602));
}

// RMS of each 50 ms window of a stretch.
std::vector<double> Levels(const std::vector<std::int16_t>& s)
{
    std::vector<double> levels;
    for (std::size_t from = 0; from + kRate / 20 <= s.size(); from += kRate / 20) {
        levels.push_back(Rms(s, from, kRate / 20));
    }
    return levels;
}

TEST(IdentRender, EachReceiverConditionSoundsAsItsNameSays)
{
    // Phase 0.9 starts the ident at 1 s. KLQ takes 37 dits, 6.34 s at 7 WPM, which leaves the
    // silence that the noise is measured in.
    const IdentRound base = Round(StationKind::Ndb, "KLQ", "-.- .-.. --.-", 1020, 0, 0.9);
    const auto timeline = [&](Reception receiver) {
        IdentRound r = base;
        r.Receiver = receiver;
        return IdentTransmission::Timeline(r, 7);
    };
    const IdentTimeline clear = timeline(Reception::Clear);
    const double gap = 7.4; // no ident from 7.35 to 11 s
    const double clearNoise = Rms(Seconds(clear, Sound(0.2), gap, gap + 3.5), 0, static_cast<std::size_t>(3.5 * kRate));

    // Weak: the same ident under more noise.
    const IdentTimeline weak = timeline(Reception::Weak);
    const double weakNoise = Rms(Seconds(weak, Sound(0.2), gap, gap + 3.5), 0, static_cast<std::size_t>(3.5 * kRate));
    // Both stretches hold noise alone, so their ratio is that of the noise levels: WeakNoiseLeast
    // takes the place of the 0.2 asked for.
    EXPECT_NEAR(weakNoise / clearNoise, IdentTransmission::WeakNoiseLeast / 0.2, 0.2);
    // The condition changes neither the keying nor the level of the tones; only the noise covers
    // them.
    EXPECT_EQ(weak.Tones(0, 30), clear.Tones(0, 30));

    // Fading: the tone's level swings between 15 % and all of it over seconds, the noise stays.
    const IdentTimeline fading = timeline(Reception::Fading);
    std::vector<double> toneLevels;
    for (double at = 0; at < 20; at += 0.25) {
        toneLevels.push_back(fading.WantedLevel(at));
    }
    EXPECT_LT(*std::min_element(toneLevels.begin(), toneLevels.end()), 0.2);
    EXPECT_GT(*std::max_element(toneLevels.begin(), toneLevels.end()), 0.95);
    for (std::size_t i = 1; i < toneLevels.size(); ++i) {
        // Samples are a quarter of a second apart, so a jump of 0.15 or more between two of them
        // would be heard as a step.
        EXPECT_LT(std::abs(toneLevels[i] - toneLevels[i - 1]), 0.15) << "slowly, not in steps";
    }
    EXPECT_DOUBLE_EQ(clear.WantedLevel(3.3), 1.0);

    // Static crashes: short bursts far above the noise, with the noise between them (heard on a
    // carrier without an ident).
    IdentRound carrier = base;
    // Both are emptied so that no tone can be counted as a crash below.
    carrier.Heard.clear();
    carrier.HeardCode.clear();
    carrier.Receiver = Reception::Crashes;
    const IdentTimeline crashes = IdentTransmission::Timeline(carrier, 7);
    const std::vector<double> crashLevels = Levels(Seconds(crashes, Sound(0.2), 0, 10));
    const int loud = static_cast<int>(
        std::count_if(crashLevels.begin(), crashLevels.end(), [&](double v) { return v > 3 * clearNoise; }));
    EXPECT_GE(loud, 4) << "crashes in 10 s";
    // At most 50 of the 200 windows.
    EXPECT_LE(loud, static_cast<int>(crashLevels.size()) / 4) << "short ones";
    const std::vector<double> quietCrashes = Levels(Seconds(crashes, Sound(0), 0, 10));
    EXPECT_GT(*std::max_element(quietCrashes.begin(), quietCrashes.end()), 0.05) << "crashes with the noise off too";

    // A second station underneath: its own identifier at its own pitch, period and level.
    IdentRound under = base;
    under.Receiver = Reception::SecondStation;
    // After the code come the pitch, the level and the period in seconds.
    under.Under.push_back({"MUX", "-- ..- -..-", 1080, 0.18, 12, 0.5});
    const IdentTimeline two = IdentTransmission::Timeline(under, 7);
    std::vector<IdentTone> others;
    for (const IdentTone& tone : two.Tones(-20, 60)) {
        // The idents of KLQ would fill the gaps between those of MUX and hide their starts, so the
        // second station's tones are taken out by pitch first.
        if (tone.Pitch == 1080) {
            others.push_back(tone);
            EXPECT_FALSE(tone.Wanted);
            EXPECT_DOUBLE_EQ(tone.Level, 0.18);
        }
    }
    const std::vector<double> starts = IdentStarts(others, 1.2 / 7);
    ASSERT_GE(starts.size(), 4u);
    for (std::size_t k = 1; k < starts.size(); ++k) {
        EXPECT_NEAR(starts[k] - starts[k - 1], 12.0, 1e-9);
    }
    const std::vector<std::int16_t> s = Seconds(two, Sound(0), starts[1] + 0.05, starts[1] + 0.3);
    // The window lies inside the opening dah of MUX. 50 ms hold 54 whole cycles of 1080 Hz and 51
    // of 1020 Hz, so neither pitch leaks into the measure of the other although they are close.
    EXPECT_GT(PowerAt(s, 0, kRate / 20, 1080), 10 * PowerAt(s, 0, kRate / 20, 1020));
}

} // namespace
