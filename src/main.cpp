// Wiring only: the real parts of the program, handed to the main window.
#include "core/app/CommandLine.h"
#include "core/common/StreamLog.h"
#include "core/morse/RandomSource.h"
#include "core/settings/PosixSettingsSystem.h"
#include "sound/LazySoundPlayer.h"
#include "ui/lessons/LessonPages.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Fonts.h"
#include "ui/window/ProgramIcon.h"
#include "ui/window/QtServices.h"
#include "ui/window/frmMorse.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char* argv[])
{
    // --help and --version need no display: they are answered before Qt starts.
    const skylark::CommandLineResult command =
        skylark::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), SKYLARK_VERSION);
    if (!command.run) {
        std::fputs(command.out.c_str(), stdout);
        std::fputs(command.err.c_str(), stderr);
        return command.exitCode;
    }
    // What fails goes to standard error (the journal's priorities when it is the journal), what the
    // program did too with --verbose.
    skylark::StreamLog log(stderr, command.verbose,
                           skylark::StandardErrorIsJournal() ? skylark::StreamLog::Style::Journal
                                                             : skylark::StreamLog::Style::Plain);

    // With nowhere to open a window, Qt would abort with advice to reinstall: say what is missing.
    if (const std::optional<skylark::CommandLineResult> noDisplay = skylark::CommandLine::WithoutDisplay(
            std::vector<std::string>(argv + 1, argv + argc), [](const std::string& name) -> std::optional<std::string> {
                const char* value = std::getenv(name.c_str());
                return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
            })) {
        std::fputs(noDisplay->err.c_str(), stderr);
        return noDisplay->exitCode;
    }

    // The window's class (its instance name) is the desktop id, as the desktop entry's StartupWMClass
    // says, so that docks tie the window to its launcher. Unset again once the window exists, so
    // that a browser opened from a link does not take it over.
    const bool resourceNameGiven = qEnvironmentVariableIsSet("RESOURCE_NAME");
    if (!resourceNameGiven) {
        qputenv("RESOURCE_NAME", SKYLARK_DESKTOP_ID);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skylark"));
    QApplication::setApplicationVersion(QStringLiteral(SKYLARK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SKYLARK_DESKTOP_ID));
    QApplication::setWindowIcon(skylark::ProgramIcon());
    skylark::InstallFontSubstitutions();

    // The program directory is the real executable's, so that a link to it (bin/skylark) finds the
    // sound files beside the program itself.
    const std::optional<std::string> running = skylark::RunningExecutable();
    const QFileInfo exe(running ? QString::fromStdString(*running) : QCoreApplication::applicationFilePath());
    // SKYLARK_TEST_SEED (a whole number) replays one sequence, for tests that must hear given rounds;
    // otherwise the start-up seeds from the clock.
    std::optional<skylark::ReplayedRandomSource> replayed;
    if (const char* seed = std::getenv("SKYLARK_TEST_SEED"); seed != nullptr && *seed != '\0') {
        replayed.emplace(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    }
    skylark::MtRandomSource clocked;
    skylark::RandomSource& random = replayed ? static_cast<skylark::RandomSource&>(*replayed) : clocked;
    skylark::LazySoundPlayer sdl(exe.absolutePath().toStdString() + "/" + SkylarkSoundPluginName, log);
    skylark::IdleAwarePlayer sound(
        sdl, [&sdl] { return sdl.CloseIfIdle(); }, &sdl);
    skylark::QtPlatform platform;
    skylark::QtMessageSink messages;
    skylark::PosixSettingsSystem settingsSystem;
    // The welcome dialog's sound check plays the dah the learner hears in training; its link opens
    // the Sound dialog over it.
    skylark::frmMorse* window = nullptr;
    skylark::QtDialogs dialogs(
        [&sound, &window] { sound.PlaySoundFile(window->Core().Player.PathOf(skylark::MorsePlayer::DahFile)); },
        [&window] { window->ShowSound(QApplication::activeModalWidget()); });

    skylark::frmMorse mainWindow({random, sound, dialogs, platform, messages, settingsSystem, log}, exe.absolutePath(),
                                 exe.fileName(), &skylark::OpenInBrowser);
    window = &mainWindow;
    // SKYLARK_ANNOUNCEMENTS=1 prints each announcement the window makes for screen readers on
    // standard error ("announced: TEXT"), to compare with what a screen reader said.
    if (qEnvironmentVariableIntValue("SKYLARK_ANNOUNCEMENTS") == 1) {
        skylark::SetAnnouncementObserver([](QWidget* /*window*/, const QString& text) {
            std::fprintf(stderr, "announced: %s\n", text.toUtf8().constData());
        });
    }
    mainWindow.SetSampleSink(&sound); // the Sound dialog's samples and Ident check's stations, heard at once
    mainWindow.StartUp();
    mainWindow.show();
    if (!resourceNameGiven) {
        qunsetenv("RESOURCE_NAME");
    }
    mainWindow.activateWindow();
    return QApplication::exec();
}
