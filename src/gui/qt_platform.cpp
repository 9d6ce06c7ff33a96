#include "gui/qt_platform.h"

#include <iostream>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "form/event_lines.h"
#include "form/form_access.h"
#include "form/message_box.h"
#include "gui/qt_text.h"
#include "gui/skin.h"

namespace vardel {
namespace {

// The icon bits of the Windows message box styles.
QMessageBox::Icon iconOf(int flags) {
  switch (flags & 0xF0) {
    case 0x10: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

bool isHeadless() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

std::unique_ptr<QMessageBox> makeMessageBox(const Text& text, int flags, const Text& title, QWidget* owner) {
  // The owner makes the box its transient: the window manager keeps it above the owner and Qt
  // centres it there.
  auto box = std::make_unique<QMessageBox>(iconOf(flags), toQString(title), toQString(text), QMessageBox::Ok, owner);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  // A system-modal box stays above every window, other programs' included; a box over a
  // window that stays on top must too, or that window hides it.
  const bool ownerOnTop = owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if ((messageBoxStyle(flags) & kSystemModal) != 0 || ownerOnTop) box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  return box;
}

// Where the threads of work run aside hand back their `then`: a receiver on the GUI thread,
// gone (and its undelivered answers with it) once the platform is.
struct QtPlatform::AsideMailbox {
  std::mutex mutex;
  QObject* receiver = nullptr;
};

QtPlatform::QtPlatform(std::optional<std::string> chosenFolder)
    : chosenFolder_(std::move(chosenFolder)),
      endHandler_([](int code) { QCoreApplication::exit(code); }),
      net_(findNetHelperOfThisProgram(), kReachabilityProbeUrl),
      mailbox_(std::make_shared<AsideMailbox>()) {
  mailbox_->receiver = new QObject;
}

QtPlatform::~QtPlatform() {
  std::lock_guard lock(mailbox_->mutex);
  delete mailbox_->receiver;
  mailbox_->receiver = nullptr;
}

void QtPlatform::showMessage(const Text& text, int flags, const Text& title) {
  if (isHeadless()) {
    std::cerr << messageLine(text, flags, title) << std::endl;
    return;
  }
  makeMessageBox(text, flags, title, messageBoxOwner())->exec();
}

QWidget* QtPlatform::messageBoxOwner() const {
  if (!windowLookup_) return nullptr;
  // A closed window's news goes over the main window. A minimised window would take its box
  // down with it, out of sight while it holds the program: such a box is owned by no window.
  for (const Text& window : {messageOwner(), Text(kMainWindow)}) {
    QWidget* widget = window.empty() ? nullptr : windowLookup_(window);
    if (widget && widget->isVisible() && !widget->isMinimized()) return widget;
  }
  return nullptr;
}

void QtPlatform::openUrl(const Text& address) {
  if (isHeadless()) {
    std::cerr << openLine(address) << std::endl;
    return;
  }
  QDesktopServices::openUrl(QUrl(toQString(address)));
}

void QtPlatform::setSkinStyle(int style) {
  // Setting a style sheet restyles every widget, even when it is the sheet already in use.
  const QString sheet = skinStyleSheet(style);
  if (qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
}

const ProgramFolder& QtPlatform::folder() {
  if (!folder_) {
    const std::string own = QCoreApplication::applicationDirPath().toUtf8().toStdString();
    folder_ = programFolderOfThisProcess(chosenFolder_, own);
  }
  return *folder_;
}

std::string QtPlatform::programDirectory() { return folder().path; }

void QtPlatform::prepareProgramDirectory() {
  if (folder().createOnSave) makeFolderForSaving(folder().path);
}

bool QtPlatform::isOnline() { return assumedOnline_ || net_.isOnline(); }

bool QtPlatform::canReachInternet() { return assumedOnline_ || net_.canReachInternet(); }

HttpResult QtPlatform::httpGet(const std::string& url, Deadline deadline) { return net_.httpGet(url, deadline); }

MailResult QtPlatform::sendMail(const SmtpRequest& request) { return net_.sendMail(request); }

void QtPlatform::programEnded(int code) {
  ended_ = true;
  if (endHandler_) endHandler_(code);
}

void QtPlatform::runAside(std::function<void()> work, std::function<void()> then, WhileWaiting look) {
  const bool busy = look == WhileWaiting::BusyCursor;
  if (busy) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  ++asideWorkPending_;
  std::function<void()> answer = [this, then = std::move(then), busy, owner = messageOwner()] {
    --asideWorkPending_;
    if (busy) QGuiApplication::restoreOverrideCursor();
    if (ended_) return;
    const Text outerOwner = messageOwner();
    setMessageOwner(owner);
    then();
    setMessageOwner(outerOwner);
  };
  QTimer::singleShot(0, mailbox_->receiver, [mailbox = mailbox_, work = std::move(work), answer = std::move(answer)] {
    std::thread([mailbox, work, answer]() mutable {
      work();
      std::lock_guard lock(mailbox->mutex);
      if (mailbox->receiver) QMetaObject::invokeMethod(mailbox->receiver, std::move(answer), Qt::QueuedConnection);
    }).detach();
  });
}

}  // namespace vardel
