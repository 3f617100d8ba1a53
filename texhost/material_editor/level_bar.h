// The bar above the material editor's pages that says where in the texture
// the panel stands: the path from the top texture down to the level shown
// ("Map #1 > X Color: Checker"), the level's name in a field that renames it,
// an Up button that goes to the level above and a Kind button that replaces
// or empties the map at this level.
#ifndef TRIHUE_TEXHOST_LEVEL_BAR_H
#define TRIHUE_TEXHOST_LEVEL_BAR_H

#include <windows.h>

#include <functional>
#include <string>

namespace texhost {

class LevelBar {
 public:
  // What a person asks of the bar.
  struct Actions {
    std::function<void()> up;
    std::function<void(const RECT& button)> kind;  // the button on the screen
    std::function<void(const std::string& name)> rename;
  };

  static constexpr int kHeight = 50;
  // Identifiers of the bar's controls.
  enum : int { kPathId = 1, kNameLabelId, kNameId, kUpId, kKindId };

  // A child of `editorWindow`, which places it.
  LevelBar(HWND editorWindow, Actions actions);
  ~LevelBar();
  LevelBar(const LevelBar&) = delete;
  LevelBar& operator=(const LevelBar&) = delete;

  // Shows the path and the level's name; Up and Kind take presses only below
  // the top, and the field only while a dialog is open.
  void Show(const std::string& path, const std::string& name, bool belowTop, bool open);

  HWND Window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Arrange();
  void Command(int id);

  HWND window_ = nullptr;
  Actions actions_;
};

}  // namespace texhost

#endif
