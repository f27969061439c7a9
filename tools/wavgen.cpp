// Writes Skylark's sound files: the Morse elements (dit, dah, the gap between letters) and the
// four marker-beacon tones, as 16-bit mono PCM WAV files.
//
//   wavgen --out DIR [--wpm 15] [--farnsworth WPM] [--pitch 1020] [--rate 44100] [--volume 100]
//          [--static 0]
//
// --wpm sets the character speed (PARIS timing: a dit lasts 1200/wpm ms, a dah three dits, one
// dit of silence ends each element). --farnsworth sets a slower overall speed by lengthening only
// the gap between letters. --pitch is the tone of the dots and dashes in Hz. --volume is the
// loudness in percent of the full tone level; --static the receiver static in percent of the tone
// (0: none), which the Morse files ask the program's player to mix in while they play (their
// samples are the tones alone). The files are the program's own for the same values.
#include "core/sounds/SoundGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

struct Options {
    std::string out = ".";
    double wpm = 15.0;
    double farnsworth = 0.0; // 0: same as wpm
    double pitch = 1020.0;
    int rate = 44100;
    double volume = 100.0;
    double staticLevel = 0.0;
};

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
        } else if (arg == "--volume" && numeric && number <= 100) {
            o.volume = number;
        } else if (arg == "--static" && (value == "0" || (numeric && number <= 100))) {
            o.staticLevel = value == "0" ? 0.0 : number;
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
    const double highest = std::max(o.pitch, skylark::SoundGenerator::HighestMarkerPitch);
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
        std::cerr << "usage: wavgen --out DIR [--wpm 15] [--farnsworth WPM] [--pitch 1020] [--rate 44100] "
                     "[--volume 100] [--static 0]\n";
        return 2;
    }
    skylark::SoundOptions sound;
    sound.wpm = o.wpm;
    sound.farnsworth = o.farnsworth;
    sound.pitch = o.pitch;
    sound.rate = o.rate;
    sound.volume = o.volume / 100.0;
    sound.staticLevel = o.staticLevel / 100.0;
    bool ok = true;
    for (const skylark::SoundFile& file : skylark::SoundGenerator::AllFiles(sound)) {
        const std::string path = o.out + "/" + file.name;
        std::ofstream f(path, std::ios::binary);
        const std::string bytes = file.track.WavBytes();
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::cerr << "wavgen: cannot write " << path << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
