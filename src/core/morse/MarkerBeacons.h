// The marker-beacon page's state: which beacon is sounding, the picture each button shows and
// which lamp of the marker panel is lit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skylark {

enum class MarkerFace { Normal, Over, Green };

class MarkerBeacons {
public:
    static constexpr int Buttons = 4; // OM, MM, IM, BC
    static constexpr int Lamps = 3;   // O, M, I

    [[nodiscard]] static std::string_view LettersOf(int index);
    // "Outer marker" ... "Back course marker": what assistive technology reads for button index.
    [[nodiscard]] static std::string_view NameOf(int index);
    // "Outer marker lamp, lit" or "..., off" for lamp 0..2 (outer, middle, inner).
    [[nodiscard]] std::string LampName(int lamp) const;
    [[nodiscard]] static std::string_view SoundFileOf(int index);
    [[nodiscard]] static int LampOf(int index);

    // A click: the button turns green and its lamp lights; returns the sound file to play.
    std::string_view BeginPlay(int index);
    // The tone has ended: lamps off, every button normal.
    void EndPlay();
    // The pointer moved over button index.
    void Hover(int index);
    // Every button other than the one playing shows its normal picture.
    void ResetMarkerRollover();

    [[nodiscard]] MarkerFace Face(int i) const { return m_faces.at(static_cast<std::size_t>(i)); }
    [[nodiscard]] bool LampLit(int lamp) const { return m_lit.at(static_cast<std::size_t>(lamp)); }

    std::int16_t PlayingMarker = -1;

private:
    std::array<MarkerFace, Buttons> m_faces{};
    std::array<bool, Lamps> m_lit{};
};

} // namespace skylark
