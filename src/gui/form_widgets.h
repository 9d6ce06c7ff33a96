#pragma once
// The widgets a window table asks for where Qt's own do not behave as the form expects.
#include <functional>
#include <optional>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace vardel {

class TypingFilter;

// A top-level window whose close box asks the program instead of closing: the program
// decides whether and how the window goes.
class FormWindow : public QWidget {
  Q_OBJECT

 public:
  FormWindow(std::function<void()> closeBox, QWidget* parent, Qt::WindowFlags flags);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> closeBox_;
};

// A push button that Return and the keypad's Enter press while it has the focus, as Space
// does; it is no dialog's default button, so Enter elsewhere in the window leaves it alone.
class FormButton : public QPushButton {
  Q_OBJECT

 public:
  explicit FormButton(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A static text that wraps at its width and never elides. Lines are one font pixel size
// apart, as the layout was drawn for: four characters in a 24 x 24 label make two lines
// that both fit.
class FormLabel : public QFrame {
  Q_OBJECT

 public:
  explicit FormLabel(QWidget* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// A single-line box with the typing rules of its row.
class FormLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  FormLineEdit(bool digitsOnly, int maxLength, QWidget* parent = nullptr);
  // Shows the text whole, bypassing the typing rules.
  void setProgramText(const QString& text);

 private:
  TypingFilter* filter_;
};

// A multi-line box. Lines wrap at the box's width.
class FormTextEdit : public QTextEdit {
  Q_OBJECT

 public:
  explicit FormTextEdit(QWidget* parent = nullptr);
  void setProgramText(const QString& text);
  void appendProgramText(const QString& text);
  // The caret to this character position, scrolled into view.
  void placeCaret(int position);

 signals:
  // The user changed the text (typing, pasting, cutting).
  void typed();

 private:
  bool settingText_ = false;
};

// A picture box: a named picture from its top-left corner, clipped to the box. A picture
// is decoded when the box is first painted, or at once when the box is already on screen:
// a window's pictures then cost nothing before the window is mapped.
class FormPicture : public QLabel {
  Q_OBJECT

 public:
  explicit FormPicture(QWidget* parent = nullptr);
  // Empty id: nothing shown.
  void showPicture(const QString& id);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void decodeWaitingPicture();

  std::optional<QString> waitingPicture_;
};

}  // namespace vardel
