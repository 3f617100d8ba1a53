// Small reference makers and targets for tests of the reference system.
#ifndef TRIHUE_TESTS_SUPPORT_REF_NODES_H
#define TRIHUE_TESTS_SUPPORT_REF_NODES_H

#include <gmock/gmock.h>

#include <vector>

#include "host/reference.h"

// A target with a fixed number of reference slots that counts its deletions
// and lets a test observe the messages it receives.
class Node : public ReferenceTarget {
 public:
  explicit Node(int slots = 2, int* deletions = nullptr) : slots_(slots, nullptr), deletions_(deletions) {}
  ~Node() override {
    if (deletions_) ++*deletions_;
  }

  int NumRefs() override { return static_cast<int>(slots_.size()); }
  ReferenceTarget* GetReference(int i) override {
    return i >= 0 && i < NumRefs() ? slots_[i] : nullptr;
  }
  void SetReference(int i, ReferenceTarget* target) override {
    if (i >= 0 && i < NumRefs()) slots_[i] = target;
  }
  RefResult NotifyRefChanged(Interval changeInt, ReferenceTarget* sender, PartID& partID,
                             RefMessage message) override {
    received.push_back({sender, message});
    return onNotify ? onNotify(changeInt, sender, partID, message) : kRefSucceed;
  }

  struct Message {
    ReferenceTarget* sender;
    RefMessage message;
  };
  std::vector<Message> received;
  std::function<RefResult(Interval, ReferenceTarget*, PartID&, RefMessage)> onNotify;

 private:
  std::vector<ReferenceTarget*> slots_;
  int* deletions_;
};

// A dependent whose NotifyRefChanged is a GoogleMock expectation.
class MockDependent : public ReferenceTarget {
 public:
  MockDependent() = default;
  int NumRefs() override { return 1; }
  ReferenceTarget* GetReference(int i) override { return i == 0 ? ref_ : nullptr; }
  void SetReference(int i, ReferenceTarget* target) override {
    if (i == 0) ref_ = target;
  }
  MOCK_METHOD(RefResult, NotifyRefChanged,
              (Interval changeInt, ReferenceTarget* sender, PartID& partID, RefMessage message),
              (override));

 private:
  ReferenceTarget* ref_ = nullptr;
};

#endif
