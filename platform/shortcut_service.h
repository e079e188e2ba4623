#pragma once

#include "platform/written_files.h"

#include <QByteArray>

class StagedWrites;

// The shell's program-group service, driven by Program Manager command macros.
class ShortcutService {
public:
    virtual ~ShortcutService() = default;
    // Opens the conversation; false when the service cannot be reached or started.
    virtual bool connect() = 0;
    // Carries out one macro ("[CreateGroup(...)]" or "[AddItem(...)]", UTF-8 without the
    // terminating zero). False without a connection, or when the macro cannot be read or
    // carried out.
    virtual bool execute(const QByteArray& macro) = 0;
    // Makes the files that connect and execute write go into batch, put in place by the
    // caller's commit with the others written along with them, instead of each being put in
    // place at once; nullptr goes back to that. Nothing to do for a service that writes no
    // files.
    virtual void stageWritesIn(StagedWrites*) {}
    // What connect and execute wrote to the disk since the previous call (each file with the
    // bytes it holds now, each folder made), so that the install log can name it; then forgets
    // it. Empty for a service that writes no files.
    virtual WrittenFiles takeWritten() = 0;
};
