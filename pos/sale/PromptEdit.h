#pragma once
// The amount edit of the two line prompts: "." decimals, two of them, no grouping, no arrows.

class QDoubleSpinBox;
class QWidget;

namespace sale {

QDoubleSpinBox* newPromptEdit(QWidget* parent, const char* name, double maximum);
// Focus in the edit with its whole text selected.
void focusSelected(QDoubleSpinBox* edit);

} // namespace sale
