#pragma once

#include <QString>

// The machine-wide key/value store holding the install record. Keys are paths with "/"
// separators ("Software/Nimbrell/Vok"), value names are plain names.
class Registry {
public:
    enum class ReadStatus { Found, Missing, NotAString };
    struct Value {
        ReadStatus status = ReadStatus::Missing;
        QString text;
    };
    virtual ~Registry() = default;
    // Missing when the key or the value does not exist or the store cannot be read.
    virtual Value readString(const QString& key, const QString& name) const = 0;
    // Creates the key when needed and stores the value; false when the store cannot be written
    // (the value is then not guaranteed to be stored).
    virtual bool writeString(const QString& key, const QString& name, const QString& text) = 0;
};
