#include "models/obj_text_check.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "text/errors.h"
#include "text/input_excerpt.h"

namespace models {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Calls `use` with each word of `text`, split at blanks and tabs as the
// library splits them (a NUL byte stays in its word, which it spoils), until
// `use` answers false.
template <class Use>
void ForEachWord(std::string_view text, Use use) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start && !use(text.substr(start, i - start))) return;
  }
}

// A decimal number as the library reads one whole: a sign, digits with a
// decimal point among or after them (at least one digit), an exponent with
// digits; and finite as a float. Its size is told from its digits: only a
// number within a power of ten of the largest float is read to tell.
bool IsFiniteDecimal(std::string_view word) {
  size_t i = 0, digits = 0;
  long leading = 0;  // the power of ten just above its first digit that is not 0, before the exponent
  bool nonzero = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  for (; i < word.size() && IsDigit(word[i]); ++i, ++digits) {
    if (nonzero || word[i] != '0') ++leading, nonzero = true;
  }
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && IsDigit(word[i]); ++i, ++digits) {
      if (!nonzero && word[i] == '0') --leading;
      nonzero = nonzero || word[i] != '0';
    }
  }
  if (digits == 0) return false;
  long exponent = 0;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    const bool negative = i < word.size() && word[i] == '-';
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    size_t exponentDigits = 0;
    for (; i < word.size() && IsDigit(word[i]); ++i, ++exponentDigits) {
      if (exponent < 1000000) exponent = 10 * exponent + (word[i] - '0');
    }
    if (exponentDigits == 0) return false;
    if (negative) exponent = -exponent;
  }
  if (i != word.size()) return false;
  if (!nonzero) return true;
  const long magnitude = leading + exponent;  // the number lies below 10^magnitude, at or above a tenth of it
  if (magnitude <= 38) return true;
  if (magnitude >= 40) return false;
  const std::string text(word);
  return std::isfinite(float(std::strtod(text.c_str(), nullptr)));
}

// A whole number: a sign and digits; its value, held at most a little beyond
// what an int holds, which no index a file can use reaches.
bool ReadIndex(std::string_view word, long long& value) {
  const size_t first = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
  if (first == word.size()) return false;
  value = 0;
  for (size_t k = first; k < word.size(); ++k) {
    if (!IsDigit(word[k])) return false;
    if (value < (1LL << 40)) value = 10 * value + (word[k] - '0');
  }
  if (word[0] == '-') value = -value;
  return true;
}

enum class IndexKind { kVertex, kTextureCoordinate, kNormal };

// "1 vertex", "3 vertices".
std::string CountOf(size_t count, IndexKind kind) {
  if (kind == IndexKind::kVertex) return std::to_string(count) + (count == 1 ? " vertex" : " vertices");
  return std::to_string(count) + (count == 1 ? " normal" : " normals");
}

class LineChecker {
 public:
  LineChecker(size_t number, std::string_view line) : number_(number), line_(line) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw texhost::CommandError("line " + std::to_string(number_) + ": " + texhost::InputExcerpt(line_) + ": " +
                                problem);
  }

  // `kind` "vertex" or "normal": three coordinates or more (a vertex may
  // have a weight or a colour after them), up to a comment.
  void CheckCoordinates(std::string_view body, const char* kind) const {
    size_t numbers = 0;
    bool keyword = true;
    ForEachWord(body, [&](std::string_view word) {
      if (keyword) return keyword = false, true;
      if (word[0] == '#') return false;
      if (!IsFiniteDecimal(word)) Fail("'" + texhost::InputExcerpt(word) + "' is not a finite number");
      ++numbers;
      return true;
    });
    if (numbers < 3) Fail(std::string("a ") + kind + " needs three coordinates");
  }

  // Each corner is v, v/t, v//n or v/t/n, counted from 1 or, below 0, back
  // from the last one so far.
  void CheckFace(std::string_view body, const ObjLineCounts& soFar) const {
    bool keyword = true;
    ForEachWord(body, [&](std::string_view corner) {
      if (keyword) return keyword = false, true;
      std::string_view parts[3];
      size_t count = 0;
      for (std::string_view rest = corner;; ++count) {
        if (count == 3) Fail("'" + texhost::InputExcerpt(corner) + "' is not a corner" + kCornerForms);
        const size_t slash = rest.find('/');
        parts[count] = rest.substr(0, slash);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
      }
      ++count;
      CheckIndex(corner, parts[0], IndexKind::kVertex, soFar.vertices);
      if (count >= 2 && !(count == 3 && parts[1].empty())) {
        CheckIndex(corner, parts[1], IndexKind::kTextureCoordinate, 0);
      }
      if (count == 3) CheckIndex(corner, parts[2], IndexKind::kNormal, soFar.normals);
      return true;
    });
  }

 private:
  static constexpr const char* kCornerForms = " (such as 4, 4/2, 4//3 or 4/2/3)";

  // Texture coordinates, which a preview does not use, are only read, not
  // checked against those before them.
  void CheckIndex(std::string_view corner, std::string_view part, IndexKind kind, size_t available) const {
    long long index = 0;
    if (!ReadIndex(part, index) || index == 0) {
      Fail("'" + texhost::InputExcerpt(corner) + "' is not a corner" + kCornerForms + "; indices count from 1");
    }
    if (kind == IndexKind::kTextureCoordinate) return;
    // Beyond an int, the library would read another index: such an index
    // names nothing a file can hold.
    const unsigned long long magnitude = index > 0 ? static_cast<unsigned long long>(index)
                                                   : static_cast<unsigned long long>(-index);
    if (magnitude <= available && magnitude <= 0x7FFFFFFFULL) return;
    Fail(std::string(kind == IndexKind::kVertex ? "vertex" : "normal") + " index " + texhost::InputExcerpt(part) +
         " is out of range: " + CountOf(available, kind) + (available == 1 ? " comes" : " come") + " before it");
  }

  size_t number_;
  std::string_view line_;
};

// Whether `body`, a line without its leading blanks, begins with `keyword`
// and a blank.
bool Starts(std::string_view body, std::string_view keyword) {
  return body.size() > keyword.size() && body.substr(0, keyword.size()) == keyword && IsBlank(body[keyword.size()]);
}

}  // namespace

void ObjTextCheck::Check(char* text, size_t size) {
  const std::string_view line(text, size);
  size_t first = 0;
  while (first < line.size() && IsBlank(line[first])) ++first;
  const std::string_view body = line.substr(first);
  const LineChecker checker(++number_, line);
  if (Starts(body, "v")) {
    checker.CheckCoordinates(body, "vertex");
    ++counts_.vertices;
  } else if (Starts(body, "vn")) {
    checker.CheckCoordinates(body, "normal");
    ++counts_.normals;
  } else if (Starts(body, "f")) {
    checker.CheckFace(body, counts_);
    ++counts_.faces;
  } else if (Starts(body, "l") || Starts(body, "p") || Starts(body, "t") || Starts(body, "vw") || Starts(body, "s")) {
    ++(body[0] == 'l' ? counts_.lines : body[0] == 'p' ? counts_.points : counts_.unread);
    text[first] = '#';
  }
}

}  // namespace models
