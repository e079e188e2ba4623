#pragma once

#include <QTranslator>

// The command line's words in the language of the locale (LC_ALL, LC_MESSAGES, LANG): every
// Chinese locale (zh_TW, zh_HK, zh_CN, ...) reads them in Traditional Chinese, the window's
// language; any other reads them in English, the sentences it passes on from the window's boxes
// (the removal's report) included. Installed while it lives; needs the application object.
class CommandLineTranslator {
public:
    enum class Process {
        CommandLine,
        // The window's: its sentences stay Chinese whatever the locale, so only the Chinese
        // translation of the command line's own words is taken (a removal that asks still
        // prints its progress).
        Window,
    };
    explicit CommandLineTranslator(Process process = Process::CommandLine);
    ~CommandLineTranslator();
    CommandLineTranslator(const CommandLineTranslator&) = delete;
    CommandLineTranslator& operator=(const CommandLineTranslator&) = delete;

    // The translation the locale chose: ":/translations/orvek-setup_zh_TW.qm" or
    // ":/translations/orvek-setup_en.qm" (for English plurals).
    static QString fileFor(const QLocale& locale);

private:
    QTranslator m_translator;
    bool m_installed = false;
};
