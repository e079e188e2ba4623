#pragma once

#include <QStringList>
#include <array>

// The keys the player can choose for each direction, in list order: "1".."9", then "A".."Z".
extern const QStringList KeyChoices;

// The byte the game expects for each choice, by the choice's index: the IBM PC keyboard scan
// code (set 1, make code). The digits are the keys of the numeric keypad, not of the digit row.
extern const std::array<quint8, 35> ScanCodeTable;
