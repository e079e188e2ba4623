#pragma once

#include "app/application.h"
#include "app/cli/uninstall_boxes.h"
#include "app/window/message_box.h"

// A removal's boxes as the window's message boxes, with the application title as caption; each
// returns at once while a quit is pending.
class MessageUninstallBoxes : public UninstallBoxes {
public:
    explicit MessageUninstallBoxes(const QuitRequest& quit) : m_quit(quit) {}
    void tellFailure(const QString& text) override {
        Show_Message_Box(m_quit, ApplicationTitle, text);
    }
    bool confirm(const QString& question) override {
        return Ask_Yes_No(m_quit, ApplicationTitle, question);
    }
    void tellOutcome(const QString& report, bool succeeded) override {
        Show_Outcome_Box(m_quit, ApplicationTitle, report, succeeded);
    }

private:
    const QuitRequest& m_quit;
};
