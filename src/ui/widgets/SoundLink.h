// The "Sound settings" link of the Help page and both training pages: opens the Sound dialog by
// click, or by Enter or Space once Tab has given it the focus.
#pragma once

#include "ui/widgets/ProgressLink.h"

namespace skylark {

class SoundLink final : public ProgressLink {
    Q_OBJECT
public:
    static constexpr const char* Text = "Sound settings";

    // At twips in parent; the text keeps to the box's right edge when alignRight is set.
    SoundLink(QWidget* parent, const QRect& twips, bool alignRight);
};

} // namespace skylark
