// Wiring only: the real parts of the program, handed to the main window.
#include "core/morse/RandomSource.h"
#include "sound/SdlSoundPlayer.h"
#include "ui/app/Fonts.h"
#include "ui/app/QtServices.h"
#include "ui/app/frmMorse.h"
#include "ui/lessons/LessonPages.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Skylark"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/skylark.svg")));
    skylark::InstallFontSubstitutions();

    const QFileInfo exe(QCoreApplication::applicationFilePath());
    skylark::MtRandomSource random;
    skylark::SdlSoundPlayer sdl;
    skylark::IdleAwarePlayer sound(sdl, [&sdl] { sdl.CloseIfIdle(); });
    skylark::QtPlatform platform;
    skylark::QtMessageSink messages;
    const std::string dah = exe.absolutePath().toStdString() + "/dah.wav";
    skylark::QtDialogs dialogs([&sound, dah] { sound.PlaySoundFile(dah); });

    skylark::frmMorse window({random, sound, dialogs, platform, messages}, exe.absolutePath(), exe.fileName(),
                             &skylark::OpenMakerSiteInBrowser);
    window.StartUp();
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
