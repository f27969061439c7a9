/*
 * Tracks button pictures and panel lamps while a marker tone sounds. BeginPlay records the playing
 * button, lights its lamp and names the file for the caller to play; EndPlay must follow when the
 * tone ends. PlayingMarker, -1 when silent, is what lets the hover methods leave the green button
 * alone.
 */
#include "core/morse/MarkerBeacons.h"

namespace skylark {

namespace {
struct Beacon {
    std::string_view name;
    std::string_view letters;
    std::string_view file;
    int lamp;
};
// The back-course marker lights the inner marker's white lamp.
constexpr std::array<Beacon, MarkerBeacons::Buttons> kBeacons{{{"Outer marker", "OM", "om.wav", 0},
                                                               {"Middle marker", "MM", "mm.wav", 1},
                                                               {"Inner marker", "IM", "im.wav", 2},
                                                               {"Back course marker", "BC", "bc.wav", 2}}};
} // namespace

std::string_view MarkerBeacons::LettersOf(int index)
{
    return kBeacons.at(static_cast<std::size_t>(index)).letters;
}

std::string_view MarkerBeacons::NameOf(int index)
{
    return kBeacons.at(static_cast<std::size_t>(index)).name;
}

std::string MarkerBeacons::LampName(int lamp) const
{
    // Lamps 0 to 2 share their numbers with the first three beacons, so the beacon's name serves
    // for the lamp.
    return std::string(NameOf(lamp)) + " lamp, " + (LampLit(lamp) ? "lit" : "off");
}

std::string_view MarkerBeacons::SoundFileOf(int index)
{
    return kBeacons.at(static_cast<std::size_t>(index)).file;
}

int MarkerBeacons::LampOf(int index)
{
    return kBeacons.at(static_cast<std::size_t>(index)).lamp;
}

std::string_view MarkerBeacons::BeginPlay(int index)
{
    PlayingMarker = static_cast<std::int16_t>(index);
    for (int i = 0; i < Buttons; ++i) {
        m_faces[static_cast<std::size_t>(i)] = i == index ? MarkerFace::Green : MarkerFace::Normal;
    }
    // The lamp number can differ from the button's: button 3 lights lamp 2. Other lamps are left
    // as they are until EndPlay.
    m_lit[static_cast<std::size_t>(LampOf(index))] = true;
    return SoundFileOf(index);
}

void MarkerBeacons::EndPlay()
{
    // This must come before the rollover reset, which spares the playing button and would
    // otherwise leave it green.
    PlayingMarker = -1;
    m_lit.fill(false);
    ResetMarkerRollover();
}

void MarkerBeacons::Hover(int index)
{
    for (int i = 0; i < Buttons; ++i) {
        // The playing test comes first, so the pointer cannot turn a green button to Over. An
        // index that matches no button clears the hover picture from all of them.
        m_faces[static_cast<std::size_t>(i)] = i == PlayingMarker ? MarkerFace::Green
                                               : i == index       ? MarkerFace::Over
                                                                  : MarkerFace::Normal;
    }
}

void MarkerBeacons::ResetMarkerRollover()
{
    for (int i = 0; i < Buttons; ++i) {
        if (i != PlayingMarker) {
            m_faces[static_cast<std::size_t>(i)] = MarkerFace::Normal;
        }
    }
}

} // namespace skylark
