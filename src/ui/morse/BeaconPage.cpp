/*
 * Shows the marker buttons and console lamps and plays a marker's tone when its button is clicked.
 * A click starts the marker in the shared MarkerBeacons, paints the result, plays the file and
 * leaves it to SoundEnded to end the marker; a mouse move over a button reports a hover. Both
 * paths change MarkerBeacons first and then call Sync, which redraws the faces and lamps that
 * differ and announces lamps that have just come on.
 */
#include "ui/morse/BeaconPage.h"

#include "core/common/SoundWait.h"
#include "core/morse/MarkerBeacons.h"
#include "core/morse/MorsePlayer.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TwRect.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace skylark {

// Indexed by lamp: 0 is O, 1 is M and 2 is I, as lettered on the panel. LampOff and LampLit must
// keep the same order, since Sync reads both with one index.
const std::array<QColor, 3> BeaconPage::LampOff{QColor(0x00, 0x00, 0xC0), QColor(0x80, 0x40, 0x00),
                                                QColor(0xE0, 0xE0, 0xE0)};
const std::array<QColor, 3> BeaconPage::LampLit{QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0xC0, 0x80),
                                                QColor(0xFF, 0xFF, 0xFF)};

namespace {

QColor FaceColour(MarkerFace face)
{
    switch (face) {
    case MarkerFace::Over:
        return {0x2F, 0x6F, 0xD6};
    case MarkerFace::Green:
        return {0x1E, 0xA0, 0x3C};
    default:
        return {0x80, 0x84, 0x8C};
    }
}

// Sync stores this name on each button to tell whether its face has changed, so faces that look
// different need different names.
const char* FaceName(MarkerFace face)
{
    switch (face) {
    case MarkerFace::Over:
        return "over";
    case MarkerFace::Green:
        return "green";
    default:
        return "normal";
    }
}

} // namespace

BeaconPage::BeaconPage(QWidget* parent, BeaconPageParts parts, std::function<void()> changed)
    : PictureBox(parent, QStringLiteral("Picture3_4"), QColor(0xFF, 0xC0, 0xC0),
                 [](QPainter& p, const QRect&) {
                     p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
                     p.drawLine(Tw(4740), Tw(510), Tw(4740), Tw(4830)); // Line1(1)
                 })
    , m_parts(parts)
    , m_changed(std::move(changed))
{
    DescribePage(this, Page::Beacons);
    MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("Marker Beacons"), 150, 180,
              {DesignFont(QStringLiteral("Arial"), 12, true)});
    Paragraphs(
        this,
        {
            {4, 150, 570, 4400,
             "Private pilots have the stall-warning horn to alarm their passengers. Instrument pilots get marker "
             "beacons: one more startling sound, arriving at one of the busiest moments of the flight."},
            {5, 150, 2310, 4400,
             "Marker beacons give range, and some position information, relative to the runway. Passing over one "
             "lights a colour-coded lamp on the console and sounds a tone for 1 to 12 seconds, depending on your "
             "height and ground speed. A typical ILS has only an outer marker; larger airports may add a middle or "
             "an inner marker, and some approaches have none."},
            {10, 150, 4170, 4400,
             "The beacons radiate an elliptical beam straight up: that is the shape drawn on approach plates."},
            {6, 5010, 330, 3800,
             "Outer marker (OM): usually 4 to 7 miles out, just inside the point where the published ILS approach "
             "intercepts the glide slope."},
            {7, 4980, 1050, 3850,
             "Middle marker (MM): usually 3,500 feet from the threshold, about 200 feet above the touchdown zone on "
             "a 3-degree glide slope."},
            {8, 4980, 1950, 3850,
             "Inner marker (IM): found on runways certified for Category II and III approaches; it marks the "
             "decision height of a Category II approach."},
            {9, 4950, 2880, 3900,
             "Back course (BC): some localizer back-course approaches have a marker at the final approach fix. On "
             "general-aviation consoles it lights the inner marker's white lamp."},
        });

    // One top for each button, read by index, so the list must be at least as long as
    // MarkerBeacons::Buttons. Each button stands beside the paragraph on its marker: the paragraph
    // at 1050 has its button at 1140.
    const int tops[] = {390, 1140, 2070, 3120};
    for (int i = 0; i < MarkerBeacons::Buttons; ++i) {
        auto* button = new PictureBox(this, QStringLiteral("picMarker_%1").arg(i), Qt::transparent);
        button->setGeometry(TwRect(8940, tops[i], 570, 405));
        // Without tracking, moves are reported only while a mouse button is held, and the hover in
        // eventFilter would not follow the pointer.
        button->setMouseTracking(true);
        button->setCursor(Qt::PointingHandCursor);
        MakeControl(button, QAccessible::Button, ToQString(MarkerBeacons::NameOf(i)));
        button->installEventFilter(this);
        connect(button, &PictureBox::clicked, this, [this, i] { ClickMarker(i); });
        m_picMarker[static_cast<std::size_t>(i)] = button;
    }

    auto* panel = new PictureBox(this, QStringLiteral("Picture5"), QColor(0x40, 0x40, 0x40));
    panel->setGeometry(TwRect(6240, 4080, 2145, 705));
    const int lefts[] = {210, 750, 1290};
    const char* letters[] = {"O", "M", "I"};
    for (int k = 0; k < MarkerBeacons::Lamps; ++k) {
        auto* lamp = new PictureBox(panel, QStringLiteral("shpMark_%1").arg(k), Qt::transparent);
        lamp->setGeometry(TwRect(lefts[k], 150, 495, 465));
        Describe(lamp, QAccessible::StaticText, QString::fromStdString(m_parts.markers.LampName(k)));
        m_shpMark[static_cast<std::size_t>(k)] = lamp;
        // The letter shares the lamp's rectangle and must be made after the lamp to lie on top of
        // it.
        ClickLabel* label = MakeBoxLabel(
            panel, QStringLiteral("Label3_%1").arg(k), QString::fromUtf8(letters[k]), QRect(lefts[k], 150, 495, 465),
            {DesignFont(QStringLiteral("Arial"), 18, true), Qt::black, 0, Qt::AlignCenter});
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Comes last because Sync uses every button and lamp. The properties it compares are still
    // unset, so each comparison differs and everything gets its first art; the page is not visible
    // yet, so nothing is announced.
    Sync();
}

