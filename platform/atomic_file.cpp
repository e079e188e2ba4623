/*
 * Stages one file and commits it only if staging succeeded; an empty failure list means success.
 */
#include "platform/atomic_file.h"

#include "platform/staged_writes.h"

bool Write_File_Atomically(const QString& path, const QByteArray& bytes) {
    StagedWrites alone;
    return alone.stage(path, bytes) && alone.commit().isEmpty();
}
