// SPDX-License-Identifier: MIT
// The nine application looks (commands 210 to 218): each a Qt style, a palette and a style
// sheet for the frame's bars. The comment list keeps its own colours in every look.
#pragma once

#include <QColor>

class QWidget;

namespace AppLook {

// The look shown when the settings hold none.
constexpr unsigned Default = 215;

// True for the looks 210 to 218.
bool IsKnown(unsigned look);
// Applies look to the application's style and palette and to frame's style sheet; an
// unknown look number gets the look 215. The style draws the check boxes of selected list
// rows as those of other rows, so that their marks stay readable.
void Apply(unsigned look, QWidget& frame);

// The standard toolbar's face in a look: a gradient from top to bottom.
struct ToolBarFace {
    QColor top;
    QColor bottom;
};
// The toolbar's face of look (of 215 for an unknown number).
ToolBarFace ToolBarColors(unsigned look);

}  // namespace AppLook
