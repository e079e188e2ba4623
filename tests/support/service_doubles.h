#pragma once

#include "platform/launcher.h"
#include "platform/process_snapshot.h"
#include "platform/program_starter.h"
#include "platform/registry.h"
#include "platform/shortcut_service.h"
#include "support/fixed_volume.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <utility>

class FixedProcessSnapshot : public ProcessSnapshot {
public:
    QStringList executablePaths() const override { return paths; }
    QStringList paths;
};

// An in-memory store; `failWrites` makes every write and removal fail the way an unwritable
// store does. Keys listed in `standIn` count as kept in a stand-in until written again.
class MemoryRegistry : public Registry {
public:
    Value readString(const QString& key, const QString& name) const override {
        const auto it = values.find(key + "/" + name);
        if (it == values.end())
            return {};
        return {it->second ? ReadStatus::Found : ReadStatus::NotAString, it->first};
    }
    bool writeStrings(const QList<Entry>& entries, QString* error) override {
        if (failWrites) {
            if (error)
                *error = failure;
            return false;
        }
        for (const Entry& entry : entries) {
            values[entry.key + "/" + entry.name] = {entry.text, true};
            standIn.removeAll(entry.key);
        }
        writes << entries;
        return true;
    }
    QString writeObstacle(const QList<Entry>&) const override { return obstacle; }
    bool removeKeys(const QStringList& keys, QString* error) override {
        if (failWrites) {
            if (error)
                *error = failure;
            return false;
        }
        for (const QString& key : keys)
            values.removeIf([&](auto it) { return it.key().startsWith(key + "/"); });
        return true;
    }
    bool removeKeyIfEmpty(const QString& key, QString* error) override {
        if (failWrites) {
            if (error)
                *error = failure;
            return false;
        }
        // Keys exist here only through their values, so an empty one is never there.
        emptyKeysAsked << key;
        return true;
    }
    bool keptInStandIn(const QString& key) const override { return standIn.contains(key); }
    void setNonString(const QString& path) { values[path] = {QString(), false}; }

    QMap<QString, QPair<QString, bool>> values; // path -> (text, is a string)
    QList<QList<Entry>> writes;                 // every successful writeStrings, in order
    QStringList standIn;
    QStringList emptyKeysAsked; // every removeKeyIfEmpty, in order
    bool failWrites = false;
    QString failure;  // the sentence a failed write gives, "" for none
    QString obstacle; // what writeObstacle tells, "" for none
};

class RecordingLauncher : public Launcher {
public:
    bool open(const QString& program, const QString& workingDir, QString* error) override {
        calls << QStringList{program, workingDir};
        if (!failure.isEmpty() && error)
            *error = failure;
        return failure.isEmpty();
    }
    QList<QStringList> calls;
    QString failure; // non-empty: every start fails with this sentence
};

// Records each start instead of starting anything.
class RecordingStarter : public ProgramStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments,
                       QString* error) override {
        calls << (QStringList{program} + arguments);
        if (!failure.isEmpty() && error)
            *error = failure;
        return failure.isEmpty();
    }
    QList<QStringList> calls;
    QString failure; // non-empty: every start fails with this sentence
};

class RecordingShortcutService : public ShortcutService {
public:
    bool connect() override {
        ++connects;
        connected = connectWorks;
        return connected;
    }
    bool execute(const QByteArray& macro) override {
        macros << macro;
        return connected;
    }
    WrittenFiles takeWritten() override { return std::exchange(written, {}); }
    bool connectWorks = true;
    bool connected = false;
    int connects = 0;
    QList<QByteArray> macros;
    WrittenFiles written; // what takeWritten gives
};
