#pragma once

#include "install/medium/medium_choice.h"

#include <QList>

// Answers the questions about the medium as told, and keeps what it was asked.
class ScriptedMediumAsker : public MediumAsker {
public:
    std::optional<QString> pickMedium(const QStringList& media) override {
        offered << media;
        return pick;
    }
    std::optional<QString> chooseFolder(const QString& message) override {
        told << message;
        return folder;
    }
    int questions() const { return int(offered.size() + told.size()); }

    std::optional<QString> pick;   // the answer to pickMedium; nothing: cancel
    std::optional<QString> folder; // the answer to chooseFolder; nothing: cancel
    QList<QStringList> offered;    // the lists offered to pick from
    QStringList told;              // the messages shown before a folder is chosen
};
