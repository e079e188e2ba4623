#pragma once

#include "platform/game_host.h"
#include "platform/instance_lock.h"
#include "platform/tree_mount.h"
#include "support/service_doubles.h"
#include "support/test_support.h"
#include "system/play_game.h"

#include <QMap>
#include <QStringList>
#include <functional>

// A GameHost that records what it is asked in `calls` ("runObstacle", "makePrefix",
// "attach <folder>", "detach D:", "detachTo <folders>", "run <folder>"), and each program run in
// `programs`, and answers as set. `onCall` (when set) is told of each call as it is made; a run
// that is stopped by then ends at once.
class FakeGameHost : public GameHost {
public:
    QString runObstacle(const QString& workingDir, const QString&) override {
        note("runObstacle");
        return obstacles.value(workingDir);
    }
    bool hasPrefix() const override { return prefix; }
    bool makePrefix(QString* error) override {
        note("makePrefix");
        if (!prefixFailure.isEmpty()) {
            *error = prefixFailure;
            return false;
        }
        prefix = true;
        return true;
    }
    std::optional<QChar> attachCdDrive(const QString& hostFolder, QString* error) override {
        note("attach " + hostFolder);
        if (!driveFailure.isEmpty()) {
            *error = driveFailure;
            return std::nullopt;
        }
        return QChar('D');
    }
    bool detachCdDrive(QChar letter, const QString&, QString*) override {
        note(QString("detach %1:").arg(letter));
        return true;
    }
    bool detachCdDrivesTo(const QStringList& hostFolders, QString*) override {
        note("detachTo " + hostFolders.join(','));
        return true;
    }
    std::optional<int> runToEnd(const QString& workingDir, const QString& program,
                                const std::function<bool()>& stopped, QString*) override {
        programs << program;
        note("run " + workingDir);
        if (stopped && stopped())
            return std::nullopt;
        return 0;
    }

    QStringList calls;
    QStringList programs;
    std::function<void(const QString& call)> onCall;
    bool prefix = true;
    QMap<QString, QString> obstacles; // by working folder
    QString prefixFailure;
    QString driveFailure;

private:
    void note(const QString& call) {
        calls << call;
        if (onCall)
            onCall(call);
    }
};

// A TreeMount that mounts nothing but lists the tree's root as it would be served; an unmount
// is recorded as "unmount", or "unmount at once" for InUse::DetachAtOnce.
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
    bool unmount(InUse inUse, QString*) override {
        calls << (inUse == InUse::DetachAtOnce ? "unmount at once" : "unmount");
        return true;
    }
    QStringList clearLeftovers(QString* error) override {
        calls << "clearLeftovers";
        if (error)
            *error = leftoverFailure;
        return leftovers;
    }

    QStringList calls;
    QStringList missing;
    QStringList leftovers;
    QString leftoverFailure; // the sentence of a leftover mount that stays, "" for none
    QStringList rootNames;
};

class RecordingPlayView : public PlayView {
public:
    void preparingWine(bool shown) override { shownStates << shown; }
    QList<bool> shownStates;
};

// A lock that another run holds, or not.
class FixedInstanceLock : public InstanceLock {
public:
    bool take(QString*) override { return !held; }
    bool held = false;
};

// Play_Game over doubles, for the record's store and drive map the caller gives; the install log
// and the disc's folder lie below `folder`.
struct PlayDoubles {
    FixedProcessSnapshot processes;
    FakeGameHost host;
    FakeTreeMount mounts;
    RecordingErrorBox errors;
    RecordingPlayView view;
    std::function<bool()> stopped;

    static QString installLog(const QString& folder) { return folder + "/state/install-log.json"; }
    static QString discFolder(const QString& folder) { return folder + "/run/orvek-setup/disc"; }

    int play(Registry& registry, const DriveMap& drives, const QString& folder,
             const QString& medium = QString()) {
        const PlayServices services{
            processes,          registry,          drives, host, mounts, errors, view,
            installLog(folder), discFolder(folder)};
        return Play_Game(services, medium, stopped);
    }
};
