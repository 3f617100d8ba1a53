// texhost edit --window --slot-log FILE: when the sample slot hears of a
// change, asks for a picture and paints one, a line each, in milliseconds
// since the log was opened, so that its speed can be measured:
//
//   change TIME GENERATION   a change that picture GENERATION or a later one shows
//   request TIME GENERATION  the texture copied and picture GENERATION asked for
//   shown TIME GENERATION RENDER  picture GENERATION painted in the window; RENDER
//                            milliseconds it took on the render threads
//
// Only the first change that no request has covered yet is logged, so that
// each change line starts the longest wait of the changes after it.
#ifndef TRIHUE_TEXHOST_SLOT_LOG_H
#define TRIHUE_TEXHOST_SLOT_LOG_H

#include <chrono>
#include <cstdio>
#include <string>

namespace texhost {

class SlotLog {
 public:
  // Throws CommandError when the file cannot be written.
  explicit SlotLog(const std::string& path);
  ~SlotLog();
  SlotLog(const SlotLog&) = delete;
  SlotLog& operator=(const SlotLog&) = delete;

  void Change(unsigned long generation);
  void Request(unsigned long generation);
  void Shown(unsigned long generation, std::chrono::steady_clock::duration renderTime);

 private:
  void Line(const char* event, unsigned long generation, const char* rest);

  std::FILE* file_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace texhost

#endif
