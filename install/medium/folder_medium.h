#pragma once

#include "install/medium/medium.h"
#include "install/medium/medium_root.h"

// A medium folder on the host: a mounted disc or a copy of one. Only regular files lying
// below its top folder (MediumRoot) are opened, whatever links lead to them.
class FolderMedium : public Medium {
public:
    explicit FolderMedium(const QString& hostDir) : m_dir(hostDir), m_root(hostDir) {}
    // dir is a host folder; a FIFO is never waited on and a terminal never becomes ours.
    std::unique_ptr<MediumFile> open(const QString& dir, const QString& name) const override;
    bool isGone() const override { return m_root.isGone(); }
    bool readInPlace() const override { return false; }
    QString folder(const QString& name) const override;
    // The folder itself: a program runs on the disc.
    std::optional<QString> runnableFolder(const QString& name, QString* error) const override;

private:
    QString m_dir; // as given
    MediumRoot m_root;
};
