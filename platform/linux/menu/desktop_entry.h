#pragma once

#include <QString>
#include <QStringList>

// Value encodings of the Desktop Entry Specification, for writing entries that a desktop reads
// back to exactly the texts given here.

// A value of type string or localestring: "\" becomes "\\", newline, tab and carriage return
// become "\n", "\t", "\r", and a leading blank becomes "\s" so that it is not trimmed away.
QString Escape_Desktop_String(const QString& text);

// One argument of an Exec line before the string-level escaping: unchanged when it holds no
// reserved character, otherwise in double quotes with "\"" "`" "$" "\\" preceded by a backslash.
// An empty argument becomes "".
QString Quote_Exec_Argument(const QString& argument);

// The complete Exec value starting argv[0] with the other arguments exactly as given: each
// argument quoted, joined by blanks, string-escaped, and every "%" doubled so that no field code
// is seen.
QString Exec_Value(const QStringList& argv);

// A part of a desktop file id made from a display text: lower-case ASCII letters and digits
// kept, every run of other characters one "-", no "-" at either end ("OrvantheWindows 95" gives
// "orvanthewindows-95"). A text with no ASCII letter or digit gives "x" followed by the hex of
// its UTF-8 bytes, so that different texts still give different ids.
QString Desktop_Id_Part(const QString& text);
