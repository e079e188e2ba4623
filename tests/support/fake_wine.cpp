#include "support/fake_wine.h"

#include "support/file_contents.h"

#include <QDir>

namespace {
QByteArray fakeWine(const QString& callsFolder, const QByteArray& behaviour) {
    return "D='" + QFile::encodeName(callsFolder) +
           "'\n"
           "n=1; while [ -e \"$D/$n.args\" ]; do n=$((n+1)); done\n"
           "{ echo \"cwd=$(pwd)\"; echo \"prefix=$WINEPREFIX\"; echo \"dll=$WINEDLLOVERRIDES\"; "
           "echo \"debug=$WINEDEBUG\"; printf 'arg=%s\\n' \"$@\"; } > \"$D/$n.args\"\n"
           "if [ \"$1\" = reg ] && [ \"$2\" = import ]; then /bin/cp \"$3\" \"$D/$n.reg\"; fi\n" +
           behaviour + "\n";
}
} // namespace

FakeWine::FakeWine(Prefix kind, bool installed, int timeLimitMs)
    : prefixRegistry(m_dir.path() + "/prefix", runner, timeLimitMs),
      ini(m_dir.path() + "/config/HKEY_LOCAL_MACHINE.ini"), registry(prefixRegistry, ini),
      m_prefixKind(kind), m_installed(installed) {
    const QDir dir(root());
    m_ready = dir.mkpath("bin") && dir.mkpath("calls") && dir.mkpath("prefix/drive_c") &&
              dir.mkpath("prefix/dosdevices") && dir.mkpath("media/cd") &&
              writeText(medium() + "Uninstall.EXE", "MZ") &&
              QFile::link("../drive_c", prefix() + "/dosdevices/c:") &&
              QFile::link("/", prefix() + "/dosdevices/z:") &&
              (kind == Prefix::NoRegistry || writeSystemReg("")) &&
              (!installed || setBehaviour("exit 0"));
    // Only our folder: the system's own wine must never be found instead.
    m_path.emplace("PATH", QFile::encodeName(root() + "/bin"));
}

QString FakeWine::windowsRoot() const {
    return QString(root()).replace('/', '\\');
}

bool FakeWine::linkDrive(char letter, const QString& target) {
    return QFile::link(target, prefix() + "/dosdevices/" + letter + ":");
}

bool FakeWine::writeSystemReg(const QByteArray& keys) {
    const QByteArray arch = m_prefixKind == Prefix::Win32 ? "win32" : "win64";
    return writeText(prefix() + "/system.reg",
                     "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
                     "#arch=" +
                         arch + "\n\n" + keys);
}

bool FakeWine::setBehaviour(const QByteArray& shellText) {
    return m_installed && writeScript(root() + "/bin/wine", fakeWine(root() + "/calls", shellText));
}

QList<FakeWine::Call> FakeWine::calls() const {
    QList<Call> calls;
    for (int n = 1;; ++n) {
        const QString base = root() + "/calls/" + QString::number(n);
        const QStringList lines = linesOf(base + ".args");
        if (lines.isEmpty())
            return calls;
        Call call;
        for (const QString& line : lines) {
            const QString value = line.mid(line.indexOf('=') + 1);
            if (line.startsWith("cwd="))
                call.workingDir = value;
            else if (line.startsWith("prefix="))
                call.winePrefix = value;
            else if (line.startsWith("dll="))
                call.dllOverrides = value;
            else if (line.startsWith("debug="))
                call.debug = value;
            else
                call.arguments << value;
        }
        if (QFile::exists(base + ".reg")) {
            call.regBytes = contentsOf(base + ".reg");
            const QByteArray text = call.regBytes.mid(2);
            call.regText = QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData()),
                                              text.size() / 2);
        }
        calls << call;
    }
}
