#pragma once

#include "platform/game_host.h"
#include "platform/tree_mount.h"
#include "system/play_game.h"

#include <QMap>
#include <QStringList>

// A GameHost that records what it is asked in `calls` ("runObstacle", "makePrefix",
// "attach <folder>", "detach D:", "detachTo <folders>", "run <folder>") and answers as set.
class FakeGameHost : public GameHost {
public:
    QString runObstacle(const QString& workingDir, const QString&) override {
        calls << "runObstacle";
        return obstacles.value(workingDir);
    }
    bool hasPrefix() const override { return prefix; }
    bool makePrefix(QString* error) override {
        calls << "makePrefix";
        if (!prefixFailure.isEmpty()) {
            *error = prefixFailure;
            return false;
        }
        prefix = true;
        return true;
    }
    std::optional<QChar> attachCdDrive(const QString& hostFolder, QString* error) override {
        calls << "attach " + hostFolder;
        if (!driveFailure.isEmpty()) {
            *error = driveFailure;
            return std::nullopt;
        }
        return QChar('D');
    }
    bool detachCdDrive(QChar letter, const QString&, QString*) override {
        calls << QString("detach %1:").arg(letter);
        return true;
    }
    bool detachCdDrivesTo(const QStringList& hostFolders, QString*) override {
        calls << "detachTo " + hostFolders.join(',');
        return true;
    }
    std::optional<int> runToEnd(const QString& workingDir, const QString&, QString*) override {
        calls << "run " + workingDir;
        return 0;
    }

    QStringList calls;
    bool prefix = true;
    QMap<QString, QString> obstacles; // by working folder
    QString prefixFailure;
    QString driveFailure;
};

// A TreeMount that mounts nothing but lists the tree's root as it would be served.
class FakeTreeMount : public TreeMount {
public:
    QStringList missingParts() const override { return missing; }
    bool mount(const ServedTree& tree, const QString& folder, QString*) override {
        calls << "mount " + folder;
        for (const ServedTree::Entry& entry :
             tree.list(tree.root()).value_or(QList<ServedTree::Entry>{}))
            rootNames << entry.name;
        return true;
    }
    bool unmount(QString*) override {
        calls << "unmount";
        return true;
    }
    QStringList clearLeftovers(QString*) override {
        calls << "clearLeftovers";
        return leftovers;
    }

    QStringList calls;
    QStringList missing;
    QStringList leftovers;
    QStringList rootNames;
};

class RecordingPlayView : public PlayView {
public:
    void preparingWine(bool shown) override { shownStates << shown; }
    QList<bool> shownStates;
};
