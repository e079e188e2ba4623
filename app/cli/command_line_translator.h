#pragma once

#include <QTranslator>

// The command line's words in the language of the locale (LC_ALL, LC_MESSAGES, LANG): every
// Chinese locale (zh_TW, zh_HK, zh_CN, ...) reads them in Traditional Chinese, the window's
// language; any other reads them in English. The window's own texts are fixed Chinese texts and
// stay so. Installed while it lives; needs the application object.
class CommandLineTranslator {
public:
    CommandLineTranslator();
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
