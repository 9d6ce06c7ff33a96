/*
 * Qt widget subclasses that bend Qt's defaults to how the form behaves. The window and button
 * redirect Qt's close and key handling to the program's own paths. The two edit boxes share one
 * pattern: text the program sets goes through a flag raised around the set call, so the typing
 * rules and the typed signal see only the user's own changes. The label lays out its own lines at
 * a tighter pitch than Qt would. A picture is held as a pending id and decoded only once the box
 * is painted or already visible.
 */
#include "gui/form_widgets.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextLayout>

#include "gui/picture_loader.h"
#include "gui/typing_filter.h"

namespace vardel {

FormWindow::FormWindow(std::function<void()> closeBox, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), closeBox_(std::move(closeBox)) {}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open; only the callback decides, and with no callback the
  // close box does nothing.
  event->ignore();
  if (closeBox_) closeBox_();
}

FormButton::FormButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

void FormButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Keypad Enter arrives with KeypadModifier set; masking it out lets that key count as
  // unmodified, while Ctrl+Return and similar go to QPushButton.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (!enter || modifiers != Qt::NoModifier) return QPushButton::keyPressEvent(event);
  // A held key presses once: the box the click may open takes the repeats.
  if (!event->isAutoRepeat()) click();
  // Accepted even when it is a repeat, so a held Enter does not travel up to the parent widgets.
  event->accept();
}

FormLabel::FormLabel(QWidget* parent) : QFrame(parent) {}

void FormLabel::setText(const QString& text) {
  // Unchanged text skips the repaint.
  if (text == text_) return;
  text_ = text;
  update();
}

void FormLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (text_.isEmpty()) return;
  QString shown = text_;
  // "\r\n" is replaced first so that a Windows line end becomes one break, not two.
  shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  shown.replace(QChar(u'\n'), QChar::LineSeparator);

  const QFontMetrics metrics(font());
  const int step = QFontInfo(font()).pixelSize();
  // The font's own line is a little taller than its pixel size; centre the glyphs in the
  // narrower line.
  const qreal shift = (metrics.height() - step) / 2.0;

  QTextLayout layout(shown, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = -shift;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // Each line gets the full contents width; the wrap mode breaks inside a word when one word is
    // wider than that.
    line.setLineWidth(contentsRect().width());
    line.setPosition(QPointF(0, y));
    // Lines advance by the pixel size, not by metrics.height(), which gives the tighter pitch the
    // layout expects.
    y += step;
  }
  layout.endLayout();

  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  layout.draw(&painter, contentsRect().topLeft());
}

FormLineEdit::FormLineEdit(bool digitsOnly, int maxLength, QWidget* parent)
    : QLineEdit(parent), filter_(new TypingFilter(digitsOnly, maxLength, this)) {
  // The row's maximum length binds typing only (see TypingFilter); Qt's own limit would
  // also cut what the program sets.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(filter_);
  connect(this, &QLineEdit::textChanged, filter_, &TypingFilter::setPrevious);
}

void FormLineEdit::setProgramText(const QString& text) {
  // Pass-through is on only for this setText, so the validator admits the whole text; textChanged
  // still reaches the filter's setPrevious.
  filter_->setPassThrough(true);
  setText(text);
  filter_->setPassThrough(false);
}

FormTextEdit::FormTextEdit(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // settingText_ is true only inside setProgramText and appendProgramText, so typed fires only for
  // the user's edits.
  connect(this, &QTextEdit::textChanged, this, [this] {
    if (!settingText_) emit typed();
  });
}

void FormTextEdit::setProgramText(const QString& text) {
  settingText_ = true;
  setPlainText(text);
  settingText_ = false;
}

void FormTextEdit::appendProgramText(const QString& text) {
  settingText_ = true;
  // A separate cursor on the document appends at the end without taking over the widget's own
  // caret.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  settingText_ = false;
}

void FormTextEdit::placeCaret(int position) {
  QTextCursor cursor(document());
  // characterCount includes the final paragraph separator: "abc" gives 4, so valid positions are 0
  // to 3, and a negative position becomes 0.
  cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
  setTextCursor(cursor);
  ensureCursorVisible();
  // At position 0 the scroll bar is also forced to its minimum, so the view shows the very top.
  if (position == 0) verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

FormPicture::FormPicture(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setScaledContents(false);
}

void FormPicture::showPicture(const QString& id) {
  // A newer id replaces one still waiting, so only the last id is ever decoded.
  waitingPicture_ = id;
  if (isVisible()) decodeWaitingPicture();
}

void FormPicture::paintEvent(QPaintEvent* event) {
  // Decoding runs before QLabel paints, so the pixmap is already set when it draws.
  decodeWaitingPicture();
  QLabel::paintEvent(event);
}

void FormPicture::decodeWaitingPicture() {
  if (!waitingPicture_) return;
  // The pending id is cleared as it is taken, so each id is decoded at most once.
  const QString id = *std::exchange(waitingPicture_, std::nullopt);
  if (id.isEmpty())
    clear();
  else
    setPixmap(QPixmap::fromImage(loadPicturePart(picturePath(id), size())));
}

}  // namespace vardel
