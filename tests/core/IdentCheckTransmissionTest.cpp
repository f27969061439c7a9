#include "core/identcheck/IdentTransmission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace skylark;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 8000; // enough for 1350 Hz, and quick

IdentRound Round(StationKind kind, std::string heard, std::string code, double pitch = 1020, int dmeSlot = 0,
                 double lead = 2.0)
{
    IdentRound round;
    round.Tuned.Kind = kind;
    round.Tuned.Identifier = heard;
    round.Heard = std::move(heard);
    round.HeardCode = std::move(code);
    round.Pitch = pitch;
    round.DmeSlot = dmeSlot;
    round.Lead = lead;
    return round;
}

// Starts and lengths of one ident in dits from its first element.
std::vector<std::pair<int, int>> Elements(std::string_view code)
{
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

TEST(IdentTimeline, EachKindKeysItsIdentAtItsPitchAtTheStartOfEverySlot)
{
    struct Case {
        StationKind kind;
        std::string heard;
        std::string code;
        double pitch;
    };
    const Case cases[] = {
        {StationKind::Vor, "BOS", "-... --- ...", 1020}, {StationKind::Localizer, "I-BOS", ".. -... --- ...", 1020},
        {StationKind::Ndb, "KLQ", "-.- .-.. --.-", 400}, {StationKind::Ndb, "KLQ", "-.- .-.. --.-", 1020},
        {StationKind::Locator, "BO", "-... ---", 400},   {StationKind::Vor, "TEST", "- . ... -", 1020}};
    const double wpm = 7;
    const double dit = 1.2 / wpm;
    for (const Case& c : cases) {
        const IdentRound round = Round(c.kind, c.heard, c.code, c.pitch);
        const IdentTimeline t = IdentTransmission::Timeline(round, wpm, 45);
        EXPECT_DOUBLE_EQ(t.Slot, 10.0) << c.heard;
        ASSERT_TRUE(t.FirstIdent);
        EXPECT_DOUBLE_EQ(*t.FirstIdent, 2.0);
        const auto elements = Elements(c.code);
        // Slots start at 2, 12, 22, 32, 42; the last is cut at 45 s.
        ASSERT_GE(t.Tones.size(), 4 * elements.size()) << c.heard;
        for (std::size_t i = 0; i < t.Tones.size(); ++i) {
            const std::size_t slot = i / elements.size();
            const auto [start, length] = elements[i % elements.size()];
            const IdentTone& tone = t.Tones[i];
            EXPECT_NEAR(tone.Start, 2.0 + 10.0 * slot + start * dit, 1e-9) << c.heard << " tone " << i;
            EXPECT_NEAR(tone.Length, std::min(length * dit, 45 - tone.Start), 1e-9) << c.heard << " tone " << i;
            EXPECT_EQ(tone.Pitch, c.pitch);
            EXPECT_LT(tone.Start, 45);
        }
    }
}

TEST(IdentTimeline, TestIsKeyedLikeAnIdentifier)
{
    const IdentTimeline t = IdentTransmission::Timeline(Round(StationKind::Vor, "TEST", "- . ... -"), 12, 5);
    const double dit = 0.1;
    // T: dah; gap; E: dit; gap; S: three dits; gap; T: dah.
    const std::pair<int, int> expected[] = {{0, 3}, {6, 1}, {10, 1}, {12, 1}, {14, 1}, {18, 3}};
    ASSERT_EQ(t.Tones.size(), std::size(expected));
    for (std::size_t i = 0; i < t.Tones.size(); ++i) {
        EXPECT_NEAR(t.Tones[i].Start, 2.0 + expected[i].first * dit, 1e-9) << i;
        EXPECT_NEAR(t.Tones[i].Length, expected[i].second * dit, 1e-9) << i;
    }
}

TEST(IdentTimeline, PairedDmeKeysAt1350HzInOneSlotOfFour)
{
    for (int dme = 1; dme <= 4; ++dme) {
        const IdentRound round = Round(StationKind::VorDme, "BOS", "-... --- ...", 1020, dme, 1.5);
        const IdentTimeline t = IdentTransmission::Timeline(round, 7, 1.5 + 80);
        ASSERT_EQ(t.Tones.size(), 8u * 10u);
        for (std::size_t i = 0; i < t.Tones.size(); ++i) {
            const int slot = static_cast<int>(i / 10); // ten elements in BOS
            EXPECT_NEAR(t.Tones[i].Start - t.SlotStart(slot), t.Tones[i % 10].Start - t.SlotStart(0), 1e-9);
            EXPECT_EQ(t.Tones[i].Pitch, slot % 4 + 1 == dme ? 1350.0 : 1020.0)
                << "DME slot " << dme << ", slot " << slot;
        }
        EXPECT_DOUBLE_EQ(*t.FirstIdent, 1.5) << "the first ident may be the DME's";
    }
}

TEST(IdentTimeline, NoIdentIsTheCarrierAlone)
{
    const IdentTimeline t = IdentTransmission::Timeline(Round(StationKind::Vor, "", ""), 7, 40);
    EXPECT_TRUE(t.Tones.empty());
    EXPECT_FALSE(t.FirstIdent);
    EXPECT_EQ(t.Length, 40);
}

TEST(IdentTimeline, SlotsStretchOnlyWhenTheLongestIdentWouldNotEndAWordGapBeforeTheNext)
{
    const std::pair<StationKind, std::string> longest[] = {{StationKind::Vor, "-.-- --.- .---"},
                                                           {StationKind::Localizer, ".. -.-- --.- .---"},
                                                           {StationKind::Locator, "-.-- --.-"},
                                                           {StationKind::Ndb, "- . ... -"}};
    for (const auto& [kind, code] : longest) {
        for (int wpm = 5; wpm <= 20; ++wpm) {
            const IdentTimeline t = IdentTransmission::Timeline(Round(kind, "X", code), wpm, 100);
            const double dit = 1.2 / wpm;
            EXPECT_GE(t.Slot, 10.0);
            double longestEnd = 0;
            for (const IdentTone& tone : t.Tones) {
                const int k = static_cast<int>(std::floor((tone.Start - t.Lead) / t.Slot + 1e-9));
                const double end = tone.Start - t.SlotStart(k) + tone.Length;
                longestEnd = std::max(longestEnd, end);
                EXPECT_LE(end + 7 * dit, t.Slot + 1e-9) << code << " at " << wpm << " WPM";
            }
            if (kind != StationKind::Ndb) { // the NDB case keys TEST, shorter than its longest identifier
                EXPECT_LE(t.Slot, std::max(10.0, longestEnd + 7 * dit) + 1e-9) << "stretched no more than needed";
            }
        }
    }
    EXPECT_DOUBLE_EQ(IdentTransmission::Slot(StationKind::Localizer, 7), 10.0);
    EXPECT_GT(IdentTransmission::Slot(StationKind::Localizer, 5), 10.0);
    EXPECT_DOUBLE_EQ(IdentTransmission::Slot(StationKind::Locator, 5), 10.0);
}

// Power of one frequency over a window of samples (Goertzel), per sample, relative to full scale.
double PowerAt(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n, double hz)
{
    const double w = 2 * kPi * hz / kRate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        const double s0 = s[i] / 32768.0 + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (static_cast<double>(n) * n);
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t n)
{
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    }
    return std::sqrt(sum / static_cast<double>(n));
}

