#include "gui/qt_platform.h"

#include <iostream>

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

#include "form/event_lines.h"
#include "form/message_box.h"
#include "gui/qt_text.h"
#include "gui/skin.h"

namespace vardel {
namespace {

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

std::unique_ptr<QMessageBox> MakeMessageBox(const Text& text, int flags, const Text& title) {
  auto box = std::make_unique<QMessageBox>(IconOf(flags), ToQString(title), ToQString(text), QMessageBox::Ok);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  // A system-modal box stays above every window, other programs' included.
  if ((MessageBoxStyle(flags) & kSystemModal) != 0)
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box;
}

QtPlatform::QtPlatform(std::optional<std::string> chosenFolder)
    : chosenFolder_(std::move(chosenFolder)), endHandler_([](int code) { QCoreApplication::exit(code); }) {}

void QtPlatform::showMessage(const Text& text, int flags, const Text& title) {
  if (IsHeadless()) {
    std::cerr << messageLine(text, flags, title) << std::endl;
    return;
  }
  MakeMessageBox(text, flags, title)->exec();
}

void QtPlatform::openUrl(const Text& address) {
  if (IsHeadless()) {
    std::cerr << openLine(address) << std::endl;
    return;
  }
  QDesktopServices::openUrl(QUrl(ToQString(address)));
}

void QtPlatform::setSkinStyle(int style) { qApp->setStyleSheet(SkinStyleSheet(style)); }

const ProgramFolder& QtPlatform::folder() {
  if (!folder_) {
    const std::string own = QCoreApplication::applicationDirPath().toUtf8().toStdString();
    folder_ = ProgramFolderOfThisProcess(chosenFolder_, own);
  }
  return *folder_;
}

std::string QtPlatform::programDirectory() { return folder().path; }

void QtPlatform::prepareProgramDirectory() {
  if (folder().createOnSave) MakeFolderForSaving(folder().path);
}

bool QtPlatform::isOnline() { return net_.isOnline(); }

bool QtPlatform::canReachInternet() { return net_.canReachInternet(); }

HttpResult QtPlatform::httpGet(const std::string& url, Deadline deadline) {
  return net_.httpGet(url, deadline);
}

MailResult QtPlatform::sendMail(const SmtpRequest& request) { return net_.sendMail(request); }

void QtPlatform::programEnded(int code) {
  if (endHandler_) endHandler_(code);
}

}  // namespace vardel
