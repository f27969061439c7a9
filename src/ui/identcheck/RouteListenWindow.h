// Route listen: the stations of the route chosen in Ident check, one after another in the order a
// flight meets them, each shown as its chart block and keyed twice at its kind's pitch. Next and
// Back by button or key (N and B, or Page Down and Page Up), Play again (P), Close (Escape); each
// station is said to a screen reader as it comes up. The route is the core's RouteListen.
#pragma once

#include "core/identcheck/RouteListen.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace skylark {

class LetterTable;
class SampleSink;

class RouteListenWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* Title = "Route listen";

    // The stations are copied: the window stands on its own. wpm: the ident's speed; volume: the
    // tones' level, 0..1.
    RouteListenWindow(const StationList& list, const StationSelection& selection, const LetterTable& table,
                      SampleSink* sink, int wpm, double volume, QWidget* parent);

    [[nodiscard]] const RouteListen& Route() const { return m_route; }
    void Next();
    void Back();
    // The current station's idents again.
    void Play();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Show();

    RouteListen m_route;
    SampleSink* m_sink;
    int m_wpm;
    double m_volume;
    QLabel* m_position = nullptr;
    QLabel* m_station = nullptr;
    QLabel* m_kind = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_ident = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace skylark
