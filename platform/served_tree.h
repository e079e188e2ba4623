#pragma once

#include <QList>
#include <QString>
#include <optional>

// A read-only tree of folders and files that a file system serves as it is: names as the tree
// gives them, nothing written, nothing added.
class ServedTree {
public:
    struct Entry {
        QString name; // as the tree spells it; not "", ".", ".." and without "/"
        bool isFolder = false;
        qint64 size = 0; // in bytes, for a file
        quint64 id = 0;  // the tree's own handle, handed back to list and read
    };

    virtual ~ServedTree() = default;

    // The root folder (its name is not used).
    virtual Entry root() const = 0;
    // The entries of a folder given by this tree, without "." and ".."; nothing when it cannot
    // be read.
    virtual std::optional<QList<Entry>> list(const Entry& folder) const = 0;
    // Reads `size` bytes from `offset` of a file given by this tree into buffer; the caller
    // keeps offset + size within the file's size. False when any of them cannot be read.
    virtual bool read(const Entry& file, qint64 offset, qint64 size, char* buffer) const = 0;
};
