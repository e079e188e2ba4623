// The peer of bench/first_paint_vs_qt.sh: the least a Qt Widgets program does to show a window,
// one label, ended right after its first paint as the installer is. With --full-screen the label
// covers the screen's available area, as the installer's window does.
#include "app/window/exit_after_first_paint.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Orvek"));
    if (argc > 1 && std::strcmp(argv[1], "--full-screen") == 0)
        label.setGeometry(label.screen()->availableGeometry());
    new ExitAfterFirstPaint(&label);
    label.show();
    return app.exec();
}
