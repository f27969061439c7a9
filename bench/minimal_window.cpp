// The floor for the start-up benchmark: a bare Qt 6 window of the program's size and caption,
// built with the same compiler flags, doing nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Skylark - Morse Code tutor for Aviation"));
    window.setFixedSize(700, 500);
    window.show();
    return QApplication::exec();
}
