// Writes Skylark's sound files: the Morse elements (dit, dah, the gap between letters) and the
// four marker-beacon tones, as 16-bit mono PCM WAV files.
//
//   wavgen --out DIR [--wpm 15] [--farnsworth WPM] [--pitch 1020] [--rate 44100]
//
// --wpm sets the character speed (PARIS timing: a dit lasts 1200/wpm ms, a dah three dits, one
// dit of silence ends each element). --farnsworth sets a slower overall speed by lengthening only
// the gap between letters. --pitch is the tone of the dots and dashes in Hz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEdgeSeconds = 0.005; // raised-cosine rise and fall: no clicks
constexpr double kAmplitude = 0.6;

struct Options {
    std::string out = ".";
    double wpm = 15.0;
    double farnsworth = 0.0; // 0: same as wpm
    double pitch = 1020.0;
    int rate = 44100;
};

class Track {
public:
    explicit Track(int rate) : m_rate(rate) {}

    void Tone(double hz, double seconds)
    {
        const auto n = static_cast<std::size_t>(std::lround(seconds * m_rate));
        const auto edge = std::min<std::size_t>(static_cast<std::size_t>(std::lround(kEdgeSeconds * m_rate)), n / 2);
        for (std::size_t i = 0; i < n; ++i) {
            double gain = 1.0;
            if (edge > 0 && i < edge) {
                gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(edge));
            } else if (edge > 0 && i >= n - edge) {
                gain = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - 1 - i) / static_cast<double>(edge));
            }
            const double v = kAmplitude * gain * std::sin(2.0 * kPi * hz * static_cast<double>(i) / m_rate);
            m_samples.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
        }
    }

    void Silence(double seconds)
    {
        m_samples.insert(m_samples.end(), static_cast<std::size_t>(std::lround(seconds * m_rate)), 0);
    }

    bool Write(const std::string& path) const
    {
        std::ofstream f(path, std::ios::binary);
        if (!f) {
            return false;
        }
        const auto dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
        const auto put32 = [&f](std::uint32_t v) {
            const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                               static_cast<char>(v >> 24)};
            f.write(b, 4);
        };
        const auto put16 = [&f](std::uint16_t v) {
            const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
            f.write(b, 2);
        };
        f.write("RIFF", 4);
        put32(36 + dataBytes);
        f.write("WAVEfmt ", 8);
        put32(16);
        put16(1); // PCM
        put16(1); // mono
        put32(static_cast<std::uint32_t>(m_rate));
        put32(static_cast<std::uint32_t>(m_rate) * 2);
        put16(2);
        put16(16);
        f.write("data", 4);
        put32(dataBytes);
        for (const std::int16_t s : m_samples) {
            put16(static_cast<std::uint16_t>(s));
        }
        return static_cast<bool>(f);
    }

private:
    int m_rate;
    std::vector<std::int16_t> m_samples;
};

constexpr double kHighestMarkerPitch = 3000; // the inner and back-course markers

bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            return false;
        }
        if (i + 1 >= argc) {
            std::cerr << "wavgen: " << arg << " needs a value\n";
            return false;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        const bool numeric = end != value.c_str() && *end == '\0' && std::isfinite(number) && number > 0;
        if (arg == "--out") {
            o.out = value;
        } else if (arg == "--wpm" && numeric && number >= 1 && number <= 60) {
            o.wpm = number;
        } else if (arg == "--farnsworth" && numeric && number >= 1 && number <= 60) {
            o.farnsworth = number;
        } else if (arg == "--pitch" && numeric && number >= 100 && number <= 4000) {
            o.pitch = number;
        } else if (arg == "--rate" && numeric && number >= 8000 && number <= 96000) {
            o.rate = static_cast<int>(number);
        } else {
            std::cerr << "wavgen: bad option or value: " << arg << " " << value << "\n";
            return false;
        }
    }
    if (o.farnsworth > o.wpm) {
        std::cerr << "wavgen: --farnsworth must not be faster than --wpm\n";
        return false;
    }
    // A tone at or above half the sample rate cannot be sampled: it would come out silent or as
    // another, lower tone. The marker beacons' 3000 Hz tone must fit as well as the Morse pitch.
    const double highest = std::max(o.pitch, kHighestMarkerPitch);
    if (highest * 2 >= o.rate) {
        std::cerr << "wavgen: a " << highest << " Hz tone needs a --rate above " << highest * 2 << " Hz (got " << o.rate
                  << ")\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::cerr << "usage: wavgen --out DIR [--wpm 15] [--farnsworth WPM] [--pitch 1020] [--rate 44100]\n";
        return 2;
    }
    const double dit = 1.2 / o.wpm;
    // Gap between letters: three dits, or the Farnsworth gap when a slower overall speed is asked for.
    double letterGap = 3.0 * dit;
    if (o.farnsworth > 0 && o.farnsworth < o.wpm) {
        const double ta = (60.0 * o.wpm - 37.2 * o.farnsworth) / (o.farnsworth * o.wpm);
        letterGap = 3.0 * ta / 19.0;
    }
    const std::string dir = o.out;
    bool ok = true;
    const auto write = [&](const char* name, const Track& t) {
        if (!t.Write(dir + "/" + name)) {
            std::cerr << "wavgen: cannot write " << dir << "/" << name << "\n";
            ok = false;
        }
    };

    Track ditTrack(o.rate);
    ditTrack.Tone(o.pitch, dit);
    ditTrack.Silence(dit);
    write("dit.wav", ditTrack);

    Track dahTrack(o.rate);
    dahTrack.Tone(o.pitch, 3 * dit);
    dahTrack.Silence(dit);
    write("dah.wav", dahTrack);

    // Every element already ends with one dit of silence.
    Track pause(o.rate);
    pause.Silence(letterGap - dit);
    write("pause.wav", pause);

    // Marker beacons, about three seconds each.
    Track om(o.rate); // outer: 400 Hz, two dashes a second
    for (int i = 0; i < 6; ++i) {
        om.Tone(400, 0.375);
        om.Silence(0.125);
    }
    write("om.wav", om);

    const double pair = 60.0 / 95.0; // middle and back course: 95 pairs a minute
    const double unit = pair / 6.0;
    Track mm(o.rate); // middle: 1300 Hz, dot and dash alternating
    for (int i = 0; i < 5; ++i) {
        mm.Tone(1300, unit);
        mm.Silence(unit);
        mm.Tone(1300, 3 * unit);
        mm.Silence(unit);
    }
    write("mm.wav", mm);

    Track im(o.rate); // inner: 3000 Hz, six dots a second
    for (int i = 0; i < 18; ++i) {
        im.Tone(3000, 1.0 / 12.0);
        im.Silence(1.0 / 12.0);
    }
    write("im.wav", im);

    Track bc(o.rate); // back course: 3000 Hz, dots in pairs
    for (int i = 0; i < 5; ++i) {
        bc.Tone(3000, unit);
        bc.Silence(unit);
        bc.Tone(3000, unit);
        bc.Silence(3 * unit);
    }
    write("bc.wav", bc);
    return ok ? 0 : 1;
}
