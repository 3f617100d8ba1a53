/*
 * Keeps a value over time as a constant or as sorted keys, and reads it by linear interpolation.
 * SetConstant and SetKey return a TrackChange, from which Undo and Redo later rebuild the track.
 * While there are keys, constant_ repeats the value of the first one, so each edit of the keys has
 * to refresh it.
 */
#include "key_track.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {

TrackChange KeyTrack::SetConstant(const ParamValue& v) {
  TrackChange change{TrackChange::Kind::kConstantSet, 0, constant_, v, std::move(keys_)};
  keys_.clear();
  constant_ = v;
  return change;
}

TrackChange KeyTrack::SetKey(TimeValue t, const ParamValue& v) {
  TrackChange change{TrackChange::Kind::kKeyAdded, t, constant_, v, {}};
  if (keys_.empty()) {
    change.kind = TrackChange::Kind::kFirstKeys;
    // A key of 5 at time 100 on a constant 2 gives the keys 0:2 and 100:5. A first key at 0 takes
    // the constant's place alone.
    if (t != 0) keys_.push_back(Key{0, constant_});
  }
  auto it = KeyAtOrAfter(t);
  if (it != keys_.end() && it->time == t) {
    if (change.kind == TrackChange::Kind::kKeyAdded) {
      change.kind = TrackChange::Kind::kKeyChanged;
      change.before = it->value;
    }
    it->value = v;
  } else {
    keys_.insert(it, Key{t, v});
  }
  constant_ = keys_.front().value;
  return change;
}

void KeyTrack::Undo(TrackChange& change) {
  switch (change.kind) {
    case TrackChange::Kind::kKeyChanged: SetKey(change.time, change.before); break;
    case TrackChange::Kind::kKeyAdded: RemoveKey(change.time); break;
    // This drops both the key that was set and the one at 0 that may have come with it.
    case TrackChange::Kind::kFirstKeys: SetConstant(change.before); break;
    case TrackChange::Kind::kConstantSet:
      // The keys go back to the track and leave the change empty; Redo collects them again.
      keys_ = std::exchange(change.removed, {});
      constant_ = keys_.empty() ? change.before : keys_.front().value;
      break;
  }
}

void KeyTrack::Redo(TrackChange& change) {
  if (change.kind == TrackChange::Kind::kConstantSet) {
    change.removed = SetConstant(change.after).removed;
  } else {
    SetKey(change.time, change.after);
  }
}

void KeyTrack::RemoveKey(TimeValue t) {
  auto it = KeyAtOrAfter(t);
  if (it == keys_.end() || it->time != t) return;
  keys_.erase(it);
  if (!keys_.empty()) constant_ = keys_.front().value;
}

std::vector<Key>::iterator KeyTrack::KeyAtOrAfter(TimeValue t) {
  return std::lower_bound(keys_.begin(), keys_.end(), t, [](const Key& k, TimeValue time) { return k.time < time; });
}

void KeyTrack::Assign(const ParamValue& constant, std::vector<Key> keys) {
  constant_ = keys.empty() ? constant : keys.front().value;
  keys_ = std::move(keys);
}

ParamValue KeyTrack::Evaluate(TimeValue t, bool integer, Interval& valid) const {
  // A single key holds for all times, like a constant, so `valid` stays as it came.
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
  // Between the first and last key the value may change with t, so it is good for this instant
  // only.
  valid &= Interval(t, t);
  // Here t lies strictly inside the keys, so both neighbours exist: with keys at 0, 10 and 20 and
  // t at 10, b is the key at 20 and a the one at 10.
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
  // From 0 at time 0 to 5 at time 10, time 5 gives 2.5, which lround takes away from zero to 3.
  v.i = integer ? int(std::lround(double(a.value.i) + (double(b.value.i) - double(a.value.i)) * u))
                : 0;
  return v;
}

}  // namespace host
