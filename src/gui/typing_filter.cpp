/*
 * Works out which characters the last edit inserted by comparing the box's text with previous_,
 * then filters only those characters, so text already in the box is never dropped. previous_ must
 * hold the text from before each edit, and pass-through must be on while the program sets the
 * text.
 */
#include "gui/typing_filter.h"

#include <algorithm>

namespace vardel {

TypingFilter::TypingFilter(bool digitsOnly, int maxLength, QObject* parent)
    : QValidator(parent), digitsOnly_(digitsOnly), maxLength_(maxLength) {}

QValidator::State TypingFilter::validate(QString& input, int& pos) const {
  if (passThrough_) return Acceptable;
  const QString& old = previous_;
  const qsizetype n = input.size();
  const qsizetype o = old.size();

  // The inserted text ends at the caret when what follows the caret is unchanged; otherwise
  // (an undo, a drop) take the longest common tail.
  qsizetype end = n;
  const qsizetype afterCaret = n - pos;
  // Example: old "12", input "1a2", pos 2. afterCaret is 1, and "2" matches old's last character,
  // so end is 2. start stops at 1, so the inserted text is "a", which a digits-only box drops.
  if (pos >= 0 && pos <= n && afterCaret <= o &&
      QStringView(input).sliced(pos) == QStringView(old).sliced(o - afterCaret)) {
    end = pos;
  } else {
    qsizetype tail = 0;
    while (tail < n && tail < o && input[n - 1 - tail] == old[o - 1 - tail]) ++tail;
    end = n - tail;
  }
  // Caps the common prefix so that it cannot overlap the kept tail in the old text. With old "1"
  // and input "11" at pos 2, the limit is 1, so the inserted text is "1" and not empty.
  const qsizetype prefixLimit = std::min(end, o - (n - end));
  qsizetype start = 0;
  while (start < prefixLimit && input[start] == old[start]) ++start;

  const QStringView inserted = QStringView(input).sliced(start, end - start);
  QString kept;
  for (QChar c : inserted) {
    if (!digitsOnly_ || (c >= u'0' && c <= u'9')) kept.append(c);
  }
  if (maxLength_ > 0) {
    // room counts only the characters outside the insertion. With a limit of 5 and 4 characters
    // already in the box, a 3-character paste keeps 1; when the box is already full, room is 0.
    const qsizetype room = std::max<qsizetype>(0, maxLength_ - (n - inserted.size()));
    kept.truncate(room);
  }
  // When nothing was dropped, input and pos are left as Qt gave them.
  if (kept.size() == inserted.size()) return Acceptable;

  input = input.left(start) + kept + input.sliced(end);
  pos = static_cast<int>(start + kept.size());
  return Acceptable;
}

}  // namespace vardel
