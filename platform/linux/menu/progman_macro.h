#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// One Program Manager command as it arrives in an execute: "[Name(arg,arg,...)]".
struct ProgmanCommand {
    QString name;     // e.g. "CreateGroup", "AddItem"
    QStringList args; // unquoted; an omitted argument is an empty string
};

// Reads exactly one command from UTF-8 macro bytes. The grammar is strict so that a text which
// was meant to be one argument can never turn into several: a name of ASCII letters, then a
// comma-separated argument list in parentheses where every argument is either empty or a
// double-quoted text without a double quote in it, then "]" and nothing after it. Returns
// nothing for anything else, including invalid UTF-8 and control characters.
std::optional<ProgmanCommand> Parse_Progman_Macro(const QByteArray& macro);
