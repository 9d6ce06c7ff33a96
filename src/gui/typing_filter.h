#pragma once
// The typing rules of a single-line box: a digits-only box drops every other character
// typed or pasted, one character at a time; a maximum length stops typing there. Both rules
// bind the user only: a text the program sets is shown whole, whatever it holds.
#include <QValidator>

namespace vardel {

class TypingFilter : public QValidator {
  Q_OBJECT

 public:
  TypingFilter(bool digitsOnly, int maxLength, QObject* parent = nullptr);

  // Filters what the last edit inserted, judged against the text before the edit.
  State validate(QString& input, int& pos) const override;

  // The text the box held before the edit in progress.
  void setPrevious(const QString& text) { previous_ = text; }
  // While on, every text passes unchanged: the program is setting the text.
  void setPassThrough(bool on) { passThrough_ = on; }

 private:
  bool digitsOnly_;
  int maxLength_;  // 0: no limit
  QString previous_;
  bool passThrough_ = false;
};

}  // namespace vardel
