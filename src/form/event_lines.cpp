/*
 * Builds the one-line written records of a message box and of a browser address, each text passed
 * through quoteText.
 */
#include "form/event_lines.h"

#include "text/quoted_text.h"

namespace vardel {

std::string messageLine(const Text& text, int flags, const Text& title) {
  return "message " + std::to_string(flags) + " " + quoteText(title) + " " + quoteText(text);
}

std::string openLine(const Text& address) { return "open " + quoteText(address); }

}  // namespace vardel
