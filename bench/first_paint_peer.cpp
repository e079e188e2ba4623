// The peer of bench/first_paint_vs_qt.sh: the least a Qt Widgets program does to show a window,
// one label, ended right after its first paint as the installer is.
#include "app/window/exit_after_first_paint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Orvek"));
    new ExitAfterFirstPaint(&label);
    label.show();
    return app.exec();
}
