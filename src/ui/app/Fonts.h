// The program's fonts by their design names ("Arial", "Times New Roman", "Courier", "MS Sans Serif",
// "Arial Black"), mapped to metric-compatible fonts that are installed.
#pragma once

#include <QFont>
#include <QString>
#include <thread>

namespace skylark {

void InstallFontSubstitutions();

// Reads the system's font list on a second thread while the window is being built, so that the
// first text the window paints does not wait for it (reading the font configuration is the largest
// part of the first paint). Construct after the application and the substitutions; the destructor
// waits for the thread.
class FontListReader {
public:
    FontListReader();
    ~FontListReader();
    FontListReader(const FontListReader&) = delete;
    FontListReader& operator=(const FontListReader&) = delete;

private:
    std::thread m_thread;
};

[[nodiscard]] QFont DesignFont(const QString& family, double points, bool bold = false, bool italic = false);

} // namespace skylark
