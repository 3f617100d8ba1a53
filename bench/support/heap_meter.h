// Counts the program's heap: the bytes and blocks in use and the peak since
// the last reset. The program's operator new and delete feed it.
#ifndef TRIHUE_BENCH_SUPPORT_HEAP_METER_H
#define TRIHUE_BENCH_SUPPORT_HEAP_METER_H

#include <cstdint>

namespace heap_meter {

int64_t BytesInUse();
int64_t BlocksInUse();
// The most bytes in use at once since the last ResetPeak.
int64_t PeakBytes();
void ResetPeak();

}  // namespace heap_meter

#endif
