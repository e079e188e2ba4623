#pragma once

#include "platform/process_runner.h"

#include <QString>
#include <QStringList>

// The machine a Windows program is built for, from its PE header.
enum class PeMachine {
    NotPe, // no MZ header leading to a PE signature (or the file cannot be read)
    X86,   // 0x14c: a 32-bit program, like the game
    X64,   // 0x8664
    Other,
};
PeMachine Read_Pe_Machine(const QString& path);

// Where Debian's `wine` script looks for the 32-bit loader that the wine32:i386 package
// installs.
inline const QStringList DebianWine32Loaders = {QStringLiteral("/usr/lib/wine/wine")};

enum class Wine32Support {
    Present,   // 32-bit programs can run
    NoLoader,  // Wine has no 32-bit part here (wine32 is not installed)
    CannotRun, // the 32-bit loader is there but does not run: the kernel cannot run i386
               // programs, or their libraries are missing
};

// Whether the Wine started as winePath can run 32-bit Windows programs on this system. When
// winePath is itself a 32-bit program (an upstream build), that is the loader; when it is a
// 64-bit program, Wine runs 32-bit programs by itself (its WoW64 mode) and Present is assumed;
// when it is a script (Debian's), the loader is the first of loaderCandidates that exists.
// The loader is tried with "--version", which touches no prefix, within 10 s.
Wine32Support Check_Wine_32_Bit(const QString& winePath, const QStringList& loaderCandidates,
                                ProcessRunner& runner);
