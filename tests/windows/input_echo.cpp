// A top-level window with a menu bar, a button and a trackbar that prints, a
// line each, what input does to them, so that a test driving it with real
// mouse and key events can read what arrived. First it prints where its parts
// are on the screen, then "ready"; where a menu's first item is once the menu
// is open; Escape closes it.
#include <windows.h>
#include <commctrl.h>

#include <cstdarg>
#include <cstdio>

namespace {

// Input travels from the message loop in main to EchoWindowProc, which prints a line for what it
// recognises. WM_CREATE makes the controls inside CreateWindowExA, so trackbar is set before main
// checks it and before PrintLayout measures it. An open menu runs a message loop of its own, so
// its item is measured from WM_ENTERIDLE and not from main's loop.
constexpr char kClassName[] = "InputEchoWindow";
constexpr char kTitle[] = "Input echo";
// The button, the menu item and the accelerators all arrive as WM_COMMAND with their number in the
// low word, so these numbers must differ.
constexpr int kButtonId = 101;
constexpr int kTrackbarId = 102;
constexpr int kUndoCommand = 201;
constexpr int kCloseCommand = 202;
constexpr int kTrackbarMaximum = 100;

HWND trackbar = nullptr;
// Kept for measuring the open menu. The menu bar owns it and destroys it with the window.
HMENU edit_menu = nullptr;
// WM_ENTERIDLE can come many times while one menu is open; this holds the output to one line per
// opening.
bool menu_item_printed = false;

// Every line is flushed at once: the test waits for it while this runs on.
void PrintLine(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::putchar('\n');
  // Output to a pipe is buffered in blocks, so a line would otherwise stay in this process.
  std::fflush(stdout);
}

void PrintScreenRect(const char* name, const RECT& rect) {
  PrintLine("%s %ld %ld %ld %ld", name, rect.left, rect.top, rect.right, rect.bottom);
}

// A rectangle in the client coordinates of `window`, printed in the screen's.
void PrintOnScreen(const char* name, HWND window, RECT rect) {
  // A RECT is laid out as two POINTs, the top left and bottom right corners, so both are mapped in
  // one call.
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  PrintScreenRect(name, rect);
}

// The window and menu item rectangles come in screen coordinates already; those of the button,
// channel and thumb are in the control's own client coordinates and have to be mapped.
void PrintLayout(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  PrintScreenRect("window", rect);
  GetMenuItemRect(window, GetMenu(window), 0, &rect);
  PrintScreenRect("edit menu", rect);
  HWND button = GetDlgItem(window, kButtonId);
  GetClientRect(button, &rect);
  PrintOnScreen("button", button, rect);
  SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&rect));
  PrintOnScreen("channel", trackbar, rect);
  SendMessageA(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
  PrintOnScreen("thumb", trackbar, rect);
}

const char* TrackbarEventName(int code) {
  switch (code) {
    case TB_THUMBTRACK: return "drag";
    case TB_THUMBPOSITION: return "drop";
    case TB_ENDTRACK: return "end";
    default: return "step";
  }
}

HMENU CreateMenuBar() {
  edit_menu = CreatePopupMenu();
  // The text after the tab is only shown; the shortcut itself works through the accelerator table
  // in main.
  AppendMenuA(edit_menu, MF_STRING, kUndoCommand, "&Undo\tCtrl+Z");
  HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit_menu), "&Edit");
  return bar;
}

// Once a menu is open and idle its items have their places on the screen.
void PrintOpenMenu() {
  if (menu_item_printed) {
    return;
  }
  RECT rect;
  // With no window given, the call looks for the window of the open pop-up menu. If it fails, the
  // flag stays false and the next idle message tries again.
  if (GetMenuItemRect(nullptr, edit_menu, 0, &rect)) {
    PrintScreenRect("undo item", rect);
    menu_item_printed = true;
  }
}

void CreateControls(HWND window) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  CreateWindowExA(0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                  20, 20, 120, 32, window, reinterpret_cast<HMENU>(kButtonId), instance, nullptr);
  // This class exists only once InitCommonControls has run, which is why main calls it first.
  trackbar = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_HORZ,
                             20, 80, 320, 40, window, reinterpret_cast<HMENU>(kTrackbarId),
                             instance, nullptr);
  SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, kTrackbarMaximum));
}

LRESULT CALLBACK EchoWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      CreateControls(window);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kButtonId && HIWORD(wparam) == BN_CLICKED) {
        PrintLine("button clicked");
      } else if (LOWORD(wparam) == kUndoCommand) {
        // The high word is 1 for an accelerator and 0 for a menu choice.
        PrintLine("undo from %s", HIWORD(wparam) == 1 ? "accelerator" : "menu");
      } else if (LOWORD(wparam) == kCloseCommand) {
        DestroyWindow(window);
      }
      return 0;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lparam) == trackbar) {
        // The position is asked for because the message carries it only for the drag and drop
        // codes.
        PrintLine("trackbar %s %ld", TrackbarEventName(LOWORD(wparam)),
                  static_cast<long>(SendMessageA(trackbar, TBM_GETPOS, 0, 0)));
      }
      return 0;
    case WM_ENTERIDLE:
      if (wparam == MSGF_MENU) {
        PrintOpenMenu();
      }
      return 0;
    case WM_EXITMENULOOP:
      menu_item_printed = false;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

void PrintKeyDown(WPARAM virtual_key) {
  // GetKeyState is negative while a key is down, and goes by the messages taken from the queue so
  // far, so it matches the key being printed. Ctrl+Z prints "key down 0x5a ctrl", then "undo from
  // accelerator".
  bool control = GetKeyState(VK_CONTROL) < 0;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  PrintLine("key down 0x%02x%s%s", static_cast<unsigned>(virtual_key), control ? " ctrl" : "",
            shift ? " shift" : "");
}

}  // namespace

int main() {
  InitCommonControls();
  WNDCLASSA window_class = {};
  window_class.lpfnWndProc = EchoWindowProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour used as a brush is passed as its index plus one, so that index 0 is not taken
  // for no brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kClassName;
  if (RegisterClassA(&window_class) == 0) {
    PrintLine("error: RegisterClassA failed with %lu", GetLastError());
    return 1;
  }
  HWND window = CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, 100, 100, 380, 220,
                                nullptr, CreateMenuBar(), window_class.hInstance, nullptr);
  if (window == nullptr || trackbar == nullptr) {
    PrintLine("error: CreateWindowExA failed with %lu", GetLastError());
    return 1;
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  PrintLayout(window);
  PrintLine("ready");

  ACCEL keys[] = {{FCONTROL | FVIRTKEY, 'Z', kUndoCommand}, {FVIRTKEY, VK_ESCAPE, kCloseCommand}};
  HACCEL accelerators = CreateAcceleratorTableA(keys, 2);
  MSG message;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; comparing with 0 ends the loop on both.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_KEYDOWN && message.wParam != VK_CONTROL && message.wParam != VK_SHIFT) {
      PrintKeyDown(message.wParam);
    }
    // A translated key has already been sent as WM_COMMAND and must not be dispatched as well. The
    // key line is printed before this, so it precedes the command's own line.
    if (!TranslateAcceleratorA(window, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  DestroyAcceleratorTable(accelerators);
  PrintLine("closed");
  return 0;
}