void BeaconPage::ClickMarker(int index)
{
    QApplication::processEvents();
    const std::string file(m_parts.markers.BeginPlay(index));
    Sync();
    // The lamp must be on screen before the player starts, as a player that returns only after the
    // tone would hold up painting until then. repaint() draws at once instead of queueing.
    window()->repaint();
    QApplication::processEvents();
    m_parts.player.PlayProgramFile(file);
    m_playing = true;
    // While the wait is holding, the tone is still sounding and the marker stays on until a later
    // call of SoundEnded.
    if (!m_parts.wait.Holding()) {
        SoundEnded(); // a player that returns once the tone has sounded
    }
}

void BeaconPage::SoundEnded()
{
    // A call that arrives with no marker tone in play, such as a second one for the same tone,
    // must leave the markers alone.
    if (!m_playing) {
        return;
    }
    m_playing = false;
    m_parts.markers.EndPlay();
    Sync();
}

void BeaconPage::Sync()
{
    for (int i = 0; i < MarkerBeacons::Buttons; ++i) {
        PictureBox* button = m_picMarker[static_cast<std::size_t>(i)];
        const MarkerFace face = m_parts.markers.Face(i);
        // Sync runs on every mouse move over a button, so new art is set only for a changed face.
        // A button without the property yields an empty string, which matches no face name.
        if (button->property("face").toString() != QLatin1String(FaceName(face))) {
            button->setProperty("face", QLatin1String(FaceName(face)));
            // Exactly two bytes are taken, so LettersOf must give at least two, in single-byte
            // characters.
            const QString letters = QString::fromUtf8(MarkerBeacons::LettersOf(i).data(), 2);
            const QColor colour = FaceColour(face);
            button->SetArt(
                [letters, colour](QPainter& p, const QRect& r) { art::MarkerButton(p, r, letters, colour); });
        }
    }
    QStringList lit;
    for (int k = 0; k < MarkerBeacons::Lamps; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        // Only a lamp that has come on since the last Sync is spoken. Going out resets its slot,
        // so lighting it again is announced again; the slots are kept up on a hidden page too.
        if (m_parts.markers.LampLit(k) && !m_spokenLit[slot]) {
            lit << QString::fromStdString(m_parts.markers.LampName(k));
        }
        m_spokenLit[slot] = m_parts.markers.LampLit(k);
        const QColor colour =
            m_parts.markers.LampLit(k) ? LampLit[static_cast<std::size_t>(k)] : LampOff[static_cast<std::size_t>(k)];
        PictureBox* lamp = m_shpMark[static_cast<std::size_t>(k)];
        SetLiveName(lamp, QString::fromStdString(m_parts.markers.LampName(k)));
        if (lamp->property("colour").value<QColor>() != colour) {
            lamp->setProperty("colour", colour);
            lamp->SetArt([colour](QPainter& p, const QRect& r) {
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(colour);
                // The pen is centred on the outline, so half a pixel comes off each side: in a box
                // 33 wide the ellipse runs from 0.5 to 32.5 and its line stays within 0 to 33.
                p.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
            });
        }
    }
    if (!lit.isEmpty() && isVisible()) {
        Announce(this, lit.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
}

bool BeaconPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (int i = 0; i < MarkerBeacons::Buttons; ++i) {
            if (watched == m_picMarker[static_cast<std::size_t>(i)]) {
                m_parts.markers.Hover(i);
                Sync();
            }
        }
    }
    // The hover only listens in: whether the event goes on to the button is left to the base
    // class.
    return PictureBox::eventFilter(watched, event);
}

} // namespace skylark
