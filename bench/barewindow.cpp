// The baselines: the least a Qt Widgets program can do to put a frameless window of the
// clock's size and flags on the screen; with --wake it also wakes once a second and draws
// nothing, with --label it sets a label to the time once a second, the least a Qt Widgets
// clock can do.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    window.resize(600, 425);
    QTimer second;
    if (mode == QLatin1String("--label")) {
        auto *label = new QLabel(&window);
        (new QVBoxLayout(&window))->addWidget(label);
        QObject::connect(&second, &QTimer::timeout, label, [label] {
            label->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        });
        second.start(1000);
    } else if (mode == QLatin1String("--wake")) {
        second.start(1000);
    }
    window.show();
    return app.exec();
}
