// GoogleMock stand-ins for host objects, for tests that pin the calls a
// texture makes.
#ifndef TRIHUE_TESTS_SUPPORT_MOCK_HOST_H
#define TRIHUE_TESTS_SUPPORT_MOCK_HOST_H

#include <gmock/gmock.h>

#include "host/mtlbase.h"
#include "host/paramblock.h"

// Unless a test sets an action, a call returns zero or false and leaves its reference arguments as
// they were, so a texture reading through this mock sees the values its variables already held.
class MockParamBlock : public IParamBlock {
 public:
  MOCK_METHOD(RefResult, NotifyRefChanged, (Interval, ReferenceTarget*, PartID&, RefMessage), (override));
  MOCK_METHOD(int, NumParams, (), (override));
  MOCK_METHOD(ParamType, GetParameterType, (int), (override));
  MOCK_METHOD(BOOL, IsAnimatable, (int), (override));
  MOCK_METHOD(DWORD, GetVersion, (), (override));
  // The four overloads differ only in the type of the value, so an expectation needs a typed
  // matcher there to select one.
  MOCK_METHOD(BOOL, SetValue, (int, TimeValue, float), (override));
  MOCK_METHOD(BOOL, SetValue, (int, TimeValue, int), (override));
  MOCK_METHOD(BOOL, SetValue, (int, TimeValue, const Point3&), (override));
  MOCK_METHOD(BOOL, SetValue, (int, TimeValue, const Color&), (override));
  MOCK_METHOD(BOOL, GetValue, (int, TimeValue, float&, Interval&), (override));
  MOCK_METHOD(BOOL, GetValue, (int, TimeValue, int&, Interval&), (override));
  MOCK_METHOD(BOOL, GetValue, (int, TimeValue, Point3&, Interval&), (override));
  MOCK_METHOD(BOOL, GetValue, (int, TimeValue, Color&, Interval&), (override));
  MOCK_METHOD(int, NumKeys, (int), (override));
  MOCK_METHOD(TimeValue, GetKeyTime, (int, int), (override));
};

// Without set actions, GetXYZ leaves both points untouched, CreateParamDlg returns null and
// Validity returns a default Interval, which is empty.
class MockXYZGen : public XYZGen {
 public:
  MOCK_METHOD(RefResult, NotifyRefChanged, (Interval, ReferenceTarget*, PartID&, RefMessage), (override));
  MOCK_METHOD(void, Update, (TimeValue, Interval&), (override));
  MOCK_METHOD(void, Reset, (), (override));
  MOCK_METHOD(Interval, Validity, (TimeValue), (override));
  MOCK_METHOD(ParamDlg*, CreateParamDlg, (HWND, IMtlParams*), (override));
  MOCK_METHOD(void, GetXYZ, (ShadeContext&, Point3&, Point3&), (override));
  MOCK_METHOD(ULONG, Requirements, (int), (override));
};

// A sub-map of one colour, which narrows the validity to what it is told.
class SolidTexmap : public Texmap {
 public:
  // The default validity, forever, narrows nothing in Update.
  explicit SolidTexmap(AColor color, Interval validity = kForeverInterval)
      : color_(color), validity_(validity) {}
  void GetClassName(TSTR& s) override { s = "Solid"; }
  RefResult NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage) override { return kRefSucceed; }
  void Update(TimeValue, Interval& valid) override {
    ++updates;
    // Intersects instead of assigning, so limits the caller has already gathered survive: 0..10
    // with a validity of 5..20 becomes 5..10.
    valid &= validity_;
  }
  void Reset() override {}
  Interval Validity(TimeValue) override { return validity_; }
  ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
  AColor EvalColor(ShadeContext&) override {
    ++evaluations;
    return color_;
  }
  // Changes the colour without notifying dependents; a test that needs a notification has to send
  // it itself.
  void SetColor(AColor c) { color_ = c; }
  AColor color() const { return color_; }
  ReferenceTarget* Clone(RemapDir&) override {
    auto* copy = new SolidTexmap(color_, validity_);
    // The constructor carries over only the colour and validity, so the base class part is
    // assigned separately. The copy's counters start at 0, whatever the source has counted.
    copy->MtlBase::operator=(*this);
    return copy;
  }

  // Public so that tests can read how often the texture called Update and EvalColor; Reset does
  // not clear them.
  int updates = 0;
  int evaluations = 0;

 private:
  AColor color_;
  Interval validity_;
};

#endif
