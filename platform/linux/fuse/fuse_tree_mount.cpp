#include "platform/linux/fuse/fuse_tree_mount.h"

#include "platform/program_lookup.h"

#define FUSE_USE_VERSION 35
#include <QCoreApplication>
#include <fuse.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

QString FuseMountMessages::cannotMount(const QString& folder, const QString& reason) {
    return QCoreApplication::translate("FuseTreeMount", "無法把光碟映像檔掛載到 %1（%2）")
        .arg(folder, reason);
}

QString FuseMountMessages::cannotUnmount(const QString& folder, const QString& reason) {
    return QCoreApplication::translate("FuseTreeMount", "無法卸載 %1 的光碟映像檔（%2）")
        .arg(folder, reason);
}

QString FuseMountMessages::unreadableTree(const QString& path) {
    return QCoreApplication::translate("FuseTreeMount", "光碟映像檔的資料夾 %1 無法讀取").arg(path);
}

namespace {
const QByteArray FileSystemType = QByteArrayLiteral("fuse.orvek-setup");
// A disc holds a few hundred entries; an image that claims far more, or folders nested deeper
// than a disc allows, is damaged or made to exhaust us.
constexpr int MaxEntries = 200000;
constexpr int MaxDepth = 64;
constexpr int UnmountTries = 5;
// Tenths of a second that the serving thread is given to end after an unmount.
constexpr int EndTicksAfterUnmount = 50;
constexpr int EndTicksAfterDetach = 10;
} // namespace

struct FuseTreeMount::Served {
    struct Node {
        ServedTree::Entry entry;
        QList<QByteArray> children; // names, for a folder
    };
    // Cleared once the mount's owner may let the tree go: a detached mount is still served,
    // but then reads nothing.
    const ServedTree* tree = nullptr;
    std::mutex treeLock;
    QHash<QByteArray, Node> nodes; // by path from the root: "/", "/MUSICS/001.MID"
    fuse* session = nullptr;
    std::atomic_bool ended{false};

    Served() = default;
    Served(const Served&) = delete;
    Served& operator=(const Served&) = delete;
    // The last of the owner and a serving thread that was let go ends the session: a thread let
    // go ends once its mount is gone, and its session must not outlive it.
    ~Served() {
        if (session) {
            fuse_unmount(session); // finds the mount gone and only closes the device
            fuse_destroy(session);
        }
    }

    // Indexes folder (at path) and what lies below it; false with the folder's path in *failed
    // when a folder cannot be read or the tree is beyond a disc's bounds.
    bool index(const ServedTree::Entry& folder, const QByteArray& path, int depth,
               QByteArray* failed) {
        const std::optional<QList<ServedTree::Entry>> entries = tree->list(folder);
        if (!entries || depth > MaxDepth || nodes.size() + entries->size() > MaxEntries) {
            *failed = path;
            return false;
        }
        // Children are inserted below: no reference into the index is held across them.
        QList<QByteArray> children;
        for (const ServedTree::Entry& entry : *entries) {
            const QByteArray name = QFile::encodeName(entry.name);
            if (name.isEmpty() || name == "." || name == ".." || name.contains('/') ||
                children.contains(name))
                continue;
            children << name;
            const QByteArray childPath = (path == "/" ? path : path + '/') + name;
            if (entry.isFolder) {
                if (!index(entry, childPath, depth + 1, failed))
                    return false;
            } else {
                nodes.insert(childPath, Node{entry, {}});
            }
        }
        nodes.insert(path, Node{folder, children});
        return true;
    }
};

