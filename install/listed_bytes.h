#pragma once

#include "install/install_run.h"

class Medium;

// The bytes an install run of request is to copy from the medium at sourceDir (a folder or an
// image, as SourceDir holds it): the sizes of the listed files found there (names matched
// ignoring letter case; the music list in its "Musics" folder), the video list only for a full
// install. A file that cannot be opened counts 0: the run itself reports it.
qint64 Listed_Bytes(const QString& sourceDir, const InstallRequest& request);

// The bytes of the files `names` in the medium folder `folder` (as Medium::open takes them); a
// file that cannot be opened counts 0.
qint64 Medium_Bytes(const Medium& medium, const QString& folder, const QStringList& names);
