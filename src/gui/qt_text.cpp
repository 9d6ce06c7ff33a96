/*
 * Converts the program's GBK texts to and from Qt strings by way of UTF-8. For multi-line boxes it
 * also swaps CR LF and LF line ends, in the matching direction.
 */
#include "gui/qt_text.h"

#include <string_view>

#include "text/gbk.h"

namespace vardel {

QString toQString(const Text& gbk) {
  const std::string utf8 = gbkToUtf8(gbk);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Text fromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return utf8ToGbk(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString toDisplayLines(const Text& gbk) {
  QString text = toQString(gbk);
  // Only the pair is shortened: a lone CR or LF stays as it is.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

Text fromDisplayLines(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return fromQString(lines);
}

}  // namespace vardel
