// A group of controls that is one Tab stop, as radio buttons are: Tab reaches the member last used
// (or the first one available), and the arrow keys, Home and End move among the available members,
// round the ends. Moving only moves the focus: Space or Enter still choose.
#pragma once

#include <QObject>
#include <vector>

class QWidget;

namespace skylark {

class RovingFocus final : public QObject {
public:
    RovingFocus(std::vector<QWidget*> members, QObject* parent);
    // Which members may take the focus now (one flag per member, in order).
    void SetAvailable(const std::vector<bool>& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply();
    [[nodiscard]] int IndexOf(const QObject* member) const;

    std::vector<QWidget*> m_members;
    std::vector<bool> m_available;
    int m_stop = 0;
};

} // namespace skylark
