#pragma once

class QString;

// Where a removal without --yes asks and tells: boxes the user answers. The command line knows
// only this; the window's message boxes serve it (MessageUninstallBoxes).
class UninstallBoxes {
public:
    virtual ~UninstallBoxes() = default;
    // Tells why nothing was removed (error icon, one OK button).
    virtual void tellFailure(const QString& text) = 0;
    // Asks before anything is removed; true only for "Yes" ("No" is the default).
    virtual bool confirm(const QString& question) = 0;
    // Tells the removal's report: the information icon when it went well, the warning icon when
    // it did not.
    virtual void tellOutcome(const QString& report, bool succeeded) = 0;
};
