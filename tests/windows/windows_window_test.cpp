// Windows on Wine's null graphics driver, without a display: a window is made
// with its creation messages in order, answers what is sent to it, receives
// what is posted to it and can be captured with BitBlt.
#include <windows.h>
#include <commctrl.h>

#include <gmock/gmock.h>

namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;

// The window tests share a procedure that hands chosen messages to a gmock object through a global
// pointer and leaves the rest to DefWindowProcA. The mock's return value becomes the window's
// answer, so expectations decide whether creation succeeds and what a sender gets back. They must
// be in place before the message reaches the procedure. The common controls test at the end uses
// none of this.
constexpr char kClassName[] = "WindowsSmokeTestWindow";
constexpr UINT kAskMessage = WM_APP + 1;
constexpr UINT kPostedMessage = WM_APP + 2;

class MessageReceiver {
 public:
  MOCK_METHOD(LRESULT, Receive, (UINT message, WPARAM wparam, LPARAM lparam));
};

// A window procedure has no argument for the fixture, so it finds the mock here. While this is
// null, all messages get default handling.
MessageReceiver* receiver = nullptr;

// Windows sends many other messages while a window is made and shown; passed to the mock, they
// would match no expectation and fail the test.
bool IsObserved(UINT message) {
  return message == WM_NCCREATE || message == WM_CREATE || message >= WM_APP;
}

LRESULT CALLBACK ObservedWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (receiver != nullptr && IsObserved(message)) {
    return receiver->Receive(message, wparam, lparam);
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

class HeadlessWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = ObservedWindowProc;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassA(&window_class), 0) << "error " << GetLastError();
    receiver = &receiver_;
  }

  void TearDown() override {
    // Cleared first, so that messages sent during destruction do not reach the mock. The class
    // goes last because it cannot be unregistered while a window of it exists.
    receiver = nullptr;
    if (window_ != nullptr) {
      DestroyWindow(window_);
    }
    UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
  }

  // Makes the window, accepting its creation messages.
  void CreateObservedWindow() {
    // Creation sends both messages before CreateWindowExA returns, so they are expected
    // beforehand. WM_NCCREATE must be answered with TRUE, or no window is made; WM_CREATE goes on
    // with 0 and gives up on -1.
    EXPECT_CALL(receiver_, Receive(WM_NCCREATE, _, _)).WillOnce(Return(TRUE));
    EXPECT_CALL(receiver_, Receive(WM_CREATE, _, _)).WillOnce(Return(0));
    window_ = CreateObservedWindowUnchecked();
    ASSERT_NE(window_, nullptr) << "error " << GetLastError();
  }

  HWND CreateObservedWindowUnchecked() {
    // WS_VISIBLE matters to the capture test: drawing into the device context of a hidden window
    // is clipped away.
    return CreateWindowExA(0, kClassName, "smoke", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 64, 48,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }

  MessageReceiver receiver_;
  HWND window_ = nullptr;
};

TEST_F(HeadlessWindowTest, CreationSendsNcCreateThenCreate) {
  // Without the sequence, the two expectations would be met in either order.
  InSequence in_order;
  EXPECT_CALL(receiver_, Receive(WM_NCCREATE, _, _)).WillOnce(Return(TRUE));
  EXPECT_CALL(receiver_, Receive(WM_CREATE, _, _)).WillOnce(Return(0));
  window_ = CreateObservedWindowUnchecked();
  EXPECT_NE(window_, nullptr) << "error " << GetLastError();
}

TEST_F(HeadlessWindowTest, SentMessageReturnsTheProcedureResult) {
  CreateObservedWindow();
  EXPECT_CALL(receiver_, Receive(kAskMessage, 7, 9)).WillOnce(Return(42));
  EXPECT_EQ(SendMessageA(window_, kAskMessage, 7, 9), 42);
}

TEST_F(HeadlessWindowTest, PostedMessageArrivesThroughTheQueue) {
  CreateObservedWindow();
  // Posting only queues the message. The procedure runs at DispatchMessageA, so an expectation set
  // after this line is still in time.
  ASSERT_TRUE(PostMessageA(window_, kPostedMessage, 3, 4));
  EXPECT_CALL(receiver_, Receive(kPostedMessage, 3, 4)).WillOnce(Return(0));
  MSG message;
  // Equal bounds pick out this one message from whatever else is queued. PeekMessageA does not
  // wait, so a lost message fails the test and does not hang it.
  ASSERT_TRUE(PeekMessageA(&message, window_, kPostedMessage, kPostedMessage, PM_REMOVE));
  DispatchMessageA(&message);
}

// What is drawn into a window's device context is read back through a DIB
// section, as a panel snapshot does.
TEST_F(HeadlessWindowTest, BitBltCapturesWhatWasDrawn) {
  CreateObservedWindow();
  HDC window_dc = GetDC(window_);
  ASSERT_NE(window_dc, nullptr);
  RECT area = {0, 0, 16, 16};
  HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
  FillRect(window_dc, &area, brush);
  DeleteObject(brush);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 16;
  // A negative height puts the top row first, so index 5 * 16 + 5 = 85 is column 5 of row 5. A
  // positive one would make it row 10, counted from the top.
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP capture = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(capture, nullptr);
  HDC memory_dc = CreateCompatibleDC(window_dc);
  HGDIOBJ previous = SelectObject(memory_dc, capture);
  EXPECT_TRUE(BitBlt(memory_dc, 0, 0, 16, 16, window_dc, 0, 0, SRCCOPY));
  // GDI may hold drawing calls back in a batch; they must be finished before the bits are read
  // directly.
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  EXPECT_EQ(pixels[5 * 16 + 5] & 0xFFFFFF, 0xC86432u);  // bytes B, G, R, 0: 0x00RRGGBB

  // The bitmap has to be out of the memory context before it can be deleted, and its bits go with
  // it, so the pixels are read before this.
  SelectObject(memory_dc, previous);
  DeleteDC(memory_dc);
  DeleteObject(capture);
  ReleaseDC(window_, window_dc);
}

// comctl32 registers its controls' classes for every module of the process.
TEST(CommonControls, InitialisingRegistersTheirClasses) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_UPDOWN_CLASS};
  ASSERT_TRUE(InitCommonControlsEx(&controls));
  WNDCLASSEXA found = {};
  found.cbSize = sizeof(found);
  EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), UPDOWN_CLASSA, &found));
}

}  // namespace
