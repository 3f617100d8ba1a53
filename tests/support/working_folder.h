// The test's working folder changed for a while, so that a program it starts
// can be given names as a person in that folder gives them.
#ifndef TRIHUE_TESTS_SUPPORT_WORKING_FOLDER_H
#define TRIHUE_TESTS_SUPPORT_WORKING_FOLDER_H

#include <filesystem>
#include <string>

class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

#endif
