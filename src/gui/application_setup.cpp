#include "gui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include "gui/skin.h"

// Resources compiled into a static library are only linked in when something names them.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(skin);
}

namespace vardel {

void SetUpApplication(QApplication& application) {
  InitResources();
  QFont font(QString::fromUtf8(kProgramFontFamily));
  font.setPixelSize(kProgramFontPixelSize);
  font.setStyleStrategy(QFont::PreferAntialias);
  QApplication::setFont(font);
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  // The program decides when it ends: closing a window asks it first.
  application.setQuitOnLastWindowClosed(false);
  // The creation handler switches the skin on; until then the layout is already the skin's.
  application.setStyleSheet(SkinStyleSheet(1));
}

}  // namespace vardel
