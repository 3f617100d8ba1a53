// Value types of the host SDK: times and intervals, colours, points, boxes,
// class identifiers, strings and result codes.
#ifndef TRIHUE_HOST_TYPES_H
#define TRIHUE_HOST_TYPES_H

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/api.h"

// ---------------------------------------------------------------- Time

// Host time in ticks: 6000 ticks a second, 200 ticks a frame at 30 frames a second.
typedef int32_t TimeValue;

constexpr TimeValue kTimeNegInfinity = INT32_MIN;
constexpr TimeValue kTimePosInfinity = INT32_MAX;
constexpr TimeValue kTicksPerSecond = 6000;
constexpr TimeValue kTicksPerFrame = 200;

// A closed span of time [start, end]. (kTimeNegInfinity, kTimeNegInfinity) is
// the empty interval and holds no time; (kTimeNegInfinity, kTimePosInfinity) is
// forever.
class Interval {
 public:
  constexpr Interval() : start_(kTimeNegInfinity), end_(kTimeNegInfinity) {}
  constexpr Interval(TimeValue start, TimeValue end) : start_(start), end_(end) {}

  constexpr TimeValue Start() const { return start_; }
  constexpr TimeValue End() const { return end_; }
  void Set(TimeValue start, TimeValue end) {
    start_ = start;
    end_ = end;
  }
  void SetEmpty() { *this = Interval(); }
  void SetInfinite() { *this = Interval(kTimeNegInfinity, kTimePosInfinity); }
  void SetInstant(TimeValue t) { *this = Interval(t, t); }

  constexpr bool IsEmpty() const {
    return (start_ == kTimeNegInfinity && end_ == kTimeNegInfinity) || start_ > end_;
  }
  constexpr BOOL InInterval(TimeValue t) const {
    return !IsEmpty() && start_ <= t && t <= end_;
  }

  // The common part of two intervals; empty when they do not meet.
  constexpr Interval operator&(const Interval& other) const {
    if (IsEmpty() || other.IsEmpty()) return Interval();
    TimeValue s = start_ > other.start_ ? start_ : other.start_;
    TimeValue e = end_ < other.end_ ? end_ : other.end_;
    return s > e ? Interval() : Interval(s, e);
  }
  Interval& operator&=(const Interval& other) { return *this = *this & other; }

  constexpr bool operator==(const Interval& other) const {
    return (IsEmpty() && other.IsEmpty()) || (start_ == other.start_ && end_ == other.end_);
  }

 private:
  TimeValue start_;
  TimeValue end_;
};

constexpr Interval kEmptyInterval(kTimeNegInfinity, kTimeNegInfinity);
constexpr Interval kForeverInterval(kTimeNegInfinity, kTimePosInfinity);

// ---------------------------------------------------------------- Points and boxes

class Point3 {
 public:
  float x, y, z;

  constexpr Point3() : x(0), y(0), z(0) {}
  constexpr Point3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  float& operator[](int i) { return (&x)[i]; }
  const float& operator[](int i) const { return (&x)[i]; }

  constexpr Point3 operator+(const Point3& p) const { return {x + p.x, y + p.y, z + p.z}; }
  constexpr Point3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
  constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr Point3 operator-() const { return {-x, -y, -z}; }
  constexpr bool operator==(const Point3& p) const { return x == p.x && y == p.y && z == p.z; }
};

// An axis-aligned box: its minimum corner, then its maximum corner.
class Box3 {
 public:
  Point3 pmin, pmax;

  constexpr Box3() = default;
  constexpr Box3(const Point3& minimum, const Point3& maximum) : pmin(minimum), pmax(maximum) {}
  constexpr bool operator==(const Box3& b) const { return pmin == b.pmin && pmax == b.pmax; }
};

// ---------------------------------------------------------------- Colours

class Color {
 public:
  float r, g, b;

  constexpr Color() : r(0), g(0), b(0) {}
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
  // A Windows COLORREF (0x00BBGGRR) on the 0..1 scale.
  explicit constexpr Color(COLORREF rgb)
      : r(float(rgb & 0xFF) / 255.0f),
        g(float((rgb >> 8) & 0xFF) / 255.0f),
        b(float((rgb >> 16) & 0xFF) / 255.0f) {}

