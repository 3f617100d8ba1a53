// Writes through a null pointer: an access violation, which must fail its test.
// Both the pointer and what it points to are volatile, or the store is dropped.
int main() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
  return 0;
}
