/*
 * Sets up a temporary Wine prefix and a shell script named wine that logs each call to numbered
 * files. The constructor lays out the folders and the script before it narrows PATH to the bin
 * folder. The script records first and then runs the behaviour text, which setBehaviour and
 * setExport replace; calls() turns the logged files back into Call values. makeServer adds the
 * traces of a wineserver, on request with its lock held.
 */
#include "support/fake_wine.h"

#include "support/file_contents.h"

#include <QDir>
#include <QStringEncoder>

#include <sys/stat.h>

namespace {
QByteArray fakeWine(const QString& callsFolder, const QByteArray& behaviour) {
    return "D='" + QFile::encodeName(callsFolder) +
           "'\n"
           "n=1; while [ -e \"$D/$n.args\" ]; do n=$((n+1)); done\n"
           "{ echo \"cwd=$(pwd)\"; echo \"prefix=$WINEPREFIX\"; echo \"dll=$WINEDLLOVERRIDES\"; "
           "echo \"debug=$WINEDEBUG\"; printf 'arg=%s\\n' \"$@\"; } > \"$D/$n.args\"\n"
           "host() { printf '%s' \"$1\" | /bin/sed -e 's|^\\\\\\\\?\\\\unix||' -e 's|\\\\|/|g'; }\n"
           "if [ \"$1\" = reg ] && [ \"$2\" = import ]; then /bin/cp \"$(host \"$3\")\" "
           "\"$D/$n.reg\"; fi\n"
           "if [ \"$1\" = reg ] && [ \"$2\" = export ]; then out=$(host \"$4\"); fi\n" +
           behaviour + "\n";
}
} // namespace

// Members are built in the header's order, so m_dir has its path before the stores are given
// theirs. m_prefixKind and m_installed are set before the body runs, since writeSystemReg and
// setBehaviour read them there.
FakeWine::FakeWine(Prefix kind, bool installed, int timeLimitMs)
    : prefixRegistry(m_dir.path() + "/prefix", runner, timeLimitMs),
      ini(m_dir.path() + "/config/HKEY_LOCAL_MACHINE.ini"), registry(prefixRegistry, ini),
      m_prefixKind(kind), m_installed(installed) {
    const QDir dir(root());
    // The chain stops at the first failure, which ready() then reports. Folders come before the
    // files and links inside them.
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
    // A NoRegistry prefix starts without system.reg, but a later call for it writes one marked
    // win64.
    const QByteArray arch = m_prefixKind == Prefix::Win32 ? "win32" : "win64";
    return writeText(prefix() + "/system.reg",
                     "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n"
                     "#arch=" +
                         arch + "\n\n" + keys);
}

bool FakeWine::setBehaviour(const QByteArray& shellText) {
    // Without an installed Wine this writes nothing and gives false, so bin stays empty.
    return m_installed && writeScript(root() + "/bin/wine", fakeWine(root() + "/calls", shellText));
}

QList<FakeWine::Call> FakeWine::calls() const {
    QList<Call> calls;
    for (int n = 1;; ++n) {
        const QString base = root() + "/calls/" + QString::number(n);
        const QStringList lines = linesOf(base + ".args");
        // The script writes a cwd= line for every call, so a number without lines means the calls
        // have ended.
        if (lines.isEmpty())
            return calls;
        Call call;
        for (const QString& line : lines) {
            // Cuts at the first "=" only, so dll=mscoree=d gives mscoree=d.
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
            // Skips the two bytes of the BOM; the rest is taken as 16-bit units in the host's byte
            // order, two bytes each.
            const QByteArray text = call.regBytes.mid(2);
            call.regText = QString::fromUtf16(reinterpret_cast<const char16_t*>(text.constData()),
                                              text.size() / 2);
        }
        calls << call;
    }
}

bool FakeWine::setExport(const QString& exportText) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder(exportText);
    // The script copies the bytes from a file because UTF-16 text holds zero bytes, which shell
    // text cannot carry. Other commands fail the test and go straight to exit 0.
    return writeText(root() + "/export.reg", bytes) &&
           setBehaviour("[ \"$2\" = export ] && /bin/cp '" + QFile::encodeName(root()) +
                        "/export.reg' \"$out\"\nexit 0");
}

bool FakeWine::makeServer(bool running) {
    struct stat folder = {};
    // The server folder is named after the prefix's device and inode in hex, so the prefix must
    // exist by now: device 0x801 and inode 0x2a give server-801-2a.
    if (::stat(QFile::encodeName(prefix()).constData(), &folder) != 0)
        return false;
    const QString tmp = root() + "/tmp";
    const QString server = tmp + QString::asprintf("/wine-fake/server-%llx-%llx",
                                                   static_cast<unsigned long long>(folder.st_dev),
                                                   static_cast<unsigned long long>(folder.st_ino));
    if (!QDir().mkpath(server) || !writeText(server + "/lock", "") ||
        !writeText(prefix() + "/wineserver", "wine-fake"))
        return false;
    m_tmpDir.emplace("TMPDIR", QFile::encodeName(tmp));
    if (!running)
        return true;
    // fcntl's lock on the first byte, as wineserver takes it; held until stdin closes.
    m_server = std::make_unique<QProcess>();
    m_server->start("/usr/bin/python3", {"-c",
                                         "import fcntl, sys\n"
                                         "f = open(sys.argv[1], 'r+')\n"
                                         "fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 0)\n"
                                         "print('held', flush=True)\n"
                                         "sys.stdin.read()\n",
                                         server + "/lock"});
    // The helper prints "held" only once it has the lock. LOCK_NB makes it fail at once if the
    // lock is taken, so true means the lock is in place.
    return m_server->waitForReadyRead(10000) && m_server->readAll().startsWith("held");
}
