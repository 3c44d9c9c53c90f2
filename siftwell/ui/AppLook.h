// The nine application looks (commands 210 to 218): each a Qt style, a palette and a style
// sheet for the frame's bars. The comment list keeps its own colours in every look.
#pragma once

class QWidget;

namespace AppLook {

// The look shown when the settings hold none.
constexpr unsigned Default = 215;

// True for the looks 210 to 218.
bool IsKnown(unsigned look);
// Applies look to the application's style and palette and to frame's style sheet; an
// unknown look number gets the look 215.
void Apply(unsigned look, QWidget& frame);

}  // namespace AppLook
