#include "install/medium/folder_medium.h"

#include "platform/file_lookup.h"
#include "platform/posix_io.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

class FolderFile : public MediumFile {
public:
    FolderFile(Descriptor fd, qint64 size) : m_fd(std::move(fd)), m_size(size) {}
    qint64 size() const override { return m_size; }
    qint64 read(char* buffer, qint64 maximum) override {
        return Read_Retrying(m_fd.get(), buffer, size_t(maximum));
    }

private:
    Descriptor m_fd;
    qint64 m_size;
};

} // namespace

std::unique_ptr<MediumFile> FolderMedium::open(const QString& dir, const QString& name) const {
    const QByteArray path = QFile::encodeName(Find_Entry_Ignoring_Case(dir, name));
    // Without O_NONBLOCK a FIFO would wait for a writer for ever; O_NOCTTY keeps a terminal from
    // becoming ours. What was opened is checked on the descriptor, never on the path before.
    Descriptor source(Open_Retrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!source.isOpen() || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        !m_root.holds(source.get()))
        return nullptr;
    // Back to blocking reads: a network or user-space file system may answer a non-blocking
    // read of a regular file with EAGAIN.
    if (::fcntl(source.get(), F_SETFL, 0) != 0)
        return nullptr;
    // Only a hint for a larger read-ahead; the copy is the same without it.
    (void)::posix_fadvise(source.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return std::make_unique<FolderFile>(std::move(source), qint64(info.st_size));
}

QString FolderMedium::folder(const QString& name) const {
    return Find_Entry_Ignoring_Case(m_dir, name);
}

std::optional<QString> FolderMedium::runnableFolder(const QString& name, QString*) const {
    return folder(name);
}
