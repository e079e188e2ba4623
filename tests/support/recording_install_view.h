#pragma once

#include "install/install_view.h"

#include <QList>
#include <QStringList>

// Records what the install run shows. `log` keeps every call in order ("name ABC.MKF",
// "overall 3", "file 32768", "repaint", ...); the typed members keep the latest state.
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
    }
    void setFilePosition(qint64 position) override {
        filePositions << position;
        log << QString("file %1").arg(position);
    }
    void setFileName(const QString& name) override {
        fileNames << name;
        log << "name " + name;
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
};
