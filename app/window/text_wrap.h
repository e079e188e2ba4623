#pragma once

class QFontMetrics;
class QString;

// The narrowest width, at most `limit`, at which `text` (lines broken at "\n" and wrapped at
// word boundaries, or anywhere in Chinese) takes no more lines than at `limit` and no word
// sticks out. A text that
// fits gets its own width; one that must wrap gets lines of even length, so that its last
// line is not left holding a character or two ("錄。").
int Balanced_Text_Width(const QFontMetrics& metrics, const QString& text, int limit);
