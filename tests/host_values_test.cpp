/*
 * Checks the host's small value types by building a value, applying one operation and comparing
 * the result exactly. The interval tests run tables of cases in a loop, and their trace messages
 * print the operands through the same stream operators that the printer test compares as text. No
 * state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/printers.h"
#include "host/types.h"

namespace {

TEST(IntervalValues, EmptyAndForever) {
  EXPECT_EQ(kEmptyInterval.Start(), TimeValue(0x80000000));
  EXPECT_EQ(kEmptyInterval.End(), TimeValue(0x80000000));
  EXPECT_EQ(kForeverInterval.End(), TimeValue(0x7FFFFFFF));
  EXPECT_TRUE(kEmptyInterval.IsEmpty());
  EXPECT_FALSE(kForeverInterval.IsEmpty());
  EXPECT_EQ(Interval(), kEmptyInterval);
}

// Both ends of the empty interval hold 0x80000000, so a bare start <= t <= end comparison would
// let that tick in. Both ends of a non-empty interval belong to it.
TEST(IntervalValues, InInterval) {
  struct Case {
    Interval iv;
    TimeValue t;
    bool in;
  } cases[] = {
      {kEmptyInterval, 0, false},
      {kEmptyInterval, kTimeNegInfinity, false},
      {kForeverInterval, 0, true},
      {kForeverInterval, kTimePosInfinity, true},
      {Interval(10, 20), 10, true},
      {Interval(10, 20), 20, true},
      {Interval(10, 20), 21, false},
      {Interval(5, 5), 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.iv << " t=" << c.t);
    EXPECT_EQ(c.iv.InInterval(c.t) != 0, c.in);
  }
}

// The result runs from the later start to the earlier end. For 0..4 and 5..20 that would be 5..4,
// which must become the one empty value; ranges that touch at 0 leave the single tick 0..0.
TEST(IntervalValues, Intersection) {
  struct Case {
    Interval a, b, expected;
  } cases[] = {
      {kForeverInterval, Interval(3, 9), Interval(3, 9)},
      {Interval(0, 10), Interval(5, 20), Interval(5, 10)},
      {Interval(0, 4), Interval(5, 20), kEmptyInterval},
      {kEmptyInterval, kForeverInterval, kEmptyInterval},
      {Interval(kTimeNegInfinity, 0), Interval(0, kTimePosInfinity), Interval(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " & " << c.b);
    EXPECT_EQ(c.a & c.b, c.expected);
    // The operands are swapped here, so each case also shows that the order does not matter.
    Interval v = c.b;
    v &= c.a;
    EXPECT_EQ(v, c.expected);
  }
}

TEST(ColorValues, FromColorRefOnTheUnitScale) {
  const Color c(COLORREF(0x00FF8000));  // 0x00BBGGRR
  EXPECT_EQ(c.r, 0.0f);
  EXPECT_EQ(c.g, 128.0f / 255.0f);
  EXPECT_EQ(c.b, 1.0f);
}

TEST(ColorValues, ClampMinMax) {
  Color c(-0.5f, 0.25f, 7.0f);
  c.ClampMinMax();
  EXPECT_EQ(c, Color(0, 0.25f, 1));
}

TEST(ValuePrinters, ShowValuesReadably) {
  std::ostringstream os;
  os << Color(1, 0.5f, 0) << ' ' << AColor(0, 0, 0, 1) << ' ' << Class_ID(0x43070A1B, 0x75D45F3B)
     << ' ' << Interval(kTimeNegInfinity, 5) << ' ' << kEmptyInterval << ' ' << CStr("x") << ' '
     << Box3(Point3(-1, -1, -1), Point3(1, 1, 1));
  EXPECT_EQ(os.str(),
            "Color(1, 0.5, 0) AColor(0, 0, 0, 1) Class_ID(0x43070A1B, 0x75D45F3B) "
            "Interval(-inf, 5) Interval(empty) \"x\" Box3(Point3(-1, -1, -1), Point3(1, 1, 1))");
}

TEST(StringValues, ConstructionAssignmentAndData) {
  CStr a("Origin Color");
  CStr b;
  EXPECT_TRUE(b.isNull());
  b = a;
  EXPECT_STREQ(b.data(), "Origin Color");
  // A null C string must read back as an empty string, not as a null pointer.
  b = static_cast<const char*>(nullptr);
  EXPECT_STREQ(b.data(), "");
  EXPECT_EQ(CStr("a") + CStr("b"), "ab");
}

}  // namespace
