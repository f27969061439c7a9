/*
 * Lets the user choose between made-up stations and those of a file around a place or along a
 * route, and reports what came of the choice. A change in a control runs Apply(), which gathers
 * all the controls with Shown(), hands them to the station source and shows its message. Sync()
 * goes the other way, from the stored settings to the controls, with their signals blocked. Both
 * finish with Enable(), which fits the controls to the result. Route listen is opened on the
 * source's current selection.
 */
#include "ui/identcheck/StationsBox.h"

#include "ui/identcheck/RouteListenWindow.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FocusGuard.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace skylark {

namespace {

// The buddy receives the focus when the label's Alt key is pressed: "Pl&ace or route:" makes Alt+A
// put the cursor in the places box.
QLabel* Label(QWidget* parent, const QString& text, const QString& name, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// wpm is a function rather than a number, so the speed is asked for each time route listen opens.
// flightGear is the path of FlightGear's station file and may name a file that does not exist.
StationsBox::StationsBox(const SettingsStore& settings, StationSource& source, const LetterTable& table,
                         SampleSink* sink, std::function<int()> wpm, QWidget* parent, QString flightGear)
    : QGroupBox(QStringLiteral("Stations"), parent)
    , m_settings(settings)
    , m_table(table)
    , m_sink(sink)
    , m_wpm(std::move(wpm))
    , m_flightGear(std::move(flightGear))
    , m_source(source)
{
    setObjectName(QStringLiteral("grpStations"));
    setAccessibleName(title());
    auto* grid = new QGridLayout(this);
    m_madeUp = new QRadioButton(QStringLiteral("&Made-up stations"), this);
    m_madeUp->setObjectName(QStringLiteral("optMadeUpStations"));
    m_madeUp->setAccessibleName(QStringLiteral("Made-up stations"));
    m_fromFile = new QRadioButton(QStringLiteral("Stations from a &file"), this);
    m_fromFile->setObjectName(QStringLiteral("optStationsFromFile"));
    m_fromFile->setAccessibleName(QStringLiteral("Stations from a file"));
    // The group keeps the two choices exclusive, so switching makes both buttons emit toggled, one
    // off and one on. The handlers below act only on the one going on, which applies the choice
    // once.
    auto* group = new QButtonGroup(this);
    group->addButton(m_madeUp);
    group->addButton(m_fromFile);
    auto* choice = new QHBoxLayout;
    choice->addWidget(m_madeUp);
    choice->addWidget(m_fromFile);
    choice->addStretch(1);
    grid->addLayout(choice, 0, 0, 1, 4);

    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txtStationFile"));
    m_file->setAccessibleName(QStringLiteral("Station file"));
    m_file->setAccessibleDescription(
        QStringLiteral("OurAirports' navaids.csv, or X-Plane's or FlightGear's nav.dat, plain or gzip"));
    m_file->setPlaceholderText(QStringLiteral("navaids.csv or nav.dat(.gz)"));
    m_browse = new QPushButton(QStringLiteral("Op&en\u2026"), this);
    m_browse->setObjectName(QStringLiteral("cmdStationFile"));
    m_browse->setAccessibleName(QStringLiteral("Open a station file"));
    m_useFlightGear = new QPushButton(QStringLiteral("Flight&Gear's"), this);
    m_useFlightGear->setObjectName(QStringLiteral("cmdFlightGearStations"));
    m_useFlightGear->setAccessibleName(QStringLiteral("Use FlightGear's navaids"));
    m_useFlightGear->setToolTip(m_flightGear);
    // Whether the file exists is looked up once, here; the button does not appear later if the
    // file does.
    m_useFlightGear->setVisible(QFileInfo::exists(m_flightGear));
    grid->addWidget(Label(this, QStringLiteral("File:"), QStringLiteral("lblStationFile"), m_file), 1, 0);
    grid->addWidget(m_file, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(m_useFlightGear, 1, 3);

    m_places = new QLineEdit(this);
    m_places->setObjectName(QStringLiteral("txtStationPlaces"));
    m_places->setAccessibleName(QStringLiteral("Place or route"));
    m_places->setAccessibleDescription(
        QStringLiteral("An airport's ICAO code or a station's identifier; several, in order, for a route"));
    m_places->setPlaceholderText(QStringLiteral("KBOS, or a route: KBOS BOS PVD KPVD"));
    m_radius = new QSpinBox(this);
    m_radius->setObjectName(QStringLiteral("spnStationRadius"));
    m_radius->setAccessibleName(QStringLiteral("Radius in nautical miles"));
    m_radius->setRange(StationChoice::RadiusRange.lowest, StationChoice::RadiusRange.highest);
    m_radius->setSingleStep(StationChoice::RadiusRange.step);
    // Without keyboard tracking the value changes on Enter, on leaving the box or by a step.
    // Typing 120 then applies one radius instead of one for each digit on the way.
    m_radius->setKeyboardTracking(false);
    auto* where = new QHBoxLayout;
    where->addWidget(m_places, 1);
    where->addWidget(Label(this, QStringLiteral("Ra&dius (NM):"), QStringLiteral("lblStationRadius"), m_radius));
    where->addWidget(m_radius);
    grid->addWidget(Label(this, QStringLiteral("Pl&ace or route:"), QStringLiteral("lblStationPlaces"), m_places), 2,
                    0);
    grid->addLayout(where, 2, 1, 1, 3);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblStationsMessage"));
    m_message->setWordWrap(true);
    // A message holding characters such as < is shown as it stands, not read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_routeListen = new QPushButton(QStringLiteral("Route &listen\u2026"), this);
    m_routeListen->setObjectName(QStringLiteral("cmdRouteListen"));
    m_routeListen->setAccessibleName(QStringLiteral("Route listen"));
    m_routeListen->setAccessibleDescription(QStringLiteral("Hear each station of the route in order, its ident twice"));
    grid->addWidget(m_message, 3, 0, 1, 3);
    // Keeps the button level with the first line when the message beside it wraps over several.
    grid->addWidget(m_routeListen, 3, 3, Qt::AlignTop);
    grid->setColumnStretch(1, 1);

    // The window gives no control the focus on a click, but these boxes are for typing into: a
    // click puts the cursor there, as in any box.
    for (QLineEdit* line : {m_file, m_places}) {
        LetClickFocus(line);
    }
    // Fills the controls before anything is connected, so opening the box does not count as a
    // change by the user.
    Sync();
    connect(m_madeUp, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Apply();
        }
    });
    connect(m_fromFile, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            Apply();
        }
    });
    // Applied on Enter or when the focus leaves, so a half-typed path or route is not looked up at
    // every letter.
    connect(m_file, &QLineEdit::editingFinished, this, &StationsBox::Apply);
    connect(m_places, &QLineEdit::editingFinished, this, &StationsBox::Apply);
    connect(m_radius, &QSpinBox::valueChanged, this, &StationsBox::Apply);
    connect(m_browse, &QPushButton::clicked, this, &StationsBox::Browse);
    connect(m_useFlightGear, &QPushButton::clicked, this, [this] {
        // Setting the text from code does not emit editingFinished, so the choice must be applied
        // explicitly. The text goes in first because Apply() reads the controls, and checking the
        // radio button applies at once; calling Apply() as well would do the work twice.
        m_file->setText(m_flightGear);
        if (!m_fromFile->isChecked()) {
            m_fromFile->setChecked(true); // applies
        } else {
            Apply();
        }
    });
    connect(m_routeListen, &QPushButton::clicked, this, &StationsBox::OpenRouteListen);
}

