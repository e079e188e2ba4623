#pragma once

#include <QString>
#include <optional>

// True when the text begins with an ASCII drive letter and a colon ("C:").
bool Starts_With_Drive_Letter(const QString& text);

// Maps the folder texts the installer shows and stores ("C:\Nimbrell") to host paths through
// Wine's drive mapping. Absolute Linux paths are taken as they are.
class DriveMap {
public:
    explicit DriveMap(QString winePrefix);
    // The prefix of $WINEPREFIX when it is absolute, else ~/.wine.
    static DriveMap fromEnvironment();

    // "X:\rest" (or "X:" alone) becomes <prefix>/dosdevices/x:/rest with "\" turned into "/";
    // "C:" falls back to <prefix>/drive_c when dosdevices/c: does not exist. Empty for relative
    // texts, drive-relative texts ("C:rest") and drive letters with no mapping.
    std::optional<QString> toHost(const QString& folderText) const;

    // The Windows path Wine gives the absolute host path: the deepest folder on the way to it
    // that a drive letter's dosdevices link leads to (the first letter from a to z when several
    // do) becomes that letter's root, the rest follows with "\" ("/media/cd/Uninstall.EXE" ->
    // "D:\Uninstall.EXE" when d: leads to /media/cd). The path need not exist; its existing part
    // decides. Where no letter leads anywhere on the way, "Z:" + the path with "\" (a new
    // prefix links z: to "/").
    QString toWindows(const QString& hostPath) const;

    const QString& prefix() const { return m_prefix; }

private:
    QString m_prefix;
};
