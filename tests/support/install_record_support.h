#pragma once

#include "install/shared_state.h"
#include "platform/setup_error.h"

#include <QString>

// The shared state an install run leaves for the record: the folder as typed and the medium.
inline SharedState installedState(const QString& target, const QString& sourceRoot) {
    SharedState state;
    state.TargetDir = target;
    state.SourceRoot = sourceRoot;
    return state;
}

// Message of the SetupError that `call` throws, or "-" when it throws none.
template <typename Call> QString setupErrorOf(Call call) {
    try {
        call();
    } catch (const SetupError& error) {
        return error.message();
    }
    return "-";
}
