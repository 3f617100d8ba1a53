// The outcome of a parse or load that can fail: a value, or the text of what
// was wrong. Nothing in libwin32 throws on bad input.
#ifndef TRIHUE_WIN32_RESULT_H
#define TRIHUE_WIN32_RESULT_H

#include <string>
#include <utility>
#include <variant>

namespace win32 {

struct Error {
  std::string message;
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only for a result that is ok().
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  // Only for a result that is not ok().
  const std::string& error() const { return std::get<1>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

}  // namespace win32

#endif
