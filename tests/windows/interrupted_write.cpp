// An atomic write that an interrupt comes into: FOLDER\data.bin holds "old",
// then a new version of it is written with a file system whose first write
// says "writing" on standard output and waits (at most 30 s) for the
// interrupt that the test sends. The test checks how the program ends and
// what the folder holds then.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/interrupt_deferral.h"
#include "support/system_file_system_proxy.h"

namespace {

class WaitingFileSystem : public SystemFileSystemProxy {
 public:
  std::error_code Write(files::NativeFile file, const void* data, size_t size, size_t& written) override {
    const std::error_code result = real_.Write(file, data, size, written);
    if (!announced_) {
      announced_ = true;
      std::puts("writing");
      std::fflush(stdout);
      for (int i = 0; i < 3000 && !files::InterruptDeferral::Requested(); ++i) Sleep(10);
    }
    return result;
  }

 private:
  bool announced_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: interrupted_write FOLDER\n", stderr);
    return 2;
  }
  const std::string path = std::string(argv[1]) + "\\data.bin";
  try {
    files::WriteFileAtomically(path, {'o', 'l', 'd'});
    WaitingFileSystem fs;
    files::WriteFileAtomically(path, std::vector<unsigned char>(3u << 20, 'n'), fs);
  } catch (const files::WriteError& e) {
    std::fprintf(stderr, "interrupted_write: %s\n", e.what());
    return 1;
  }
  std::puts("written");
  return 0;
}
