// A fresh folder in the system's temporary folder for a test's files,
// removed with everything in it when the test ends.
#ifndef TRIHUE_TESTS_SUPPORT_TEMP_FOLDER_H
#define TRIHUE_TESTS_SUPPORT_TEMP_FOLDER_H

#include <filesystem>
#include <random>
#include <set>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::random_device random;
    // create_directory answers false for a folder that exists already.
    for (int attempt = 0; !error && path_.empty() && attempt < 100; ++attempt) {
      const std::filesystem::path candidate = base / ("trihue-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate, error)) path_ = candidate.string();
    }
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // The names of everything in the folder, hidden files included, in UTF-8
  // (string() would give them in Windows' ANSI code page).
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::u8string name = entry.path().filename().u8string();
      names.insert(std::string(name.begin(), name.end()));
    }
    return names;
  }

 private:
  std::string path_;
};

#endif
