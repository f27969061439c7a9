// The floors for the start-up benchmark: a bare Qt 6 window of the program's size and caption,
// built with the same compiler flags, doing nothing else; with --text, the same window showing one
// line of text, which is the least any window with words in it pays for the font configuration,
// font files and text shaping.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Skylark - Morse Code tutor for Aviation"));
    window.setFixedSize(700, 500);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto* label = new QLabel(QStringLiteral("Morse Code tutor for Aviation"), &window);
        label->move(20, 20);
    }
    window.show();
    return QApplication::exec();
}
