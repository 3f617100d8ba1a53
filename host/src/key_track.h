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

// What one SetKey or SetConstant did to a track, enough to take it back and to
// make it again. It holds the key or value set, not the track: its size does
// not grow with the track's, except for the keys that a constant removed,
// which it keeps in the track's stead.
struct TrackChange {
  enum class Kind {
    kKeyChanged,   // the key at `time` had the value `before`
    kKeyAdded,     // a key was added at `time` to the keys there were
    kFirstKeys,    // the track was the constant `before`, and became keys
    kConstantSet,  // the track became a constant: it was `before` and `removed`
  };
  Kind kind = Kind::kConstantSet;
  TimeValue time = 0;
  ParamValue before;
  ParamValue after;
  std::vector<Key> removed;  // the keys out of the track while the constant holds
};

class KeyTrack {
 public:
  bool IsAnimated() const { return !keys_.empty(); }
  const std::vector<Key>& Keys() const { return keys_; }
  const ParamValue& Constant() const { return constant_; }

  // The value for all times; removes every key (into the change returned).
  TrackChange SetConstant(const ParamValue& v);
  // Sets the key at time t, adding it in time order. The first key of a
  // constant track at a time other than 0 also keeps the old value as a key at 0.
  TrackChange SetKey(TimeValue t, const ParamValue& v);
  // Takes a change back, or makes it again, on the track as the change left
  // it (or as taking it back left it).
  void Undo(TrackChange& change);
  void Redo(TrackChange& change);
  // Restores a track as saved. The keys must be in strictly increasing time
  // order, which the loader checks first to tell why a file breaks it.
  void Assign(const ParamValue& constant, std::vector<Key> keys);

  // The value at t; `valid` is narrowed to the span over which it holds.
  ParamValue Evaluate(TimeValue t, bool integer, Interval& valid) const;

  bool operator==(const KeyTrack&) const = default;

 private:
  // Removes the key at t, if there is one.
  void RemoveKey(TimeValue t);
  std::vector<Key>::iterator KeyAtOrAfter(TimeValue t);

  ParamValue constant_;
  std::vector<Key> keys_;  // in strictly increasing time order
};

}  // namespace host

#endif
