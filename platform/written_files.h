#pragma once

#include "platform/make_path.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What a service wrote to the disk, so that the install log can name it: each file with the
// bytes it holds, and each folder it made.
struct WrittenFiles {
    struct File {
        QString path; // absolute
        QByteArray bytes;
    };
    QList<File> files;
    QList<MadeFolder> folders;
};