// Both radio buttons are listed, though Enable() lets Tab stop only at the checked one.
QList<QWidget*> StationsBox::TabStops() const
{
    return {m_madeUp, m_fromFile, m_file, m_browse, m_useFlightGear, m_places, m_radius, m_routeListen};
}

StationChoice StationsBox::Shown() const
{
    StationChoice choice;
    choice.FromFile = m_fromFile->isChecked();
    // The path is only trimmed at its ends, as spaces inside it can belong to a name. The places
    // also have inner runs of spaces reduced to one: "  KBOS   BOS " becomes "KBOS BOS".
    choice.File = m_file->text().trimmed().toStdString();
    choice.Places = m_places->text().simplified().toStdString();
    choice.RadiusNm = m_radius->value();
    return choice;
}

void StationsBox::Sync()
{
    const StationChoice stored = StationChoice::Read(m_settings);
    {
        // The blocks last to the end of these braces. Without them, checking the radio button
        // would run Apply() while the file, places and radius still held their old values, and
        // that mixture would be taken as the user's choice.
        const QSignalBlocker blocks[] = {QSignalBlocker(m_madeUp), QSignalBlocker(m_fromFile), QSignalBlocker(m_file),
                                         QSignalBlocker(m_places), QSignalBlocker(m_radius)};
        (stored.FromFile ? m_fromFile : m_madeUp)->setChecked(true);
        m_file->setText(ToQString(stored.File));
        m_places->setText(ToQString(stored.Places));
        m_radius->setValue(stored.RadiusNm);
    }
    // The source is put to use only for a file; with made-up stations it is left alone and any
    // earlier message is cleared.
    if (stored.FromFile) {
        m_source.Use(stored);
        ShowMessage(ToQString(m_source.Message()), m_source.Failed());
    } else {
        ShowMessage(QString(), false);
    }
    Enable();
}

// Passes on the whole choice, whichever control changed. Enable() comes last because it looks at
// the settings and the source as they are after the choice.
void StationsBox::Apply()
{
    const StationSource::Outcome outcome = m_source.Choose(m_settings, Shown());
    ShowMessage(ToQString(outcome.Message), outcome.Failed);
    Enable();
}

