#include "gui/qt_platform.h"

#include <chrono>
#include <iostream>

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include "main_window/addresses.h"
#include "text/gbk.h"
#include "form/message_box.h"
#include "gui/qt_text.h"
#include "gui/skin.h"
#include "net/curl_easy.h"
#include "net/http_client.h"
#include "net/reachability.h"
#include "net/smtp_client.h"

namespace vardel {
namespace {

std::string Quoted(const Text& gbk) {
  std::string quoted = "\"";
  for (char c : GbkToUtf8(gbk)) {
    switch (c) {
      case '\\': quoted += "\\\\"; break;
      case '"': quoted += "\\\""; break;
      case '\r': quoted += "\\r"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      default: quoted += c;
    }
  }
  return quoted + "\"";
}

// The icon bits of the Windows message box styles.
QMessageBox::Icon IconOf(int flags) {
  switch (flags & 0xF0) {
    case 0x10: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

bool IsHeadless() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::string HeadlessMessageLine(const Text& text, int flags, const Text& title) {
  return "message " + std::to_string(flags) + " " + Quoted(title) + " " + Quoted(text);
}

QtPlatform::QtPlatform() : endHandler_([](int code) { QCoreApplication::exit(code); }) {}

void QtPlatform::showMessage(const Text& text, int flags, const Text& title) {
  if (IsHeadless()) {
    std::cerr << HeadlessMessageLine(text, flags, title) << std::endl;
    return;
  }
  QMessageBox box(IconOf(flags), ToQString(title), ToQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // A system-modal box stays above every window, other programs' included.
  if ((MessageBoxStyle(flags) & kSystemModal) != 0)
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.exec();
}

void QtPlatform::openUrl(const Text& address) {
  if (IsHeadless()) {
    std::cerr << "open " << Quoted(address) << std::endl;
    return;
  }
  QDesktopServices::openUrl(QUrl(ToQString(address)));
}

void QtPlatform::setSkinStyle(int style) { qApp->setStyleSheet(SkinStyleSheet(style)); }

std::string QtPlatform::programDirectory() {
  return QCoreApplication::applicationDirPath().toUtf8().toStdString();
}

bool QtPlatform::isOnline() { return IsOnline(); }

bool QtPlatform::canReachInternet() {
  return CanReachInternet(kReachabilityProbeUrl,
                          std::chrono::steady_clock::now() + kRequestTimeLimit);
}

std::string QtPlatform::httpGet(const std::string& url, Deadline deadline) {
  return HttpGet(url, deadline);
}

bool QtPlatform::sendMail(const SmtpRequest& request) { return SendSmtp(request); }

void QtPlatform::programEnded(int code) {
  if (endHandler_) endHandler_(code);
}

}  // namespace vardel
