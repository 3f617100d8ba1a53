#include "models/obj_text_check.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "commands/cli.h"
#include "commands/input_excerpt.h"

namespace models {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The words of a line, split at blanks and tabs as the library splits them;
// a NUL byte stays in its word, which it spoils.
std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// A decimal number as the library reads one whole: a sign, digits with a
// decimal point among or after them (at least one digit), an exponent with
// digits; and finite as a float.
bool IsFiniteDecimal(std::string_view word) {
  size_t i = 0, digits = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  for (; i < word.size() && IsDigit(word[i]); ++i) ++digits;
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && IsDigit(word[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    size_t exponentDigits = 0;
    for (; i < word.size() && IsDigit(word[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != word.size()) return false;
  const std::string text(word);
  const double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(float(value));
}

// A whole number: a sign and digits. Its value is cut to the range of a
// long long, which is beyond any index a file can use.
bool ReadIndex(std::string_view word, long long& value) {
  const size_t digits = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
  if (digits == word.size()) return false;
  for (size_t k = digits; k < word.size(); ++k) {
    if (!IsDigit(word[k])) return false;
  }
  const std::string text(word);
  value = std::strtoll(text.c_str(), nullptr, 10);
  return true;
}

// "1 vertex", "3 vertices".
std::string CountOf(size_t count, const std::string& kind) {
  const std::string plural = kind == "vertex" ? "vertices" : kind + "s";
  return std::to_string(count) + " " + (count == 1 ? kind : plural);
}

class LineChecker {
 public:
  explicit LineChecker(size_t number, std::string_view line) : number_(number), line_(line) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw texhost::CommandError("line " + std::to_string(number_) + ": " + texhost::InputExcerpt(line_) + ": " +
                                problem);
  }

  // `kind` "vertex" or "normal": three coordinates or more (a vertex may
  // have a weight or a colour after them), up to a comment.
  void CheckCoordinates(const std::vector<std::string_view>& words, const char* kind) const {
    size_t numbers = 0;
    for (size_t i = 1; i < words.size() && words[i][0] != '#'; ++i, ++numbers) {
      if (!IsFiniteDecimal(words[i])) Fail("'" + texhost::InputExcerpt(words[i]) + "' is not a finite number");
    }
    if (numbers < 3) Fail(std::string("a ") + kind + " needs three coordinates");
  }

  // Each corner is v, v/t, v//n or v/t/n, counted from 1 or, below 0, back
  // from the last one so far.
  void CheckFace(const std::vector<std::string_view>& words, const ObjLineCounts& so_far) const {
    for (size_t i = 1; i < words.size(); ++i) {
      std::string_view parts[3];
      size_t count = 0;
      for (std::string_view rest = words[i];; ++count) {
        const size_t slash = rest.find('/');
        if (count == 3) Fail("'" + texhost::InputExcerpt(words[i]) + "' is not a corner" + kCornerForms);
        parts[count] = rest.substr(0, slash);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
      }
      ++count;
      CheckIndex(words[i], parts[0], "vertex", so_far.vertices);
      if (count >= 2 && !(count == 3 && parts[1].empty())) CheckIndex(words[i], parts[1], "texture coordinate", 0);
      if (count == 3) CheckIndex(words[i], parts[2], "normal", so_far.normals);
    }
  }

 private:
  static constexpr const char* kCornerForms = " (such as 4, 4/2, 4//3 or 4/2/3)";

  // `available` 0: the index is not checked against what comes before, only
  // read (texture coordinates, which a preview does not use).
  void CheckIndex(std::string_view corner, std::string_view part, const std::string& kind, size_t available) const {
    long long index = 0;
    if (!ReadIndex(part, index) || index == 0) {
      Fail("'" + texhost::InputExcerpt(corner) + "' is not a corner" + kCornerForms + "; indices count from 1");
    }
    if (kind == "texture coordinate") return;
    // Beyond an int, the library would read another index: such an index
    // names nothing a file can hold.
    const bool inRange = index >= INT_MIN && index <= INT_MAX &&
                         (index > 0 ? static_cast<unsigned long long>(index) <= available
                                    : 0ULL - static_cast<unsigned long long>(index) <= available);
    if (inRange) return;
    Fail(kind + " index " + texhost::InputExcerpt(part) + " is out of range: " + CountOf(available, kind) +
         (available == 1 ? " comes" : " come") + " before it");
  }

  size_t number_;
  std::string_view line_;
};

}  // namespace

ObjLineCounts CheckObjText(std::string& text) {
  ObjLineCounts counts;
  size_t number = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const size_t lineStart = start;
    const std::string_view line(text.data() + start, end - start);
    ++number;
    start = end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);

    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    const std::string_view body = line.substr(first);
    const auto starts = [&](std::string_view keyword) {
      return body.size() > keyword.size() && body.substr(0, keyword.size()) == keyword && IsBlank(body[keyword.size()]);
    };
    const LineChecker checker(number, line);
    if (starts("v")) {
      checker.CheckCoordinates(WordsOf(body), "vertex");
      ++counts.vertices;
    } else if (starts("vn")) {
      checker.CheckCoordinates(WordsOf(body), "normal");
      ++counts.normals;
    } else if (starts("f")) {
      checker.CheckFace(WordsOf(body), counts);
      ++counts.faces;
    } else if (starts("l") || starts("p") || starts("t") || starts("vw") || starts("s")) {
      ++(body[0] == 'l' ? counts.lines : body[0] == 'p' ? counts.points : counts.unread);
      text[lineStart + first] = '#';
    }
  }
  return counts;
}

}  // namespace models
