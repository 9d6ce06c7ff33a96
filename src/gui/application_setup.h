#pragma once
// What every window of the program assumes of the application: one 12-pixel CJK font, the
// same widget style on every desktop, Qt's own texts in Chinese, the skin on and the pictures
// loaded.
class QApplication;

namespace vardel {

// The layout is drawn for this font at 12 pixels (9 points at 96 dpi); a pixel size keeps
// it so on screens of any dpi.
inline constexpr const char* kProgramFontFamily = "WenQuanYi Micro Hei";
inline constexpr int kProgramFontPixelSize = 12;

void setUpApplication(QApplication& application);

// Chinese whatever the system's language: Qt's own texts (the buttons of message boxes and
// file dialogs, the edit menus) and the names of months and days (the calendar). The roster
// window, which sets up the rest its own way, calls this too.
void useChineseTexts(QApplication& application);

}  // namespace vardel
