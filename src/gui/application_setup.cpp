#include "gui/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "build_settings.h"
#include "gui/skin.h"

// Resources compiled into a static library are only linked in when something names them.
static void initResources() {
  Q_INIT_RESOURCE(resources);
  Q_INIT_RESOURCE(skin);
}

namespace vardel {

void useChineseTexts(QApplication& application) {
  // Widgets made from here on take the default locale: the calendar names its months in it.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  auto* translator = new QTranslator(&application);
  if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

void setUpApplication(QApplication& application) {
  initResources();
  useChineseTexts(application);
  QFont font(QString::fromUtf8(kProgramFontFamily));
  font.setPixelSize(kProgramFontPixelSize);
  font.setStyleStrategy(QFont::PreferAntialias);
  QApplication::setFont(font);
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  // Lets the desktop match the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(VARDEL_APP_ID));
  // The program decides when it ends: closing a window asks it first.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // The creation handler switches the skin on; until then the layout is already the skin's.
  application.setStyleSheet(skinStyleSheet(1));
}

}  // namespace vardel
