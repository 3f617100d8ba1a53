// Never returns, so that a test run's timeout has something to end.
#include <windows.h>

int main() {
  for (;;) {
    Sleep(INFINITE);
  }
}
