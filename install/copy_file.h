#pragma once

#include "install/install_view.h"
#include "install/repaint_pacer.h"
#include "platform/error_box.h"

#include <QString>

// Where Copy_File reads and writes, as host folders, and what it drives while it copies.
struct CopyContext {
    QString sourceDir; // the medium folder; names are looked up in it ignoring letter case
    QString targetDir; // the install folder; files get the names as listed
    InstallView& view;
    ErrorBox& errors;
    RepaintPacer& pacer;
};

// Copies one listed file in 32,768-byte chunks (one read and one write each), showing its name
// and driving the per-file gauge. The file is written under a temporary name beside the final
// one and renamed over it only once complete, so a failed copy leaves no partial file and an
// earlier installed copy intact. Reports its own failure in an error box ("unable to install
// file" + name when the medium file cannot be opened, "copy error " + name for anything that
// goes wrong afterwards) and returns false; true when the file is in place. The data is not
// flushed to the disk: one flush of the whole file system at the end is much cheaper.
bool Copy_File(const QString& name, const CopyContext& ctx);
