// Makes one change of a group of settings keys through the program's own code, for a test that
// kills it at each of the file system's renames on the way:
//   group_writer INI sound   the learner's sound choice becomes 22/12 WPM, 700 Hz, 60 %, static 20 %
//                            (with its sound files written beside the settings file)
//   group_writer INI ident   one Ident check result is recorded
//   group_writer INI stations Ident check's stations become a file's, along a route
#include "core/common/SoundPlayer.h"
#include "core/common/StreamLog.h"
#include "core/identcheck/IdentRecord.h"
#include "core/identcheck/RealStations.h"
#include "core/morse/LetterTable.h"
#include "core/morse/MorsePlayer.h"
#include "core/morse/RandomSource.h"
#include "core/settings/GeneralFunctions.h"
#include "core/settings/PosixSettingsSystem.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsStore.h"
#include "core/sounds/SoundSettings.h"

#include <cstdio>
#include <string>

namespace {

class NoMessages final : public skylark::MessageSink {
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

class NoSound final : public skylark::SoundPlayer {
public:
    void PlaySoundFile(const std::string&) override { }
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: group_writer INI sound|ident|stations\n", stderr);
        return 2;
    }
    const std::string ini = argv[1];
    const std::string what = argv[2];
    NoMessages messages;
    skylark::StreamLog log(stderr, false, skylark::StreamLog::Style::Plain);
    skylark::GeneralFunctions general(messages, log);
    skylark::SettingsStore settings(general, ini);
    if (what == "sound") {
        NoSound silence;
        skylark::MtRandomSource random(1);
        skylark::LetterTable table(random);
        const std::size_t slash = ini.rfind('/');
        skylark::MorsePlayer player(silence, general, table, slash == std::string::npos ? "." : ini.substr(0, slash));
        skylark::PosixSettingsSystem system;
        skylark::SoundSettings sounds(settings, system, player, log);
        sounds.StartUp({ini, skylark::SettingsPlaceKind::BesideProgram, {}, false});
        skylark::SoundChoice choice = sounds.Current();
        choice.wpm = 22;
        choice.overallWpm = 12;
        choice.pitch = 700;
        choice.volume = 60;
        choice.staticLevel = 20;
        sounds.Choose(choice);
        return 0;
    }
    if (what == "ident") {
        skylark::IdentRecord record(settings);
        skylark::IdentResult result;
        result.Situation = skylark::IdentSituation::WrongStation;
        result.Answer = skylark::IdentSituation::WrongStation;
        result.Right = true;
        result.DecisionSeconds = 4.2;
        record.Put(result);
        return 0;
    }
    if (what == "stations") {
        skylark::StationChoice choice;
        choice.FromFile = true;
        choice.File = "/data/nav.dat.gz";
        choice.Places = "KBOS BOS PVD KPVD";
        choice.RadiusNm = 25;
        choice.Write(settings);
        return 0;
    }
    std::fputs("group_writer: sound, ident or stations\n", stderr);
    return 2;
}
