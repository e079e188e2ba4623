#pragma once

#include <QString>

// The one way the installer shows a message to the user.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    // Shows the message in a modal error box (caption "Error", one OK button) and returns when
    // it is dismissed. Returns at once, without showing anything, while a quit is pending.
    virtual void show(const QString& message) = 0;
};
