#include "app/application.h"

#include <QFont>
#include <QStyleFactory>

namespace {
void substituteWindowsFonts() {
    // fontconfig knows none of these names; without the substitution the Chinese texts fall
    // back to whatever sans face happens to cover them.
    QFont::insertSubstitution("新細明體", "AR PL UMing TW");
    QFont::insertSubstitution("細明體", "AR PL UMing TW");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle);
    // Ties the window to the installer's own menu entry and icon, which a Wayland desktop can
    // only find through this name.
    setDesktopFileName(QStringLiteral("orvek-setup"));
    substituteWindowsFonts();
    if (QStyle* style = QStyleFactory::create("Windows"))
        setStyle(style);
}

void Application::post() {
    m_quitPending = true;
    // Queued, so a handler that asks runs on to its end, and a request made before the event
    // loop starts still ends it as soon as it runs.
    QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
}
