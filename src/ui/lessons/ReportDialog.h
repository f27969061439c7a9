// The incident-report dialog: the public record of the 1997 Corpus Christi localizer incident,
// in a text box that can be read, selected and copied but not changed.
#pragma once

#include "ui/widgets/UntitledDialog.h"

class QPlainTextEdit;

namespace skylark {

class frmNTSB final : public UntitledDialog {
    Q_OBJECT
public:
    explicit frmNTSB(QWidget* parent = nullptr);
    // The report as loaded; every edit of the box is undone back to it.
    [[nodiscard]] const QString& ReportText() const { return m_reportText; }
    // The report, in short lines ending in CR LF.
    [[nodiscard]] static QString Report();

private:
    void Text1_Change();

    QPlainTextEdit* m_text = nullptr;
    QString m_reportText;
    bool m_restoring = false;
};

} // namespace skylark
