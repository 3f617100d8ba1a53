// Check boxes and radio buttons: their check state, and what a click does to
// it and to the other radio buttons of the group.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "support/host_window.h"

namespace {

// Creates Button controls as children of one host window and checks, through BM_SETCHECK and
// BM_GETCHECK, which styles hold a check and which change it themselves when clicked. Clicks are
// simulated by sending the mouse messages straight to the control, so each has been handled by the
// time its state is read back. For radio buttons the order of creation matters: a group runs from
// a control with WS_GROUP up to the next one that has it.
class CheckButtonTest : public testing::Test {
 protected:
  HWND Make(DWORD style, const char* text) {
    // For a child window the menu argument is its control identifier, so the buttons of a test get
    // 100, 101, 102 and so on.
    HWND button = CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | style, 0, 0, 40, 16, host_.get(),
                                  reinterpret_cast<HMENU>(INT_PTR(100 + made_++)), nullptr, nullptr);
    EXPECT_TRUE(button);
    return button;
  }
  static void Click(HWND button) {
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  }
  static LRESULT Check(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0); }

  HostWindow host_;
  int made_ = 0;
};

TEST_F(CheckButtonTest, ButtonsKeepTheCheckTheyAreGivenAndPushButtonsNone) {
  const struct {
    DWORD style;
    LRESULT afterCheck;
  } kButtons[] = {{BS_CHECKBOX, BST_CHECKED}, {BS_AUTOCHECKBOX, BST_CHECKED}, {BS_RADIOBUTTON, BST_CHECKED},
                  {BS_AUTORADIOBUTTON, BST_CHECKED}, {BS_PUSHBUTTON, BST_UNCHECKED}};
  for (const auto& b : kButtons) {
    SCOPED_TRACE(b.style);
    // WS_GROUP gives each button a group of its own, as the buttons of earlier passes still exist
    // in the host.
    HWND button = Make(b.style | WS_GROUP, "b");
    EXPECT_EQ(Check(button), BST_UNCHECKED);
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(Check(button), b.afterCheck);
    SendMessageA(button, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(Check(button), BST_UNCHECKED);
  }
}

TEST_F(CheckButtonTest, AClickTurnsAnAutomaticCheckBoxOverAndLeavesAPlainOneAlone) {
  HWND automatic = Make(BS_AUTOCHECKBOX | WS_GROUP, "auto");
  HWND plain = Make(BS_CHECKBOX | WS_GROUP, "plain");
  Click(automatic);
  Click(plain);
  EXPECT_EQ(Check(automatic), BST_CHECKED);
  EXPECT_EQ(Check(plain), BST_UNCHECKED);
  Click(automatic);
  EXPECT_EQ(Check(automatic), BST_UNCHECKED);
}

TEST_F(CheckButtonTest, AClickOnARadioButtonTakesTheCheckFromTheOthersOfItsGroupOnly) {
  // The first three buttons form one group; WS_GROUP on the fourth begins the next.
  HWND first = Make(BS_AUTORADIOBUTTON | WS_GROUP, "one");
  HWND second = Make(BS_AUTORADIOBUTTON, "two");
  HWND third = Make(BS_AUTORADIOBUTTON, "three");
  HWND otherGroup = Make(BS_AUTORADIOBUTTON | WS_GROUP, "other");
  for (HWND b : {first, otherGroup}) SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
  Click(third);
  EXPECT_EQ(Check(first), BST_UNCHECKED);
  EXPECT_EQ(Check(second), BST_UNCHECKED);
  EXPECT_EQ(Check(third), BST_CHECKED);
  EXPECT_EQ(Check(otherGroup), BST_CHECKED) << "another group keeps its check";
  Click(second);
  EXPECT_EQ(Check(second), BST_CHECKED);
  EXPECT_EQ(Check(third), BST_UNCHECKED);
}

}  // namespace
