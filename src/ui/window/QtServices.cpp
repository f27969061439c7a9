/*
 * Implements the program's services on Qt: sound playing with a check for silence, modal dialogs
 * and message boxes, and the screen resolution and year. IdleAwarePlayer passes sounds on and
 * restarts one shared timer each time; when it runs out, whenIdle is asked, and true means ask
 * again later. The dialogs live on the stack and run through exec(), so a caller waits until the
 * user has closed them.
 */
#include "ui/window/QtServices.h"

#include "core/settings/SettingsLocation.h"
#include "ui/letters/CongratsDialog.h"
#include "ui/widgets/DialogOwner.h"
#include "ui/window/StartDialog.h"

#include <QDate>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace skylark {

IdleAwarePlayer::IdleAwarePlayer(SoundPlayer& inner, std::function<bool()> whenIdle, SampleSink* samples)
    : m_inner(inner)
    , m_samples(samples)
{
    // Single shot, so once whenIdle returns false the asking stops until another sound starts the
    // timer.
    m_idle.setSingleShot(true);
    m_idle.setInterval(IdleMs);
    QObject::connect(&m_idle, &QTimer::timeout, &m_idle, [this, whenIdle = std::move(whenIdle)] {
        if (whenIdle()) {
            m_idle.start(IdleMs); // still sounding: ask again
        }
    });
}

void IdleAwarePlayer::PlaySoundFile(const std::string& path)
{
    m_inner.PlaySoundFile(path);
    m_idle.start();
}

void IdleAwarePlayer::PlaySamples(const std::vector<std::int16_t>& samples, int rate)
{
    // Without a sample sink the call does nothing and leaves the timer alone.
    if (m_samples != nullptr) {
        m_samples->PlaySamples(samples, rate);
        // The wait covers the playing time in milliseconds plus IdleMs: 22050 samples at rate
        // 11025 add 2000. The max keeps a rate of 0 from dividing by zero.
        m_idle.start(IdleMs + static_cast<int>(samples.size() * 1000 / static_cast<std::size_t>(std::max(rate, 1))));
    }
}

void IdleAwarePlayer::QueueSamples(const std::vector<std::int16_t>& samples, int rate)
{
    if (m_samples != nullptr) {
        m_samples->QueueSamples(samples, rate);
        // Counts this batch alone, from now; if earlier samples still sound when the timer ends,
        // whenIdle can prolong the wait.
        m_idle.start(IdleMs + static_cast<int>(samples.size() * 1000 / static_cast<std::size_t>(std::max(rate, 1))));
    }
}

void IdleAwarePlayer::StopSamples()
{
    // The timer keeps running, so whenIdle is still asked after a stop.
    if (m_samples != nullptr) {
        m_samples->StopSamples();
    }
}

QtDialogs::QtDialogs(std::function<void()> playDah, std::function<void()> openSound)
    : m_playDah(std::move(playDah))
    , m_openSound(std::move(openSound))
{
}

void QtDialogs::ShowCongrats(std::int16_t congratsKind)
{
    frmCongrats dialog(congratsKind);
    dialog.exec();
}

void QtDialogs::ShowWelcome()
{
    frmStart dialog(m_playDah, m_openSound);
    dialog.exec();
}

void QtDialogs::ShowNotice(const std::string& text)
{
    // The text separates its paragraphs with carriage returns alone; a label breaks lines on "\n".
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A notice with a details part warns that something is lost; the details are folded away.
    const qsizetype details = shown.indexOf(QLatin1Char(SettingsLocation::NoticeDetails));
    // With no marker, details is -1 and left(-1) returns the whole text. With the marker at 40,
    // the first 40 characters are shown and mid(41) skips the marker itself.
    QMessageBox box(details < 0 ? QMessageBox::Information : QMessageBox::Warning, QStringLiteral("Skylark"),
                    shown.left(details), QMessageBox::Ok);
    if (details >= 0) {
        box.setDetailedText(shown.mid(details + 1));
    }
    // Done before exec(), as the box has no parent widget to link it to the window it blocks.
    TieToBlockedWindow(box);
    box.exec();
}

int QtPlatform::LogicalDpiX() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounds a fractional resolution to the nearest whole number; 96 stands in when there is no
    // screen.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchX())) : 96;
}

int QtPlatform::CurrentYear() const
{
    return QDate::currentDate().year();
}

void QtMessageSink::ShowError(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Skylark"), QString::fromStdString(text), QMessageBox::Ok);
    TieToBlockedWindow(box);
    box.exec();
}

} // namespace skylark
