#pragma once
// The program's texts are GBK bytes; Qt's are UTF-16. Every crossing goes through here.
#include <QString>

#include "text/text.h"

namespace vardel {

QString toQString(const Text& gbk);
// A character GBK cannot hold becomes "?".
Text fromQString(const QString& text);

// A multi-line box ends its lines with CR LF as the program writes them; Qt's text widgets
// end them with LF.
QString toDisplayLines(const Text& gbk);
Text fromDisplayLines(const QString& text);

}  // namespace vardel
