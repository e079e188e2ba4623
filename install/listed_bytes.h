#pragma once

#include "install/install_run.h"

// The bytes an install run of request is to copy from the medium folder sourceDir: the sizes of
// the listed files found there (names matched ignoring letter case; the music list in its
// "Musics" folder), the video list only for a full install. A file that is not there counts 0:
// the run itself reports it.
qint64 Listed_Bytes(const QString& sourceDir, const InstallRequest& request);
