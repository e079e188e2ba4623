#pragma once

class QLabel;
class QWidget;
class QAbstractButton;

// Our Ming face runs wider than the one the form was designed with, and a scaled screen leaves
// the window fewer pixels; these make a text fit inside its control without moving the control.

// Draws a caption that is too wide for its button ("確     定") or option with its letters closer
// together, until it fits inside the bevel or beside the mark; every blank stays, at least one
// pixel wide. A caption that fits keeps its natural spacing.
void Fit_Caption(QAbstractButton* button);

// Wraps a label whose one line would come nearer to its panel's right edge than the label
// stands from the left one, onto as many lines as it needs below its designed top, and unwraps
// it again when the room comes back. The lines are of even length (Balanced_Text_Width).
// Returns the label's bottom edge, for the line below it to keep clear of.
int Wrap_Label_Within(QLabel* label, const QWidget* panel);
