#pragma once

#include "app/cli/command_line_translator.h"
#include "platform/quit_request.h"

#include <QApplication>

inline const char* const ApplicationTitle = "Orvek Windows 95安裝程式";

// The application object: its title, its look and the quit flag.
class Application : public QApplication, public QuitRequest {
public:
    Application(int& argc, char** argv);

    void post() override;
    bool pending() const override { return m_quitPending; }

private:
    bool m_quitPending = false;
    // What a mode with boxes also prints (a removal's progress) follows a Chinese locale as the
    // command line does; the window's texts are fixed Chinese texts.
    CommandLineTranslator m_commandLineWords{CommandLineTranslator::Process::Window};
};
