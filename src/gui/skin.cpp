/*
 * Builds the application style sheet for a skin style. The style number picks a frame colour from
 * a small table, and that colour fills each %1 in one fixed Qt style sheet for group boxes,
 * buttons, text fields, check boxes and tabs. A number not in the table falls back to the table's
 * first row.
 */
#include "gui/skin.h"

namespace vardel {
namespace {

// One table row: the number callers pass as the style, and the frame colour's red, green and blue,
// each 0 to 255.
struct SkinStyle {
  int number;
  int red, green, blue;
};

// Rows are looked up by number, not by index, so their order matters only for the fallback, which
// takes the first row.
constexpr SkinStyle kSkinStyles[] = {
    {1, 123, 158, 189},  // blue
    {2, 164, 185, 127},  // olive
    {3, 198, 197, 215},  // silver
};

// %1 is the frame colour. Every tab is 18 pixels high in all, so the pages start about 18
// pixels below the tab control's top and their top rows (at 20 to 23) stand clear of the strip.
constexpr char16_t kSheet[] =
    uR"(
QGroupBox {
  border: 1px solid %1;
  border-radius: 3px;
  margin-top: 6px;
}
QGroupBox::title {
  subcontrol-origin: margin;
  subcontrol-position: top left;
  left: 6px;
  padding: 0px 1px;
}
QPushButton {
  border: 1px solid %1;
  border-radius: 3px;
  padding: 0px;
  color: black;
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #ECEBE6);
}
QPushButton:hover {
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #F7E7B5);
}
QPushButton:pressed {
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #E2E1DA, stop:1 #F4F3EE);
}
QPushButton:disabled {
  color: #A19F92;
  border-color: #C9C7BA;
  background-color: #F5F4EA;
}
QLineEdit, QTextEdit, QComboBox, QDateEdit {
  border: 1px solid %1;
  background-color: white;
  selection-background-color: #316AC5;
}
QLineEdit:read-only, QTextEdit[readOnly="true"] {
  background-color: #FBFBF8;
}
QLineEdit:disabled, QComboBox:disabled, QDateEdit:disabled {
  color: #A19F92;
  border-color: #C9C7BA;
  background-color: #F5F4EA;
}
QCheckBox {
  spacing: 3px;
}
QCheckBox::indicator {
  width: 11px;
  height: 11px;
  border: 1px solid %1;
  background-color: white;
}
QCheckBox::indicator:checked {
  image: url(:/skin/check.xpm);
}
QCheckBox::indicator:disabled {
  border-color: #C9C7BA;
  background-color: #F5F4EA;
}
QCheckBox::indicator:checked:disabled {
  image: url(:/skin/check-disabled.xpm);
}
QTabWidget::pane {
  border: 1px solid %1;
  top: -1px;
}
QTabBar::tab {
  height: 16px;
  padding: 0px 6px;
  border: 1px solid %1;
  border-bottom-color: %1;
  background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #ECEBE6);
}
QTabBar::tab:selected {
  height: 15px;
  border-top: 2px solid #FFC83C;
  border-bottom-color: white;
  background-color: white;
}
QTabBar::tab:!selected {
  margin-top: 2px;
  height: 14px;
}
)";

}  // namespace

// Linear search: style 2 gives QColor(164, 185, 127), while 0 or 7 matches no row and gets style
// 1's colour.
QColor skinFrameColour(int style) {
  for (const SkinStyle& entry : kSkinStyles)
    if (entry.number == style) return QColor(entry.red, entry.green, entry.blue);
  const SkinStyle& first = kSkinStyles[0];
  return QColor(first.red, first.green, first.blue);
}

// QColor::name() gives the #rrggbb form, so style 3 puts #c6c5d7 in every %1 place; QString::arg
// replaces each occurrence of the lowest-numbered marker.
QString skinStyleSheet(int style) { return QString::fromUtf16(kSheet).arg(skinFrameColour(style).name()); }

}  // namespace vardel
