#pragma once

#include "platform/volume.h"

#include <QStringList>

// A volume with a set amount of free space (or none measurable); remembers what was asked.
class FixedVolume : public Volume {
public:
    explicit FixedVolume(std::optional<qint64> freeMiB) : m_freeMiB(freeMiB) {}
    std::optional<qint64> freeMiB(const QString& hostPath) const override {
        asked << hostPath;
        return m_freeMiB;
    }
    mutable QStringList asked;

private:
    std::optional<qint64> m_freeMiB;
};
