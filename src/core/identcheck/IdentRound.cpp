#include "core/identcheck/IdentRound.h"

#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "core/navaids/NavaidGenerator.h"

#include <cstdio>
#include <vector>

namespace skylark {

namespace {

// VHF navigation band: 108.00 to 117.95 MHz in 50 kHz steps. Below 112 MHz the channels with an odd
// tenth (108.10, 108.15, 108.30 ...) belong to ILS localizers, those with an even tenth to VORs.
constexpr int kVhfLowest = 108000;
constexpr int kVhfHighest = 117950;
constexpr int kLocalizerHighest = 111950;
constexpr int kVhfStep = 50;
// LF/MF beacons: the part of the 190 to 1750 kHz band that NDBs and locators mostly use, whole kHz.
constexpr int kBeaconLowest = 190;
constexpr int kBeaconHighest = 535;

bool OddTenth(int khz)
{
    return (khz / 100) % 2 == 1;
}

std::vector<StationKind> Chosen(const KindChoice& kinds)
{
    std::vector<StationKind> chosen;
    for (int k = 1; k <= StationKinds; ++k) {
        if (kinds[static_cast<std::size_t>(k - 1)]) {
            chosen.push_back(static_cast<StationKind>(k));
        }
    }
    if (chosen.empty()) {
        for (int k = 1; k <= StationKinds; ++k) {
            chosen.push_back(static_cast<StationKind>(k));
        }
    }
    return chosen;
}

} // namespace

IdentRoundMaker::IdentRoundMaker(const LetterTable& table, RandomSource& random)
    : m_table(table)
    , m_random(random)
{
}

const std::array<std::string_view, 32>& IdentRoundMaker::Names()
{
    // Invented for this drill; none is meant to be a real place or station.
    static constexpr std::array<std::string_view, 32> kNames{
        "Amberwold",      "Brindlemoor", "Corrowdale",    "Dunmarrow",     "Eskerholt",      "Fallowmere",
        "Gorsewick",      "Harrowfen",   "Ivelstone",     "Jessamy Cross", "Kestrelby",      "Larkhollow",
        "Mistlecombe",    "Nettlebrook", "Orrinford",     "Pellowgate",    "Quillhaven",     "Rookmarsh",
        "Sedgewold",      "Thistlecote", "Ullerby Heath", "Vellanby",      "Wrenholt",       "Yarrowdene",
        "Brackwater Fen", "Cindermoor",  "Dovecrest",     "Elderhythe",    "Fennimore Down", "Gullivant",
        "Hollowmead",     "Marrowby"};
    return kNames;
}

std::string_view IdentRoundMaker::KindText(StationKind kind)
{
    switch (kind) {
    case StationKind::Vor:
        return "VOR";
    case StationKind::VorDme:
        return "VOR-DME";
    case StationKind::Localizer:
        return "Localizer";
    case StationKind::Ndb:
        return "NDB";
    case StationKind::Locator:
        return "Compass locator";
    }
    return {};
}

std::string IdentRoundMaker::FrequencyText(StationKind kind, int khz)
{
    char text[32];
    if (kind == StationKind::Vor || kind == StationKind::VorDme || kind == StationKind::Localizer) {
        std::snprintf(text, sizeof text, "%d.%02d MHz", khz / 1000, (khz % 1000) / 10);
    } else {
        std::snprintf(text, sizeof text, "%d kHz", khz);
    }
    return text;
}

bool IdentRoundMaker::IsChannel(StationKind kind, int khz)
{
    switch (kind) {
    case StationKind::Vor:
    case StationKind::VorDme:
        return khz >= kVhfLowest && khz <= kVhfHighest && khz % kVhfStep == 0 && (khz >= 112000 || !OddTenth(khz));
    case StationKind::Localizer:
        return khz >= kVhfLowest && khz <= kLocalizerHighest && khz % kVhfStep == 0 && OddTenth(khz);
    case StationKind::Ndb:
    case StationKind::Locator:
        return khz >= kBeaconLowest && khz <= kBeaconHighest;
    }
    return false;
}

int IdentRoundMaker::Frequency(StationKind kind)
{
    std::vector<int> channels;
    if (kind == StationKind::Ndb || kind == StationKind::Locator) {
        return kBeaconLowest + m_random.Draw(kBeaconHighest - kBeaconLowest + 1) - 1;
    }
    for (int khz = kVhfLowest; khz <= kVhfHighest; khz += kVhfStep) {
        if (IsChannel(kind, khz)) {
            channels.push_back(khz);
        }
    }
    return channels[static_cast<std::size_t>(m_random.Draw(static_cast<int>(channels.size())) - 1)];
}

std::string IdentRoundMaker::Identifier(StationKind kind)
{
    NavaidGenerator generator(m_table, m_random);
    generator.NAVGroup1Active = kind == StationKind::Vor || kind == StationKind::VorDme || kind == StationKind::Ndb;
    generator.NAVGroup2Active = kind == StationKind::Localizer;
    generator.NAVGroup3Active = kind == StationKind::Locator;
    return generator.RandomNAVAID("", "", "");
}

std::string IdentRoundMaker::Similar(std::string_view identifier)
{
    std::string other(identifier);
    const std::size_t first = NavaidGenerator::GroupOf(identifier) == 2 ? 2 : 0; // after "I-"
    if (other.size() <= first) {
        return other;
    }
    const int places = static_cast<int>(other.size() - first);
    const std::size_t place = first + static_cast<std::size_t>(m_random.Draw(places) - 1);
    // One of the 25 other letters, each equally likely.
    const int old = other[place] - 'A';
    const int shift = m_random.Draw(LetterTable::Count - 1);
    other[place] = static_cast<char>('A' + (old + shift) % LetterTable::Count);
    return other;
}

IdentStation IdentRoundMaker::Station(StationKind kind)
{
    IdentStation station;
    station.Name = std::string(Names()[static_cast<std::size_t>(m_random.Draw(static_cast<int>(Names().size())) - 1)]);
    station.Kind = kind;
    station.FrequencyKhz = Frequency(kind);
    station.Identifier = Identifier(kind);
    station.Code = m_table.MorseOf(station.Identifier);
    return station;
}

IdentRound IdentRoundMaker::Make(const KindChoice& kinds)
{
    const std::vector<StationKind> chosen = Chosen(kinds);
    IdentRound round;
    round.Tuned = Station(chosen[static_cast<std::size_t>(m_random.Draw(static_cast<int>(chosen.size())) - 1)]);
    round.Situation = static_cast<IdentSituation>(m_random.Draw(IdentSituations));
    switch (round.Situation) {
    case IdentSituation::Identified:
        round.Heard = round.Tuned.Identifier;
        break;
    case IdentSituation::WrongStation:
        round.Heard = Similar(round.Tuned.Identifier);
        break;
    case IdentSituation::UnderTest:
        round.Heard = std::string(TestText);
        break;
    case IdentSituation::NoIdent:
        break;
    }
    // Keyed as the NAVAID trainer keys an identifier: the letters' codes with a letter gap between
    // them; the hyphen of "I-" is not keyed.
    round.HeardCode = m_table.MorseOf(round.Heard);
    const bool beacon = round.Tuned.Kind == StationKind::Ndb || round.Tuned.Kind == StationKind::Locator;
    round.Pitch = beacon && m_random.Draw(2) == 1 ? 400.0 : 1020.0;
    round.DmeSlot = round.Tuned.Kind == StationKind::VorDme ? m_random.Draw(4) : 0;
    // The receiver is tuned at a random moment of the station's cycle: 1 to 4 s of carrier first.
    round.Lead = 1.0 + 0.5 * (m_random.Draw(7) - 1);
    return round;
}

} // namespace skylark
