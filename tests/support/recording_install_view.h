#pragma once

#include "install/install_view.h"

#include <QList>
#include <QStringList>
#include <functional>

// Records what the install run shows. `log` keeps every call in order ("name ABC.MKF",
// "overall 3", "file 32768", "repaint", ...); the typed members keep the latest state. The
// on... hooks, when set, let a test act at that moment of a copy: once a file's name is shown,
// once the medium file is open and measured, after each chunk.
class RecordingInstallView : public InstallView {
public:
    void showGauges() override {
        gaugesShown = true;
        log << "show";
    }
    void setOverallMaximum(qint64 maximum) override {
        overallMaximum = maximum;
        log << QString("overall max %1").arg(maximum);
    }
    void setOverallPosition(qint64 position) override {
        overallPositions << position;
        log << QString("overall %1").arg(position);
    }
    void setFileMaximum(qint64 maximum) override {
        fileMaximums << maximum;
        log << QString("file max %1").arg(maximum);
        if (onFileMaximum)
            onFileMaximum(maximum);
    }
    void setFilePosition(qint64 position) override {
        filePositions << position;
        log << QString("file %1").arg(position);
        if (onFilePosition)
            onFilePosition(position);
    }
    void setFileName(const QString& name) override {
        fileNames << name;
        log << "name " + name;
        if (onFileName)
            onFileName(name);
    }
    void setConfirmEnabled(bool enabled) override {
        confirmStates << enabled;
        log << QString("confirm %1").arg(enabled);
    }
    void repaint() override {
        ++repaints;
        log << "repaint";
    }

    QStringList log;
    bool gaugesShown = false;
    qint64 overallMaximum = -1;
    QList<qint64> overallPositions, fileMaximums, filePositions;
    QStringList fileNames;
    QList<bool> confirmStates;
    int repaints = 0;
    std::function<void(const QString& name)> onFileName;
    std::function<void(qint64 maximum)> onFileMaximum;
    std::function<void(qint64 position)> onFilePosition;
};
