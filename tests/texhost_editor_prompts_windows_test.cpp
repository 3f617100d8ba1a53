// The editor window's prompts as the system shows them: the message boxes
// and the common file dialogs, in Unicode, so that a name beyond the code
// page is shown and chosen as it is. A hook on this thread reads each dialog
// as it becomes active and answers it, inside the dialog's own modal loop.
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/windows_names.h"
#include "material_editor/windows/editor_prompts.h"
#include "support/temp_folder.h"

namespace {

const std::string kName = "\xCE\xA9\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC.txs";  // Ωé日本.txs
const std::wstring kWideName = L"\x03A9\x00E9\x65E5\x672C.txs";

std::wstring WideText(HWND window) {
  std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

// Runs `answer` on each dialog box (#32770) of this thread as it is
// activated, while the hook is in place.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(std::function<void(HWND)> answer) {
    answer_ = std::move(answer);
    hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
  }
  ~DialogAnswerer() {
    UnhookWindowsHookEx(hook_);
    answer_ = nullptr;
  }
  bool Hooked() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    wchar_t className[16] = L"";
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && GetClassNameW(window, className, 16) && std::wstring(className) == L"#32770" &&
        answer_) {
      answer_(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline std::function<void(HWND)> answer_;
  HHOOK hook_ = nullptr;
};

// The text of a message box, and its answer.
struct MessageBoxSeen {
  std::wstring caption;
  std::wstring text;
};

std::function<void(HWND)> ReadAndPress(MessageBoxSeen& seen, int button) {
  return [&seen, button](HWND box) {
    seen.caption = WideText(box);
    seen.text = WideText(GetDlgItem(box, 0xFFFF));  // the message's static text
    PostMessageW(box, WM_COMMAND, button, 0);
  };
}

TEST(EditorPrompts, MessagesShowNamesBeyondTheCodePage) {
  const texhost::EditorPrompts prompts = texhost::PlatformPrompts();
  MessageBoxSeen seen;
  {
    const DialogAnswerer answerer(ReadAndPress(seen, IDOK));
    ASSERT_TRUE(answerer.Hooked());
    prompts.error(nullptr, "The scene was not saved.\n\ncannot write " + kName);
  }
  EXPECT_EQ(seen.caption, L"Material Editor");
  EXPECT_EQ(seen.text, L"The scene was not saved.\n\ncannot write " + kWideName);

  const DialogAnswerer answerer(ReadAndPress(seen, IDNO));
  EXPECT_EQ(prompts.unsavedChanges(nullptr, kName), texhost::UnsavedChanges::kDiscard);
  EXPECT_EQ(seen.text, L"Save the changes to " + kWideName + L"?");
}

// The name is typed into the dialog's file name box, as a person would.
std::function<void(HWND)> TypeName(const std::wstring& path) {
  return [path](HWND dialog) {
    HWND box = GetDlgItem(dialog, cmb13);
    if (!box) box = GetDlgItem(dialog, edt1);
    SetWindowTextW(box, path.c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  };
}

TEST(EditorPrompts, FileDialogsGiveTheChosenNameInUtf8) {
  const TempFolder folder;
  const std::wstring widePath = files::WideFromUtf8(folder.Path()).value() + L"\\" + kWideName;
  const texhost::EditorPrompts prompts = texhost::PlatformPrompts();
  std::optional<std::string> chosen;
  {
    const DialogAnswerer answerer(TypeName(widePath));
    chosen = prompts.savePath(nullptr, texhost::FileKind::kScene);
  }
  EXPECT_EQ(chosen, folder.Path() + "\\" + kName);
  std::ofstream(std::filesystem::path(widePath)) << "scene";
  {
    const DialogAnswerer answerer(TypeName(widePath));
    chosen = prompts.openPath(nullptr, texhost::FileKind::kScene);
  }
  EXPECT_EQ(chosen, folder.Path() + "\\" + kName);
}

}  // namespace
