// The baseline: the least a Qt Widgets program can do to put a frameless window of the
// clock's size and flags on the screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    window.resize(600, 425);
    window.show();
    return app.exec();
}
