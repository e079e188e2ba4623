#include "app/window/preparing_wine_window.h"

#include "app/application.h"

#include <QCoreApplication>

void PreparingWineWindow::preparingWine(bool shown) {
    if (!shown) {
        m_label.hide();
        return;
    }
    m_label.setWindowTitle(ApplicationTitle);
    m_label.setText(PlayMessages::preparingWine());
    m_label.setMargin(24);
    m_label.setAlignment(Qt::AlignCenter);
    m_label.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_label.adjustSize();
    m_label.show();
    // Painted before the wait: the runner that makes the prefix keeps it painted from then on.
    QCoreApplication::processEvents();
}
