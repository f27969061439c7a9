// Ident check's stations: made-up ones (the default), or the stations of a navaid data file near a
// place or along a route, within a radius; and route listen, which plays the route's stations one
// after another. A file or place that cannot be used is said, and the stations chosen before stay
// (nothing is written until a choice can be used). The check reads the choice when the next round
// begins.
#pragma once

#include "core/identcheck/RealStations.h"

#include <QGroupBox>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace skylark {

class LetterTable;
class SampleSink;

class StationsBox final : public QGroupBox {
    Q_OBJECT
public:
    // FlightGear's navaids, where Debian's flightgear-data-base installs them.
    static constexpr const char* FlightGearNavaids = "/usr/share/games/flightgear/Navaids/nav.dat.gz";

    // source: the check's stations (the file read once for both). wpm: the ident speed route listen
    // keys at (the check's setting). flightGear: where FlightGear's file is looked for (tests give
    // their own).
    StationsBox(const SettingsStore& settings, StationSource& source, const LetterTable& table, SampleSink* sink,
                std::function<int()> wpm, QWidget* parent, QString flightGear = QString::fromLatin1(FlightGearNavaids));

    // Shows the stored choice (the file is read when the choice is from a file).
    void Sync();
    // What the check says of the stations when a round could not use them as chosen; empty: all is well.
    void ShowNote(const QString& note);
    // The controls in the order Tab visits them.
    [[nodiscard]] QList<QWidget*> TabStops() const;
    // Opens route listen on the stations chosen (nothing when there are none).
    void OpenRouteListen();
    // The tones' level, 0..1, as the Morse sounds use it.
    void SetVolume(double volume) { m_volume = volume; }

signals:
    // Route listen is about to play: the check falls silent.
    void listening();
    // Route listen closed.
    void listened();

private:
    void Apply();
    void Browse();
    void ShowMessage(const QString& text, bool failed);
    void Enable();
    [[nodiscard]] StationChoice Shown() const;

    const SettingsStore& m_settings;
    const LetterTable& m_table;
    SampleSink* m_sink;
    std::function<int()> m_wpm;
    QString m_flightGear;
    StationSource& m_source;
    double m_volume = 1.0;
    bool m_noteShown = false; // the message shows the check's note, not the choice's
    QRadioButton* m_madeUp = nullptr;
    QRadioButton* m_fromFile = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_useFlightGear = nullptr;
    QLineEdit* m_places = nullptr;
    QSpinBox* m_radius = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_routeListen = nullptr;
};

} // namespace skylark
