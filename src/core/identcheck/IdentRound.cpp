#include "core/identcheck/IdentRound.h"

#include "core/morse/LetterTable.h"
#include "core/morse/RandomSource.h"
#include "core/navaids/NavaidGenerator.h"

#include <algorithm>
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

// The values 1..n of an enum whose choice is on, in order.
template <typename E, std::size_t N>
std::vector<E> Chosen(const std::array<bool, N>& choice)
{
    std::vector<E> chosen;
    for (std::size_t i = 0; i < N; ++i) {
        if (choice[i]) {
            chosen.push_back(static_cast<E>(i + 1));
        }
    }
    return chosen;
}

template <typename T>
const T& Pick(RandomSource& random, const std::vector<T>& from)
{
    return from[static_cast<std::size_t>(random.Draw(static_cast<int>(from.size())) - 1)];
}

constexpr SituationChoice kPlainSituations{true, true, true, true, false, false, false, false};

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

std::string IdentRoundMaker::KindText(const IdentStation& station)
{
    return station.ChartKind.empty() ? std::string(KindText(station.Kind)) : station.ChartKind;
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

std::string IdentRoundMaker::DmeChannel(int khz)
{
    // ICAO's pairing: 108.00 MHz is channel 17X, 108.05 17Y, each 100 kHz one channel on, to 112.25
    // (59Y); channels 60 to 69 have no VHF pair, so 112.30 MHz is 70X, on to 117.95 (126Y).
    if (khz < kVhfLowest || khz > kVhfHighest || khz % kVhfStep != 0) {
        return {};
    }
    const int channel = khz < 112300 ? 17 + (khz - kVhfLowest) / 100 : 70 + (khz - 112300) / 100;
    return std::to_string(channel) + (khz % 100 == 0 ? "X" : "Y");
}

std::string IdentRoundMaker::RunwayText(int runway)
{
    return (runway < 10 ? "0" : "") + std::to_string(runway);
}

std::string IdentRoundMaker::ChartDetail(const IdentStation& station)
{
    switch (station.Kind) {
    case StationKind::VorDme:
        return "DME channel " + DmeChannel(station.FrequencyKhz);
    case StationKind::Localizer: {
        if (!station.RunwayName.empty()) {
            return "Runway " + station.RunwayName; // a real one: its locators are stations of their own
        }
        // The locators take the first two and the last two letters of the localizer's identifier.
        const std::string letters = station.Identifier.substr(std::min<std::size_t>(2, station.Identifier.size()));
        std::string text = "Runway " + RunwayText(station.Runway);
        if (letters.size() == 3) {
            text += ", outer locator " + letters.substr(0, 2) + ", middle locator " + letters.substr(1, 2);
        }
        return text;
    }
    case StationKind::Locator:
        return std::string(station.Role == LocatorRole::Middle ? "Middle" : "Outer") + " locator of " +
               station.Localizer + ", runway " + RunwayText(station.Runway);
    case StationKind::Vor:
    case StationKind::Ndb:
        return {};
    }
    return {};
}

bool IdentRoundMaker::Possible(StationKind kind, IdentSituation situation)
{
    switch (situation) {
    case IdentSituation::VorDown:
        return kind == StationKind::VorDme;
    case IdentSituation::OppositeEnd:
        return kind == StationKind::Localizer;
    case IdentSituation::LocatorMixup:
        return kind == StationKind::Locator;
    case IdentSituation::CoChannel:
        return kind == StationKind::Ndb;
    default:
        return true;
    }
}

bool IdentRoundMaker::Possible(StationKind kind, Reception receiver)
{
    // Static crashes are lightning heard on the low and medium frequencies; VHF barely hears them.
    return receiver != Reception::Crashes || kind == StationKind::Ndb || kind == StationKind::Locator;
}

std::string IdentRoundMaker::Another(StationKind kind, std::initializer_list<std::string_view> not_)
{
    for (;;) {
        std::string other = Identifier(kind);
        if (std::find(not_.begin(), not_.end(), other) == not_.end()) {
            return other;
        }
    }
}

IdentStation IdentRoundMaker::Station(StationKind kind)
{
    IdentStation station;
    station.Name = std::string(Names()[static_cast<std::size_t>(m_random.Draw(static_cast<int>(Names().size())) - 1)]);
    station.Kind = kind;
    station.FrequencyKhz = Frequency(kind);
    if (kind == StationKind::Localizer || kind == StationKind::Locator) {
        station.Runway = m_random.Draw(36);
    }
    if (kind == StationKind::Locator) {
        // A locator takes its identifier from its localizer's: the outer the first two letters, the
        // middle the last two. Their two must differ, or one could not be told from the other.
        std::string localizer;
        do {
            localizer = Identifier(StationKind::Localizer);
        } while (localizer.substr(2, 2) == localizer.substr(3, 2));
        station.Localizer = localizer;
        station.Role = m_random.Draw(2) == 1 ? LocatorRole::Outer : LocatorRole::Middle;
        station.Identifier = localizer.substr(station.Role == LocatorRole::Outer ? 2 : 3, 2);
    } else {
        station.Identifier = Identifier(kind);
    }
    station.Code = m_table.IdentifierCode(station.Identifier);
    return station;
}

IdentRound IdentRoundMaker::Make(const KindChoice& kinds)
{
    return Make(kinds, kPlainSituations, ReceptionChoice{true, false, false, false, false});
}

IdentRound IdentRoundMaker::Make(const KindChoice& kinds, const SituationChoice& situations,
                                 const ReceptionChoice& receivers)
{
    std::vector<StationKind> chosenKinds = Chosen<StationKind>(kinds);
    if (chosenKinds.empty()) {
        chosenKinds = Chosen<StationKind>(KindChoice{true, true, true, true, true});
    }
    const std::vector<IdentSituation> chosenSituations = Chosen<IdentSituation>(situations);
    const auto possibleFor = [](StationKind kind, const std::vector<IdentSituation>& from) {
        std::vector<IdentSituation> possible;
        std::copy_if(from.begin(), from.end(), std::back_inserter(possible),
                     [kind](IdentSituation s) { return Possible(kind, s); });
        return possible;
    };
    std::vector<StationKind> drawable;
    std::copy_if(chosenKinds.begin(), chosenKinds.end(), std::back_inserter(drawable),
                 [&](StationKind kind) { return !possibleFor(kind, chosenSituations).empty(); });
    const bool plain = drawable.empty();
    if (plain) {
        drawable = chosenKinds;
    }

    IdentRound round;
    round.Tuned = Station(Pick(m_random, drawable));
    const StationKind kind = round.Tuned.Kind;
    round.Situation =
        Pick(m_random, possibleFor(kind, plain ? Chosen<IdentSituation>(kPlainSituations) : chosenSituations));
    std::vector<Reception> hearable;
    for (const Reception r : Chosen<Reception>(receivers)) {
        if (Possible(kind, r)) {
            hearable.push_back(r);
        }
    }
    round.Receiver = hearable.empty() ? Reception::Clear : Pick(m_random, hearable);

    const bool beacon = kind == StationKind::Ndb || kind == StationKind::Locator;
    round.Pitch = beacon && m_random.Draw(2) == 1 ? 400.0 : 1020.0;
    round.DmeSlot = kind == StationKind::VorDme ? m_random.Draw(4) : 0;
    switch (round.Situation) {
    case IdentSituation::Identified:
    case IdentSituation::VorDown:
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
    case IdentSituation::OppositeEnd:
        round.Heard = Another(kind, {round.Tuned.Identifier});
        round.OtherRunway = (round.Tuned.Runway + 17) % 36 + 1;
        break;
    case IdentSituation::LocatorMixup: {
        const std::string& localizer = round.Tuned.Localizer;
        round.Heard = localizer.substr(round.Tuned.Role == LocatorRole::Outer ? 3 : 2, 2);
        break;
    }
    case IdentSituation::CoChannel:
        // A beacon far away on the same frequency, heard by night: its own identifier and tone.
        round.Heard = Another(kind, {round.Tuned.Identifier});
        round.HeardLevel = CoChannelLevel;
        round.Pitch = m_random.Draw(2) == 1 ? 400.0 : 1020.0;
        break;
    }
    // Keyed as the NAVAID trainer keys an identifier: the letters' codes with a letter gap between
    // them; the hyphen of "I-" is not keyed.
    round.HeardCode = m_table.IdentifierCode(round.Heard);
    // Tuned at any moment of the station's cycle.
    round.Phase = m_random.Next();
    if (round.Receiver == Reception::SecondStation) {
        IdentUnder under;
        under.Identifier = Another(kind, {round.Tuned.Identifier, round.Heard});
        under.Code = m_table.IdentifierCode(under.Identifier);
        // A little off the wanted tone, so that the ear can tell them apart: 40 to 90 Hz either way.
        const double off = 40.0 + 10.0 * (m_random.Draw(6) - 1);
        under.Pitch = round.Pitch + (m_random.Draw(2) == 1 ? off : -off);
        under.Level = UnderLevel;
        // Its own cadence: every 8 to 13 s.
        under.Period = 7.0 + m_random.Draw(6);
        under.Phase = m_random.Next();
        round.Under.push_back(std::move(under));
    }
    return round;
}

} // namespace skylark
