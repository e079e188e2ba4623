/*
 * Reads the first header bytes of program files to learn what they are built for, and uses this to
 * judge whether Wine can run 32-bit programs. The ELF class of the Wine program picks the loader
 * or settles the answer; a loader, once picked, is run to see whether it works.
 */
#include "platform/linux/wine/wine_support.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
constexpr int LoaderTimeLimitMs = 10000;

enum class ElfClass { NotElf, Bits32, Bits64 };

ElfClass Read_Elf_Class(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ElfClass::NotElf;
    const QByteArray header = file.read(5);
    // The literal is split because "\x7fE" would be read as one longer hex escape.
    if (header.size() < 5 || !header.startsWith("\x7f"
                                                "ELF"))
        return ElfClass::NotElf;
    return header[4] == 1 ? ElfClass::Bits32 : ElfClass::Bits64;
}
} // namespace

PeMachine Read_Pe_Machine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PeMachine::NotPe;
    const QByteArray dosHeader = file.read(64);
    if (dosHeader.size() < 64 || !dosHeader.startsWith("MZ"))
        return PeMachine::NotPe;
    // The PE header's offset fills the last four of the 64 bytes read: 0x3c + 4 = 64.
    const quint32 peOffset = qFromLittleEndian<quint32>(dosHeader.constData() + 0x3c);
    if (!file.seek(peOffset))
        return PeMachine::NotPe;
    const QByteArray peHeader = file.read(6);
    // The length is given because the text would otherwise end at its first NUL and match on "PE"
    // alone.
    if (peHeader.size() < 6 || !peHeader.startsWith(QByteArray("PE\0\0", 4)))
        return PeMachine::NotPe;
    switch (qFromLittleEndian<quint16>(peHeader.constData() + 4)) {
    case 0x14c:
        return PeMachine::X86;
    case 0x8664:
        return PeMachine::X64;
    default:
        return PeMachine::Other;
    }
}

Wine32Support Check_Wine_32_Bit(const QString& winePath, const QStringList& loaderCandidates,
                                ProcessRunner& runner) {
    QString loader;
    // Links are resolved first; a missing file gives an empty path, so it reads as NotElf and the
    // candidates are tried.
    switch (Read_Elf_Class(QFileInfo(winePath).canonicalFilePath())) {
    case ElfClass::Bits32:
        loader = winePath;
        break;
    case ElfClass::Bits64:
        return Wine32Support::Present;
    case ElfClass::NotElf:
        for (const QString& candidate : loaderCandidates) {
            if (QFileInfo(candidate).isFile()) {
                loader = candidate;
                break;
            }
        }
        if (loader.isEmpty())
            return Wine32Support::NoLoader;
        break;
    }
    ProcessRunner::Request request;
    request.program = loader;
    request.arguments = QStringList{"--version"};
    request.workingDir = QFileInfo(loader).absolutePath();
    request.environment = {{"WINEDEBUG", "-all"}};
    request.timeLimitMs = LoaderTimeLimitMs;
    return runner.run(request).succeeded() ? Wine32Support::Present : Wine32Support::CannotRun;
}
