/*
 * Writes each event as one line of text through Line, which stamps it with the milliseconds since
 * start_ on a steady clock, so that changes to the system time do not disturb the measurements.
 */
#include "material_editor/slot_log.h"

#include <cerrno>
#include <cstring>

#include "files/open_file.h"
#include "text/errors.h"

namespace texhost {
namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

SlotLog::SlotLog(const std::string& path) : file_(files::OpenFile(path, "w")) {
  // When this throws, the destructor does not run, so fclose never gets a null file.
  if (!file_) throw CommandError("cannot write the slot log " + path + ": " + std::strerror(errno));
}

SlotLog::~SlotLog() { std::fclose(file_); }

void SlotLog::Change(unsigned long generation) { Line("change", generation, ""); }

void SlotLog::Request(unsigned long generation) { Line("request", generation, ""); }

void SlotLog::Shown(unsigned long generation, std::chrono::steady_clock::duration renderTime) {
  char render[32];
  // The leading space separates this field in Line's format: 12.5 ms for picture 7 ends the line
  // with 7 12.500.
  std::snprintf(render, sizeof render, " %.3f", Milliseconds(renderTime));
  Line("shown", generation, render);
}

// Written through at once: a log of a run that is cut short keeps its lines.
void SlotLog::Line(const char* event, unsigned long generation, const char* rest) {
  std::fprintf(file_, "%s %.3f %lu%s\n", event, Milliseconds(std::chrono::steady_clock::now() - start_), generation,
               rest);
  std::fflush(file_);
}

}  // namespace texhost
