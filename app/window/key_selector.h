#pragma once

class QComboBox;

// Fills a key selector with the key choices and keeps it on a valid entry: a typed character
// that names a choice (in any letter case) selects it, anything else puts the last valid
// entry back, so the box never lacks a selection.
void Attach_Key_Choices(QComboBox* box);
