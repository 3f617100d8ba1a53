#include "models/gltf_json_check.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "text/errors.h"
#include "text/input_excerpt.h"

namespace models {
namespace {

using Json = nlohmann::json;
using texhost::CommandError;
using texhost::InputExcerpt;

// Where the reader is: a container and, in it, the key or the index of the
// value that comes next.
struct Frame {
  bool array = false;
  size_t index = 0;
  std::string key;
  bool unread = false;  // under "extras" or "extensions"
};

class JsonChecker : public nlohmann::json_sax<Json> {
 public:
  explicit JsonChecker(std::string_view json) : json_(json) {}
  const GltfJsonFacts& Facts() const { return facts_; }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t value) override {
    if (!Unread() && (value < INT_MIN || value > INT_MAX)) Fail(std::to_string(value) + kBeyondInt);
    return Value();
  }
  bool number_unsigned(number_unsigned_t value) override {
    if (!Unread() && value > number_unsigned_t(INT_MAX)) Fail(std::to_string(value) + kBeyondInt);
    if (InBuffer() && frames_.back().key == "byteLength") facts_.buffers.back().byteLength = value;
    return Value();
  }
  bool number_float(number_float_t value, const string_t& text) override {
    if (!Unread() && !std::isfinite(value)) Fail("'" + InputExcerpt(text) + "' is beyond the range of a number");
    return Value();
  }
  bool string(string_t& value) override {
    if (InBuffer() && frames_.back().key == "uri") facts_.buffers.back().uri = value;
    return Value();
  }
  bool binary(binary_t&) override { return Value(); }

  bool start_object(std::size_t) override { return Enter(false); }
  bool key(string_t& key) override {
    frames_.back().key = key;
    return true;
  }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(true); }
  bool end_array() override { return Leave(); }

  // The library's message without its number and the text it quotes at
  // any length, "[json.exception.parse_error.101] parse error at line 1,
  // column 9: syntax error while parsing value - invalid literal; last read:
  // '...'", and a short excerpt of the text up to where it stopped.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    std::string_view message = error.what();
    if (const size_t start = message.find("] "); start != std::string_view::npos) message.remove_prefix(start + 2);
    if (const size_t quote = message.find("; last read"); quote != std::string_view::npos) {
      message = message.substr(0, quote);
    }
    const size_t end = std::min(position, json_.size());
    const size_t start = end > kContextBefore ? end - kContextBefore : 0;
    throw CommandError("its JSON is not valid: " + InputExcerpt(message, 160) + ", after '" +
                       InputExcerpt(json_.substr(start, end - start)) + "'");
  }

 private:
  static constexpr const char* kBeyondInt = " is beyond the 32-bit integers that glTF files are read with";
  static constexpr size_t kContextBefore = 16;

  bool Unread() const { return !frames_.empty() && frames_.back().unread; }

  // Inside one of the top-level "buffers": the frames are the document, the
  // array and the buffer.
  bool InBuffer() const {
    return frames_.size() == 3 && frames_[0].key == "buffers" && frames_[1].array && !frames_[2].array;
  }

  bool Enter(bool array) {
    if (frames_.size() >= size_t(kMaxJsonDepth)) {
      Fail("nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    }
    if (frames_.size() == 2 && frames_[0].key == "buffers" && frames_[1].array && !array) facts_.buffers.emplace_back();
    Frame frame;
    frame.array = array;
    if (!frames_.empty()) {
      const Frame& parent = frames_.back();
      frame.unread = parent.unread || (!parent.array && (parent.key == "extras" || parent.key == "extensions"));
    }
    frames_.push_back(std::move(frame));
    return true;
  }

  bool Leave() {
    frames_.pop_back();
    return Value();
  }

  // A value has been read in the container on top.
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }

  // The value now read, as a path from the document: accessors[3].count;
  // only its first levels where it is deep.
  std::string Path() const {
    constexpr size_t kShownLevels = 8;
    std::string path;
    for (const Frame& frame : frames_) {
      if (&frame - frames_.data() == kShownLevels) return path + "...";
      if (frame.array) {
        path += "[" + std::to_string(frame.index) + "]";
      } else {
        if (!path.empty()) path += ".";
        path += InputExcerpt(frame.key);
      }
    }
    return path;
  }

  [[noreturn]] void Fail(const std::string& problem) const {
    throw CommandError("its JSON at " + Path() + ": " + problem);
  }

  std::string_view json_;
  std::vector<Frame> frames_;
  GltfJsonFacts facts_;
};

}  // namespace

GltfJsonFacts CheckGltfJson(std::string_view json) {
  JsonChecker checker(json);
  Json::sax_parse(json.begin(), json.end(), &checker);
  return checker.Facts();
}

}  // namespace models