namespace {
using Served = FuseTreeMount::Served;

Served& served() {
    return *static_cast<Served*>(fuse_get_context()->private_data);
}

const Served::Node* nodeAt(const char* path) {
    const auto it = served().nodes.constFind(QByteArray(path));
    return it == served().nodes.constEnd() ? nullptr : &*it;
}

int getAttributes(const char* path, struct stat* attributes, fuse_file_info*) {
    const Served::Node* node = nodeAt(path);
    if (!node)
        return -ENOENT;
    std::memset(attributes, 0, sizeof *attributes);
    attributes->st_uid = ::getuid();
    attributes->st_gid = ::getgid();
    if (node->entry.isFolder) {
        attributes->st_mode = S_IFDIR | 0555;
        attributes->st_nlink = 2;
    } else {
        attributes->st_mode = S_IFREG | 0444;
        attributes->st_nlink = 1;
        attributes->st_size = node->entry.size;
        attributes->st_blocks = (node->entry.size + 511) / 512;
    }
    return 0;
}

int readFolder(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
               fuse_readdir_flags) {
    const Served::Node* node = nodeAt(path);
    if (!node)
        return -ENOENT;
    if (!node->entry.isFolder)
        return -ENOTDIR;
    fill(buffer, ".", nullptr, 0, fuse_fill_dir_flags(0));
    fill(buffer, "..", nullptr, 0, fuse_fill_dir_flags(0));
    for (const QByteArray& name : node->children) {
        if (fill(buffer, name.constData(), nullptr, 0, fuse_fill_dir_flags(0)) != 0)
            break;
    }
    return 0;
}

int openFile(const char* path, fuse_file_info* file) {
    const Served::Node* node = nodeAt(path);
    if (!node)
        return -ENOENT;
    if (node->entry.isFolder)
        return -EISDIR;
    if ((file->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    // A disc never changes while it is served: the kernel may keep what it read.
    file->keep_cache = 1;
    return 0;
}

int readFile(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info*) {
    const Served::Node* node = nodeAt(path);
    if (!node)
        return -ENOENT;
    if (offset < 0)
        return -EINVAL;
    if (offset >= node->entry.size)
        return 0;
    const qint64 count = std::min<qint64>(qint64(size), node->entry.size - offset);
    Served& state = served();
    const std::lock_guard<std::mutex> held(state.treeLock);
    if (!state.tree || !state.tree->read(node->entry, offset, count, buffer))
        return -EIO;
    return int(count);
}

void* initialize(fuse_conn_info*, fuse_config* config) {
    // Names are the tree's, and the tree never changes: lookups may be kept.
    config->entry_timeout = 3600;
    config->attr_timeout = 3600;
    config->negative_timeout = 60;
    return fuse_get_context()->private_data;
}

fuse_operations operations() {
    fuse_operations ops = {};
    ops.getattr = getAttributes;
    ops.readdir = readFolder;
    ops.open = openFile;
    ops.read = readFile;
    ops.init = initialize;
    return ops;
}

// "\040" and the like, as the mount table writes a blank, a tab, a line break and "\".
QByteArray unescapeMountField(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

FuseTreeMount::FuseTreeMount(ProcessRunner& runner, const QString& pathVariable, QString device,
                             QString mountTable)
    : m_runner(runner),
      m_fusermount(Find_Program_On_Absolute_Path(QStringLiteral("fusermount3"), pathVariable)),
      m_device(std::move(device)), m_mountTable(std::move(mountTable)) {}

FuseTreeMount::~FuseTreeMount() {
    // Nothing is left to tell a failure to. A mount that would not go is answered with errors
    // until the process ends; its thread cannot be joined, and a joinable one may not be
    // destroyed.
    if (!m_folder.isEmpty() && !unmount(InUse::WaitAMoment, nullptr) && m_serving.joinable())
        m_serving.detach();
}

QStringList FuseTreeMount::missingParts() const {
    QStringList missing;
    if (!QFileInfo(m_device).exists())
        missing << m_device;
    if (m_fusermount.isEmpty())
        missing << QStringLiteral("fusermount3");
    return missing;
}

bool FuseTreeMount::mount(const ServedTree& tree, const QString& folder, QString* error) {
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!m_folder.isEmpty())
        return fail(FuseMountMessages::cannotMount(folder, QStringLiteral("already mounted")));
    auto state = std::make_shared<Served>();
    state->tree = &tree;
    QByteArray failed;
    if (!state->index(tree.root(), QByteArrayLiteral("/"), 0, &failed))
        return fail(FuseMountMessages::unreadableTree(QFile::decodeName(failed)));

    // The first argument only names the program; the options make the mount read-only and say
    // whose it is.
    QByteArray program = QByteArrayLiteral("orvek-setup");
    QByteArray options = QByteArrayLiteral("-oro,fsname=orvek-setup,subtype=orvek-setup");
    char* argv[] = {program.data(), options.data(), nullptr};
    fuse_args args = FUSE_ARGS_INIT(2, argv);
    const fuse_operations ops = operations();
    fuse* session = fuse_new(&args, &ops, sizeof ops, state.get());
    fuse_opt_free_args(&args);
    if (!session)
        return fail(FuseMountMessages::cannotMount(folder, QStringLiteral("fuse_new")));
    // libfuse tells its reason on standard error only; errno is what the kernel said.
    errno = 0;
    if (fuse_mount(session, QFile::encodeName(folder).constData()) != 0) {
        const int reason = errno;
        fuse_destroy(session);
        return fail(FuseMountMessages::cannotMount(folder, reason ? systemReason(reason)
                                                                  : QStringLiteral("fuse_mount")));
    }
    state->session = session;
    m_served = state;
    m_folder = folder;
    // The thread keeps its own reference: a thread let go (endServing) still finds its state.
    m_serving = std::thread([state] {
        (void)fuse_loop(state->session); // ends when the mount is taken away
        state->ended = true;
    });
    return true;
}

bool FuseTreeMount::runFusermount(const QStringList& arguments, QString* reason) {
    if (m_fusermount.isEmpty()) {
        *reason = QStringLiteral("fusermount3 not found");
        return false;
    }
    ProcessRunner::Request request;
    request.program = m_fusermount;
    request.arguments = arguments;
    request.workingDir = QStringLiteral("/");
    request.timeLimitMs = 10000;
    const ProcessRunner::Result result = m_runner.run(request);
    *reason = result.message;
    return result.succeeded();
}

void FuseTreeMount::forgetTree() {
    const std::lock_guard<std::mutex> held(m_served->treeLock);
    m_served->tree = nullptr;
}

void FuseTreeMount::endServing(int ticks) {
    forgetTree();
    for (int i = 0; i < ticks && !m_served->ended; ++i)
        QThread::msleep(100);
    if (m_served->ended)
        m_serving.join();
    else {
        // A detached mount stays served until its last open file is closed; the thread then
        // ends by itself, or with the process.
        m_serving.detach();
    }
    m_served.reset();
}

bool FuseTreeMount::unmount(InUse inUse, QString* error) {
    if (m_folder.isEmpty())
        return true;
    QString reason;
    bool gone = false;
    const int tries = inUse == InUse::WaitAMoment ? UnmountTries : 0;
    for (int i = 0; i < tries && !gone; ++i) {
        if (i > 0)
            QThread::msleep(1000);
        gone = runFusermount({QStringLiteral("-u"), m_folder}, &reason);
    }
    if (!gone)
        gone = runFusermount({QStringLiteral("-u"), QStringLiteral("-z"), m_folder}, &reason);
    if (!gone) {
        // The tree is the caller's and may go once this returns: a mount that stays answers
        // every read with an error instead of reading what is gone.
        forgetTree();
        if (error)
            *error = FuseMountMessages::cannotUnmount(m_folder, reason);
        return false;
    }
    endServing(inUse == InUse::WaitAMoment ? EndTicksAfterUnmount : EndTicksAfterDetach);
    m_folder.clear();
    return true;
}

QStringList FuseTreeMount::clearLeftovers(QString* error) {
    QFile table(m_mountTable);
    if (!table.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FuseMountMessages::cannotUnmount(m_mountTable, table.errorString());
        return {};
    }
    const QByteArray owner = "user_id=" + QByteArray::number(::getuid());
    QStringList cleared;
    QStringList failures;
    for (const QByteArray& line : table.readAll().split('\n')) {
        const qsizetype dash = line.indexOf(" - ");
        if (dash < 0)
            continue;
        const QList<QByteArray> mountFields = line.left(dash).split(' ');
        const QList<QByteArray> fsFields = line.mid(dash + 3).split(' ');
        if (mountFields.size() < 5 || fsFields.size() < 3 || fsFields[0] != FileSystemType ||
            !fsFields[2].split(',').contains(owner))
            continue;
        const QString folder = QFile::decodeName(unescapeMountField(mountFields[4]));
        if (folder == m_folder)
            continue;
        QString reason;
        // The server is gone: nothing answers in the folder, and a lazy unmount never waits.
        if (runFusermount({QStringLiteral("-u"), QStringLiteral("-z"), folder}, &reason))
            cleared << folder;
        else
            failures << FuseMountMessages::cannotUnmount(folder, reason);
    }
    if (error)
        *error = failures.join('\n');
    return cleared;
}
