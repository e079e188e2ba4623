#pragma once

#include <QString>
#include <cstdio>

// Writes text as it is to stream, in the locale's encoding, and flushes it at once, so that a
// failed write (a full disk, a closed pipe) is seen while a status can still tell of it. False
// with errno set when the write or the flush fails.
bool Print_Text(FILE* stream, const QString& text);

// Print_Text of text and a line break.
bool Print_Line(FILE* stream, const QString& text);

// A message as a line on standard error: "orvek-setup: " and the text with its line breaks
// made blanks, so that each message is one line of a log.
void Print_Message_Line(const QString& message);

// The columns text takes on a terminal: two for each wide character (CJK ideographs, full-width
// forms, Hangul), one for any other.
int Text_Columns(const QString& text);

// The longest start of text that takes at most `columns` columns.
QString Cut_To_Columns(const QString& text, int columns);