  // Clamps each channel to 0..1.
  void ClampMinMax() {
    r = Clamp01(r);
    g = Clamp01(g);
    b = Clamp01(b);
  }

  float& operator[](int i) { return (&r)[i]; }
  const float& operator[](int i) const { return (&r)[i]; }
  constexpr bool operator==(const Color& c) const { return r == c.r && g == c.g && b == c.b; }

 private:
  static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
};

class AColor {
 public:
  float r, g, b, a;

  constexpr AColor() : r(0), g(0), b(0), a(0) {}
  constexpr AColor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr AColor(const Color& c, float a_ = 1.0f) : r(c.r), g(c.g), b(c.b), a(a_) {}

  float& operator[](int i) { return (&r)[i]; }
  const float& operator[](int i) const { return (&r)[i]; }
  constexpr bool operator==(const AColor& c) const {
    return r == c.r && g == c.g && b == c.b && a == c.a;
  }
};

// ---------------------------------------------------------------- Identity

// A class identifier: two 32-bit words.
class Class_ID {
 public:
  constexpr Class_ID() : a_(0), b_(0) {}
  constexpr Class_ID(DWORD a, DWORD b) : a_(a), b_(b) {}
  constexpr DWORD PartA() const { return a_; }
  constexpr DWORD PartB() const { return b_; }
  constexpr bool operator==(const Class_ID& c) const { return a_ == c.a_ && b_ == c.b_; }
  constexpr bool operator!=(const Class_ID& c) const { return !(*this == c); }
  constexpr bool operator<(const Class_ID& c) const {
    return a_ < c.a_ || (a_ == c.a_ && b_ < c.b_);
  }

 private:
  DWORD a_, b_;
};

// Superclass identifiers.
typedef DWORD SClass_ID;
constexpr SClass_ID kTexmapSuperClass = 0xC10;
constexpr SClass_ID kXYZGenSuperClass = 0xC2A;
constexpr SClass_ID kParamBlockSuperClass = 0x2011;
constexpr SClass_ID kRefHolderSuperClass = 0x2012;
// The class filter of a notification that reaches dependents of every superclass.
constexpr SClass_ID kNotifyAllClasses = 0xFFFFFFF0;

// ---------------------------------------------------------------- Strings

// The host's string.
class CStr {
 public:
  CStr() = default;
  CStr(const char* s) : s_(s ? s : "") {}
  CStr(std::string s) : s_(std::move(s)) {}

  CStr& operator=(const char* s) {
    s_ = s ? s : "";
    return *this;
  }
  const char* data() const { return s_.c_str(); }
  int Length() const { return static_cast<int>(s_.size()); }
  bool isNull() const { return s_.empty(); }
  const std::string& str() const { return s_; }

  CStr operator+(const CStr& other) const { return CStr(s_ + other.s_); }
  CStr& operator+=(const CStr& other) {
    s_ += other.s_;
    return *this;
  }
  bool operator==(const CStr& other) const { return s_ == other.s_; }
  bool operator==(const char* other) const { return s_ == (other ? other : ""); }

 private:
  std::string s_;
};
typedef CStr TSTR;

// ---------------------------------------------------------------- Result codes

typedef int RefResult;
constexpr RefResult kRefFail = 0;
constexpr RefResult kRefSucceed = 1;
constexpr RefResult kRefStop = 3;

typedef int IOResult;
constexpr IOResult kIOOk = 0;
constexpr IOResult kIOEnd = 1;  // no further chunk in the enclosing one
constexpr IOResult kIOError = 2;

// Reference messages and the part identifier that travels with them. The part
// identifier is pointer-sized: the parameter queries pass a record's address in it.
typedef DWORD RefMessage;
typedef ULONG_PTR PartID;
constexpr RefMessage kRefMsgChange = 0x50;
constexpr RefMessage kRefMsgTargetDeleted = 0x51;
constexpr RefMessage kRefMsgGetParamName = 0xFB;
constexpr RefMessage kRefMsgGetParamDim = 0xFC;
constexpr PartID kPartAll = 0xFFF;

#endif
