#pragma once

#include "platform/program_starter.h"

// ProgramStarter on Linux through QProcess::startDetached; the failure's sentence is the
// launcher's (LauncherMessages::startFailed).
class DetachedStarter : public ProgramStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments,
                       QString* error) override;
};
