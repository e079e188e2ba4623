#pragma once

#include "platform/linux/ini_registry.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/wine/wine_or_ini_registry.h"
#include "platform/linux/wine/wine_registry.h"
#include "support/fake_programs.h"

#include <QTemporaryDir>

// A Wine prefix of our own making and a fake `wine`, alone on PATH, that records every call
// instead of running Wine: its working folder, the Wine variables it got, its arguments and,
// for "reg import FILE", the file's bytes. The stores over it are built as main() builds them.
// The prefix has dosdevices c: -> ../drive_c and z: -> /; the medium is <root>/media/cd with
// an Uninstall.EXE (reached only through z: until linkDrive gives it a letter).
class FakeWine {
    QTemporaryDir m_dir; // first: everything below lives in it

public:
    enum class Prefix { Win64, Win32, NoRegistry };
    struct Call {
        QString workingDir;
        QString winePrefix;
        QString dllOverrides;
        QString debug;
        QStringList arguments;
        QByteArray regBytes; // the imported file as given, BOM included
        QString regText;     // the same decoded from UTF-16LE, BOM left out
    };

    explicit FakeWine(Prefix prefix = Prefix::Win64, bool installed = true,
                      int timeLimitMs = WineRegistry::DefaultTimeLimitMs);

    bool ready() const { return m_ready; }
    QString root() const { return m_dir.path(); }
    QString prefix() const { return root() + "/prefix"; }
    QString iniPath() const { return root() + "/config/HKEY_LOCAL_MACHINE.ini"; }
    QString medium() const { return root() + "/media/cd/"; }
    // `root` with "\" for "/", as it appears inside a Z:\ path.
    QString windowsRoot() const;

    bool linkDrive(char letter, const QString& target);
    // Writes system.reg: Wine's header with the prefix's arch line, then keys (Wine's format).
    bool writeSystemReg(const QByteArray& keys);
    // What the fake does after recording the call (shell text; "exit 0" unless changed).
    bool setBehaviour(const QByteArray& shellText);
    QList<Call> calls() const;

    QProcessRunner runner;
    WineRegistry prefixRegistry;
    IniRegistry ini;
    WineOrIniRegistry registry;

private:
    Prefix m_prefixKind;
    bool m_installed;
    bool m_ready = false;
    std::optional<EnvironmentOverride> m_path;
};