TEST(IdentRender, TonesAtTheirPitchAndTimesOverNoiseThatNeverStops)
{
    const IdentRound round = Round(StationKind::VorDme, "TEST", "- . ... -", 1020, 2, 1.0);
    const IdentTimeline t = IdentTransmission::Timeline(round, 7, 21.0);
    IdentSound sound;
    sound.Rate = kRate;
    sound.Noise = 0.3;
    const Track track = IdentTransmission::Render(t, sound, 0, 21.0);
    const auto& s = track.Samples();
    ASSERT_EQ(s.size(), 21u * kRate);
    const std::size_t window = kRate / 20; // 50 ms
    for (std::size_t from = 0; from + window <= s.size(); from += window) {
        const double mid = (from + window / 2.0) / kRate;
        const IdentTone* on = nullptr;
        bool near = false;
        for (const IdentTone& tone : t.Tones) {
            if (mid > tone.Start + 0.03 && mid < tone.Start + tone.Length - 0.03) {
                on = &tone;
            }
            near = near || (mid > tone.Start - 0.06 && mid < tone.Start + tone.Length + 0.06);
        }
        EXPECT_GT(Rms(s, from, window), 0.02) << "noise at " << mid << " s";
        const double at1020 = PowerAt(s, from, window, 1020);
        const double at1350 = PowerAt(s, from, window, 1350);
        if (on != nullptr) {
            const double own = on->Pitch == 1020 ? at1020 : at1350;
            const double other = on->Pitch == 1020 ? at1350 : at1020;
            EXPECT_GT(own, 0.05) << on->Pitch << " Hz at " << mid << " s";
            EXPECT_LT(other, own / 100) << mid;
        } else if (!near) {
            EXPECT_LT(std::max(at1020, at1350), 0.002) << "no tone between the elements, at " << mid << " s";
        }
    }
    // The DME's slot (the second) is at 1350 Hz, the first at 1020 Hz.
    EXPECT_EQ(t.Tones.front().Pitch, 1020);
    EXPECT_EQ(t.Tones.back().Pitch, 1350);
}

TEST(IdentRender, PiecesCutAtSlotStartsMakeTheWholeRound)
{
    const IdentRound round = Round(StationKind::Localizer, "I-JQY", ".. .--- --.- -.--", 1020, 0, 3.5);
    const double slot = IdentTransmission::Slot(round.Tuned.Kind, 7);
    const IdentTimeline t = IdentTransmission::Timeline(round, 7, 3.5 + 4 * slot);
    IdentSound quiet;
    quiet.Rate = kRate;
    quiet.Noise = 0;
    const Track whole = IdentTransmission::Render(t, quiet, 0, t.Length);
    Track pieces(kRate);
    pieces.Append(IdentTransmission::Render(t, quiet, 0, t.SlotStart(1)));
    for (int k = 1; k < 4; ++k) {
        const Track piece = IdentTransmission::Render(t, quiet, t.SlotStart(k), t.SlotStart(k + 1));
        EXPECT_EQ(piece.Samples().size(), static_cast<std::size_t>(std::llround(t.SlotStart(k + 1) * kRate) -
                                                                   std::llround(t.SlotStart(k) * kRate)));
        pieces.Append(piece);
    }
    EXPECT_EQ(pieces.Samples(), whole.Samples());
    // Without noise, nothing sounds before the first ident.
    const std::size_t lead = static_cast<std::size_t>(3.5 * kRate);
    EXPECT_TRUE(std::all_of(whole.Samples().begin(), whole.Samples().begin() + static_cast<long>(lead),
                            [](std::int16_t v) { return v == 0; }));
    EXPECT_NE(whole.Samples()[lead + kRate / 20 + 1], 0);

    // With noise, the same piece always sounds the same.
    IdentSound noisy = quiet;
    noisy.Noise = 0.2;
    EXPECT_EQ(IdentTransmission::Render(t, noisy, 10, 12).Samples(),
              IdentTransmission::Render(t, noisy, 10, 12).Samples());
}

} // namespace
