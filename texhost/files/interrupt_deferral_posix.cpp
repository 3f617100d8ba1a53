// The signals are caught by a handler that only records which one came; the
// last deferral to end puts back the actions that were there before and
// raises the signal again, which then ends the program as it would have.
#include <signal.h>

#include <atomic>
#include <mutex>

#include "files/interrupt_deferral.h"

namespace files {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

void RecordSignal(int signal) { pendingSignal.store(signal); }

// The deferrals that live, and the actions that they replaced.
std::mutex mutex;
int depth = 0;
struct sigaction previous[kSignalCount];
bool caught[kSignalCount];

void Catch() {
  struct sigaction action = {};
  action.sa_handler = RecordSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kSignals[i], nullptr, &previous[i]);
    // An ignored signal stays ignored, and a handler of someone else's stays.
    caught[i] = previous[i].sa_handler == SIG_DFL && !(previous[i].sa_flags & SA_SIGINFO);
    if (caught[i]) sigaction(kSignals[i], &action, nullptr);
  }
}

void Release() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (caught[i]) sigaction(kSignals[i], &previous[i], nullptr);
  }
  const int signal = pendingSignal.exchange(0);
  if (signal != 0) raise(signal);
}

}  // namespace

InterruptDeferral::InterruptDeferral() {
  const std::lock_guard<std::mutex> lock(mutex);
  if (depth++ == 0) Catch();
}

InterruptDeferral::~InterruptDeferral() {
  const std::lock_guard<std::mutex> lock(mutex);
  if (--depth == 0) Release();
}

bool InterruptDeferral::Requested() { return pendingSignal.load() != 0; }

}  // namespace files
