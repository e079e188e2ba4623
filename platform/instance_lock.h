#pragma once

#include <QString>

// One installer per user at a time: two runs copying into the same folder would each rename
// files the other is still writing.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the user's installer lock for this process and keeps it until the process ends,
    // however it ends: a killed installer never blocks the next one, and programs the installer
    // starts do not inherit it. Never waits. Taking it again in the same object is the same as
    // taking it once. Returns false, with *error (when given) set to a sentence for the user,
    // when another running installer of the user holds it, or when it cannot be set up (no
    // folder for it, no access); the sentence then names the file and the system's reason.
    virtual bool take(QString* error) = 0;
};
