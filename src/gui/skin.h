#pragma once
// The program-wide control skin: flat XP-like frames drawn in the colour of a style number.
#include <QColor>
#include <QString>

namespace vardel {

// 1 blue, 2 olive, 3 silver; any other number gets style 1's colour.
QColor skinFrameColour(int style);

// The application style sheet of a style: frames of group boxes, buttons, edit boxes,
// check boxes and the tab control in the style's colour, and a tab strip short enough
// for the pages' top rows.
QString skinStyleSheet(int style);

}  // namespace vardel
