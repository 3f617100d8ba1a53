#include "platform/system_error.h"


namespace texhost {
namespace {

// The text with each insert (%N, perhaps with a !format! after it) replaced
// and %% as one percent sign. The text is fetched with its inserts ignored,
// which every system message allows, and filled here, so that a message
// with more inserts than the caller knows of reads no argument it lacks.
std::string FillInserts(const std::string& text, std::initializer_list<std::string_view> inserts) {
  std::string filled;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t digits = i + 1;
    size_t end = digits, number = 0;
    while (text[i] == '%' && end < text.size() && end < digits + 2 && text[end] >= '0' && text[end] <= '9') {
      number = number * 10 + size_t(text[end++] - '0');
    }
    if (number == 0) {
      filled += text[i];
      if (text[i] == '%' && digits < text.size() && text[digits] == '%') ++i;
      continue;
    }
    const size_t format = end < text.size() && text[end] == '!' ? text.find('!', end + 1) : std::string::npos;
    if (format != std::string::npos) end = format + 1;
    if (number <= inserts.size()) filled += inserts.begin()[number - 1];
    i = end - 1;
  }
  return filled;
}

}  // namespace

std::string SystemErrorText(DWORD code, std::initializer_list<std::string_view> inserts) {
  char text[1024];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(code) : FillInserts(message, inserts);
}

}  // namespace texhost
