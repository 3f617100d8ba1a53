/*
 * Keeps every object in one map keyed by its handle's numeric value, with a second map from stock
 * index to handle. The constructor fills both, and later additions draw keys from the same
 * counter. A handle is only looked up, never dereferenced, so an unknown value simply finds no
 * entry.
 */
#include "gdi_objects.h"

namespace win32 {
namespace {

// Above every window handle and every small value that stands for a system
// colour brush (COLOR_* + 1).
constexpr std::uint64_t kGdiHandleTag = std::uint64_t(0x6D) << 40;

}  // namespace

GdiObjects& GdiObjects::Instance() {
  // Never destroyed, so calls made during static destruction at exit still find the table.
  static GdiObjects* objects = new GdiObjects;
  return *objects;
}

GdiObjects::GdiObjects() {
  const struct {
    int index;
    SolidBrush brush;
  } kStockBrushes[] = {
      {WHITE_BRUSH, {BS_SOLID, RGB(255, 255, 255)}}, {LTGRAY_BRUSH, {BS_SOLID, RGB(192, 192, 192)}},
      {GRAY_BRUSH, {BS_SOLID, RGB(128, 128, 128)}},  {DKGRAY_BRUSH, {BS_SOLID, RGB(64, 64, 64)}},
      {BLACK_BRUSH, {BS_SOLID, RGB(0, 0, 0)}},       {NULL_BRUSH, {BS_NULL, 0}},
  };
  // No lock is needed here: no other thread can reach the table until Instance finishes
  // initialising it.
  for (const auto& stock : kStockBrushes) stock_[stock.index] = AddLocked(Entry{stock.brush, true});
  for (int font : {SYSTEM_FONT, DEFAULT_GUI_FONT}) stock_[font] = AddLocked(Entry{StockFont{font}, true});
}

HGDIOBJ GdiObjects::AddLocked(Entry entry) {
  // The caller holds the lock. The first key is 0x6D0000000001; removal never rewinds the serial.
  const std::uint64_t key = kGdiHandleTag | ++last_serial_;
  objects_.emplace(key, std::move(entry));
  return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(key));
}

HGDIOBJ GdiObjects::Add(GdiObject object) {
  // The mutex is not recursive: calling this from a Read or Write callback would deadlock.
  std::lock_guard lock(mutex_);
  return AddLocked(Entry{std::move(object), false});
}

HGDIOBJ GdiObjects::Stock(int index) const {
  std::lock_guard lock(mutex_);
  auto it = stock_.find(index);
  return it == stock_.end() ? nullptr : it->second;
}

bool GdiObjects::IsStock(HGDIOBJ handle) const {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(Key(handle));
  return it != objects_.end() && it->second.stock;
}

bool GdiObjects::Remove(HGDIOBJ handle) {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(Key(handle));
  // Refusing stock entries keeps the handles in stock_ valid.
  if (it == objects_.end() || it->second.stock) return false;
  objects_.erase(it);
  return true;
}

}  // namespace win32
