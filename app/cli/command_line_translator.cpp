#include "app/cli/command_line_translator.h"

#include <QCoreApplication>
#include <QLocale>

QString CommandLineTranslator::fileFor(const QLocale& locale) {
    // Taiwan's, Hong Kong's and China's users all read the window's Traditional Chinese.
    const bool chinese = locale.language() == QLocale::Chinese;
    return chinese ? QStringLiteral(":/translations/orvek-setup_zh_TW.qm")
                   : QStringLiteral(":/translations/orvek-setup_en.qm");
}

CommandLineTranslator::CommandLineTranslator(Process process) {
    // The translations are built into the program: a load cannot fail but by a build fault,
    // which the tests of both languages show.
    // The language of messages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), not of numbers.
    const QLocale messages(QLocale::system().uiLanguages().value(0, QStringLiteral("C")));
    if (process == Process::Window && messages.language() != QLocale::Chinese)
        return;
    if (m_translator.load(fileFor(messages)))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}

CommandLineTranslator::~CommandLineTranslator() {
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}
