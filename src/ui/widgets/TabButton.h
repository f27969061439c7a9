// One picture tab of the tab strip: shows its normal, active or hover face with its text.
#pragma once

#include "core/common/TabStrip.h"

#include <QWidget>

namespace skylark {

class TabButton final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString face READ FaceName)
public:
    TabButton(QWidget* parent, int index, const QString& text);
    void SetFace(TabFace face);
    [[nodiscard]] TabFace Face() const { return m_face; }
    [[nodiscard]] QString FaceName() const;
    [[nodiscard]] int Index() const { return m_index; }

public slots:
    // What a click does; Space or Enter on the focused tab do it too.
    void Activate() { emit clicked(m_index); }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_index;
    QString m_text;
    TabFace m_face = TabFace::Normal;
};

} // namespace skylark
