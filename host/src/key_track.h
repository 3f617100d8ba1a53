// The values of one parameter over time: a constant, or keys interpolated
// linearly.
#ifndef TRIHUE_HOST_KEY_TRACK_H
#define TRIHUE_HOST_KEY_TRACK_H

#include <array>
#include <vector>

#include "host/types.h"

namespace host {

// A value of any parameter type: float, Point3 and Color use the three
// floats, int parameters the integer.
struct ParamValue {
  std::array<float, 3> f{0.0f, 0.0f, 0.0f};
  int i = 0;
  bool operator==(const ParamValue&) const = default;
};

struct Key {
  TimeValue time;
  ParamValue value;
  bool operator==(const Key&) const = default;
};

class KeyTrack {
 public:
  bool IsAnimated() const { return !keys_.empty(); }
  const std::vector<Key>& Keys() const { return keys_; }
  const ParamValue& Constant() const { return constant_; }

  // The value for all times; removes every key.
  void SetConstant(const ParamValue& v);
  // Sets the key at time t, adding it in time order. The first key of a
  // constant track at a time other than 0 also keeps the old value as a key at 0.
  void SetKey(TimeValue t, const ParamValue& v);
  // Restores a track as saved: keys must be in strictly increasing time order.
  bool Assign(const ParamValue& constant, std::vector<Key> keys);

  // The value at t; `valid` is narrowed to the span over which it holds.
  ParamValue Evaluate(TimeValue t, bool integer, Interval& valid) const;

  bool operator==(const KeyTrack&) const = default;

 private:
  ParamValue constant_;
  std::vector<Key> keys_;  // in strictly increasing time order
};

}  // namespace host

#endif
