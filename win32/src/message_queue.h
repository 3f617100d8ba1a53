// The user-interface thread's message queue.
#ifndef TRIHUE_WIN32_SRC_MESSAGE_QUEUE_H
#define TRIHUE_WIN32_SRC_MESSAGE_QUEUE_H

#include <windows.h>

namespace win32 {

// Drops the posted messages of a window that ends.
void DiscardMessagesFor(HWND window);
// Wakes a GetMessageA that waits: a window has something to paint.
void WakeForPaint();

}  // namespace win32

#endif
