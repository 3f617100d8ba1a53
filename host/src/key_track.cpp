#include "key_track.h"

#include <algorithm>
#include <cmath>

namespace host {

void KeyTrack::SetConstant(const ParamValue& v) {
  constant_ = v;
  keys_.clear();
}

void KeyTrack::SetKey(TimeValue t, const ParamValue& v) {
  if (keys_.empty() && t != 0) keys_.push_back(Key{0, constant_});
  auto it = std::lower_bound(keys_.begin(), keys_.end(), t,
                             [](const Key& k, TimeValue time) { return k.time < time; });
  if (it != keys_.end() && it->time == t) {
    it->value = v;
  } else {
    keys_.insert(it, Key{t, v});
  }
  constant_ = keys_.front().value;
}

bool KeyTrack::Assign(const ParamValue& constant, std::vector<Key> keys) {
  for (size_t k = 1; k < keys.size(); ++k) {
    if (keys[k - 1].time >= keys[k].time) return false;
  }
  constant_ = keys.empty() ? constant : keys.front().value;
  keys_ = std::move(keys);
  return true;
}

ParamValue KeyTrack::Evaluate(TimeValue t, bool integer, Interval& valid) const {
  if (keys_.size() <= 1) return keys_.empty() ? constant_ : keys_.front().value;
  const Key& first = keys_.front();
  const Key& last = keys_.back();
  if (t <= first.time) {
    valid &= Interval(kTimeNegInfinity, first.time);
    return first.value;
  }
  if (t >= last.time) {
    valid &= Interval(last.time, kTimePosInfinity);
    return last.value;
  }
  valid &= Interval(t, t);
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](TimeValue time, const Key& k) { return time < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  if (a.time == t) return a.value;
  // Key times can lie almost the whole time range apart: subtract in 64 bits.
  const double u = double(int64_t(t) - a.time) / double(int64_t(b.time) - a.time);
  ParamValue v;
  for (int c = 0; c < 3; ++c) {
    v.f[c] = float(double(a.value.f[c]) + (double(b.value.f[c]) - double(a.value.f[c])) * u);
  }
  v.i = integer ? int(std::lround(double(a.value.i) + (double(b.value.i) - double(a.value.i)) * u))
                : 0;
  return v;
}

}  // namespace host