void StationsBox::Browse()
{
    // The dialog starts in the folder of the file already named. If no file is named or that
    // folder is gone, it starts in FlightGear's folder, or in the home folder when FlightGear's
    // file is not there either.
    QString start = QFileInfo(m_file->text()).absolutePath();
    if (m_file->text().isEmpty() || !QFileInfo::exists(start)) {
        start = QFileInfo::exists(m_flightGear) ? QFileInfo(m_flightGear).absolutePath() : QDir::homePath();
    }
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open a station file"), start,
                                                      QStringLiteral("Navaid data (*.csv *.dat *.gz);;All files (*)"));
    // An empty path means the dialog was cancelled; the current choice stays.
    if (path.isEmpty()) {
        return;
    }
    m_file->setText(path);
    if (!m_fromFile->isChecked()) {
        m_fromFile->setChecked(true); // applies
    } else {
        Apply();
    }
}

// A note takes the place of the usual message, in the failure colour, until an empty note ends it.
// Only the first empty note after a real one restores the message, so further empty ones cost
// nothing.
void StationsBox::ShowNote(const QString& note)
{
    if (!note.isEmpty()) {
        ShowMessage(note, true);
        m_noteShown = true;
    } else if (m_noteShown) {
        // The stations are as chosen again: what was read shows instead of the note.
        m_noteShown = false;
        Sync();
    }
}

void StationsBox::ShowMessage(const QString& text, bool failed)
{
    // Compared before the label is set, as afterwards the two would be equal. The same message
    // shown twice is neither announced again nor the cause of another resize.
    const bool changed = text != m_message->text();
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
    SetLiveName(m_message, text);
    m_message->setStyleSheet(failed ? QStringLiteral("color: #a00000") : QString());
    // Nothing is announced while the box is not on screen, as when the constructor fills it.
    if (changed && !text.isEmpty() && isVisible()) {
        Announce(this, text); // heard as it is seen
    }
    if (changed) {
        // A longer message takes more lines: the window grows to keep every control its room.
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop, after the label has its new text. The box is the timer's
            // context, so the call is dropped if the box is destroyed first.
            QWidget* w = window();
            QLayout* layout = w->layout();
            if (layout == nullptr || !w->isVisible()) {
                return;
            }
            // The message wraps, so the height needed can depend on the width. The window only
            // grows: needing 420 at a height of 400 makes it 420, while needing 380 leaves it at
            // 400.
            const int need = layout->hasHeightForWidth() ? layout->totalHeightForWidth(w->width())
                                                         : layout->totalMinimumSize().height();
            if (need > w->height()) {
                w->resize(w->width(), need);
            }
        });
    }
}

// Has to run after each change of the choice, since the controls' state and the radio buttons'
// focus policy are worked out afresh here.
void StationsBox::Enable()
{
    const bool fromFile = m_fromFile->isChecked();
    // Open and FlightGear's stay at hand: choosing a file chooses stations from a file.
    for (QWidget* control :
         {static_cast<QWidget*>(m_file), static_cast<QWidget*>(m_places), static_cast<QWidget*>(m_radius)}) {
        control->setEnabled(fromFile);
    }
    // The radio button shows what is on screen, the stored choice what is in force. Both must say
    // file, and the source must have stations, before there is a route to listen to.
    const StationChoice stored = StationChoice::Read(m_settings);
    m_routeListen->setEnabled(fromFile && stored.FromFile && m_source.Ready() &&
                              !m_source.Selection().Stations.empty());
    // Tab stops at the chosen one of the two; the arrow keys go to the other.
    for (QRadioButton* radio : {m_madeUp, m_fromFile}) {
        radio->setFocusPolicy(radio->isChecked() ? Qt::TabFocus : Qt::NoFocus);
    }
}

void StationsBox::OpenRouteListen()
{
    // The button's state dates from the last Enable(), so the source is asked again before its
    // selection is used.
    if (!m_source.Ready() || m_source.Selection().Stations.empty()) {
        return;
    }
    // Emitted before the new window exists, so a listener can act before the first ident sounds;
    // listened follows once the window has finished.
    emit listening();
    // Its key (Alt+L) presses the button without focusing it: the control that opened route listen
    // is to have the keyboard back when it closes.
    if (m_routeListen->isVisible() && !m_routeListen->hasFocus()) {
        m_routeListen->setFocus(Qt::ShortcutFocusReason);
    }
    // The list and selection are those of this moment. The window is a child of the top-level
    // window and deletes itself on closing, so no pointer to it is kept.
    auto* listen =
        new RouteListenWindow(m_source.List(), m_source.Selection(), m_table, m_sink, m_wpm(), m_volume, window());
    connect(listen, &QDialog::finished, this, &StationsBox::listened);
    // open() makes the window modal to its parent window and returns at once; its end is known
    // only through the finished signal connected above.
    listen->open();
}

} // namespace skylark
