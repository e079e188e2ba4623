#pragma once

#include "platform/linux/ini_registry.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/wine/wine_or_ini_registry.h"
#include "platform/linux/wine/wine_registry.h"
#include "support/fake_programs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

// A Wine prefix of our own making and a fake `wine`, alone on PATH, that records every call
// instead of running Wine: its working folder, the Wine variables it got, its arguments and,
// for "reg import FILE", the file's bytes. The stores over it are built as main() builds them.
// The prefix has dosdevices c: -> ../drive_c and z: -> /; the medium is <root>/media/cd with
// an Uninstall.EXE (reached only through z: until linkDrive gives it a letter). For
// "reg export KEY FILE /y" the script sets $out to FILE's host path (FILE given as
// \\?\unix\...), for the behaviour to write to.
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
    // Makes `reg export` write this text (UTF-16LE with a BOM, as Wine does) and exit 0.
    bool setExport(const QString& exportText);

    // A wineserver's folder for the prefix where Debian's Wine keeps it: <root>/tmp/wine-fake/
    // server-<dev>-<ino>, named in <prefix>/wineserver, with TMPDIR <root>/tmp from now on.
    // With `running`, a helper process holds the server's lock on its "lock" file, as a running
    // server does, until the fake ends; without, the lock file is there, as a server that ended
    // leaves it.
    bool makeServer(bool running);

    QProcessRunner runner;
    WineRegistry prefixRegistry;
    IniRegistry ini;
    WineOrIniRegistry registry;

private:
    Prefix m_prefixKind;
    bool m_installed;
    bool m_ready = false;
    std::optional<EnvironmentOverride> m_path;
    std::optional<EnvironmentOverride> m_tmpDir;
    std::unique_ptr<QProcess> m_server;
};
