#pragma once
// The program's texts are GBK bytes; Qt's are UTF-16. Every crossing goes through here.
#include <QString>

#include "text/text.h"

namespace vardel {

QString ToQString(const Text& gbk);
// A character GBK cannot hold becomes "?".
Text FromQString(const QString& text);

// A multi-line box ends its lines with CR LF as the program writes them; Qt's text widgets
// end them with LF.
QString ToDisplayLines(const Text& gbk);
Text FromDisplayLines(const QString& text);

}  // namespace vardel
