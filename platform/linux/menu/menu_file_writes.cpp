/*
 * Puts menu files on the disk or into a batch and keeps the notes in step with them.
 */
#include "platform/linux/menu/menu_file_writes.h"

#include "platform/atomic_file.h"

#include <QFile>

bool Write_Menu_File(const QString& path, const QByteArray& bytes, const MenuWrites& writes) {
    // A failed write returns before the notes are touched, so an earlier note of the path stays.
    if (!(writes.batch ? writes.batch->stage(path, bytes) : Write_File_Atomically(path, bytes)))
        return false;
    Forget_Menu_File(path, writes.written);
    if (writes.written)
        writes.written->files.append({path, bytes});
    return true;
}

void Unwrite_Menu_File(const QString& path, const MenuWrites& writes) {
    // Needs the same writes the file was written with: without its batch the file would stay
    // staged, and a file of that path on the disk would go instead.
    if (writes.batch)
        writes.batch->unstage(path);
    else
        (void)QFile::remove(path);
    Forget_Menu_File(path, writes.written);
}

void Forget_Menu_File(const QString& path, WrittenFiles* written) {
    if (written)
        written->files.removeIf([&](const WrittenFiles::File& file) { return file.path == path; });
}

bool Make_Menu_Folder(const QString& folder, WrittenFiles* written) {
    QList<MadeFolder> made;
    const bool done = Make_Path(folder, &made);
    // Folders made before a failure are noted as well: they are ours to take away.
    if (written)
        written->folders += made;
    return done;
}
