/*
 * Keeps the links between objects in step on both sides: a maker records its targets in refs_, and
 * each target lists its makers in dependents_, with one entry for each slot that holds it. Changes
 * go through Replace, which updates both lists and tells the derived class through SetReference.
 * NotifyDependents carries messages from a target up to its makers. DeleteObject ends an object by
 * undoing its links in both directions first; the destructors report and repair links that are
 * still there.
 */
#include "host/reference.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>

#include "host/diagnostics.h"
#include "host/hold.h"

namespace {

std::string ClassNameOf(Animatable* a) {
  TSTR name;
  a->GetClassName(name);
  return name.isNull() ? std::string("an object") : name.str();
}

void ReportMisuse(std::string text) {
  host::Diagnostics::Report(host::DiagnosticKind::kMisuse, std::move(text));
}

}  // namespace

// ---------------------------------------------------------------- Animatable

void Animatable::GetClassName(TSTR& s) { s = ""; }
Class_ID Animatable::ClassID() { return Class_ID(0, 0); }
SClass_ID Animatable::SuperClassID() { return 0; }
Animatable::~Animatable() = default;
void Animatable::DeleteThis() { delete this; }
int Animatable::NumSubs() { return 0; }
Animatable* Animatable::SubAnim(int) { return nullptr; }
TSTR Animatable::SubAnimName(int) { return TSTR(); }
// -1 means that the sub-animatable matches no reference slot.
int Animatable::SubNumToRefNum(int) { return -1; }

// ---------------------------------------------------------------- ReferenceMaker

ReferenceMaker::~ReferenceMaker() {
  // References still recorded here were never removed through the reference
  // system: the object was deleted behind its back. Unregister, so that the
  // targets keep no dangling dependent.
  int held = 0;
  // The derived parts are already destroyed here, so virtual calls would no longer reach them; the
  // loop works on refs_ alone. A target held in two slots is visited twice, which removes both of
  // its dependent entries.
  for (ReferenceTarget* target : refs_) {
    if (target) {
      target->RemoveDependent(this);
      ++held;
    }
  }
  if (held) {
    ReportMisuse("an object was deleted while it still held " + std::to_string(held) +
                 " reference(s); end objects with host::DeleteObject");
  }
}

IOResult ReferenceMaker::Save(ISave*) { return kIOOk; }
IOResult ReferenceMaker::Load(ILoad*) { return kIOOk; }
int ReferenceMaker::NumRefs() { return 0; }
ReferenceTarget* ReferenceMaker::GetReference(int) { return nullptr; }
void ReferenceMaker::SetReference(int, ReferenceTarget*) {}

// refs_ grows only as slots are filled, so it can be shorter than NumRefs(); a slot beyond its end
// reads as null.
ReferenceTarget* ReferenceMaker::RecordedReference(int which) const {
  return which >= 0 && which < NumRecordedReferences() ? refs_[which] : nullptr;
}

RefResult ReferenceMaker::ReplaceReference(int which, ReferenceTarget* target, BOOL deleteOld) {
  return Replace(which, target, deleteOld, CycleCheck::kSearch);
}

RefResult ReferenceMaker::Replace(int which, ReferenceTarget* target, BOOL deleteOld, CycleCheck check) {
  const int count = NumRefs();
  if (which < 0 || which >= count) {
    ReportMisuse("reference " + std::to_string(which) + " of " + ClassNameOf(this) +
                 " is outside its " + std::to_string(count) + " reference slot(s)");
    return kRefFail;
  }
  ReferenceTarget* old = RecordedReference(which);
  // With the same target, the dependent entry must not be added again. SetReference still runs, so
  // that the derived class's own pointer matches the slot.
  if (old == target) {
    SetReference(which, target);
    return kRefSucceed;
  }
  if (target) {
    auto* self = dynamic_cast<ReferenceTarget*>(this);
    // Refuses a link that would close a loop, before anything has changed. If A refers to B and B
    // to C, giving C a reference to A fails, because A->References(C) finds C. A maker that is not
    // itself a target cannot be part of a loop.
    if (self && (target == self || (check == CycleCheck::kSearch && target->References(self)))) return kRefFail;
  }
  if (which >= NumRecordedReferences()) refs_.resize(which + 1, nullptr);
  if (old) old->RemoveDependent(this);
  refs_[which] = target;
  SetReference(which, target);
  if (target) target->AddDependent(this);
  // Comes last: the slot already holds the new target and this maker has left old's list, so a
  // count of 0 means that nobody else holds old. Deleting it earlier would reach back into this
  // slot.
  if (old && deleteOld && old->NumDependents() == 0) host::DeleteObject(old);
  return kRefSucceed;
}

RefResult ReferenceMaker::DeleteReference(int which) {
  return ReplaceReference(which, nullptr, TRUE);
}

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
  const int count = NumRefs();
  for (int i = 0; i < count; ++i) DeleteReference(i);
  // Slots recorded beyond the current count are released the same way.
  for (int i = count; i < NumRecordedReferences(); ++i) {
    if (ReferenceTarget* old = refs_[i]) {
      // Emptied before the target may be deleted, so that the slot never names a destroyed object.
      refs_[i] = nullptr;
      old->RemoveDependent(this);
      if (old->NumDependents() == 0) host::DeleteObject(old);
    }
  }
  // With no slots left, ~ReferenceMaker finds nothing held and reports no misuse.
  refs_.clear();
  return kRefSucceed;
}

// ---------------------------------------------------------------- ReferenceTarget

ReferenceTarget::~ReferenceTarget() {
  if (dependents_.empty()) return;
  ReportMisuse("an object was deleted while " + std::to_string(dependents_.size()) +
               " reference(s) to it remained; end objects with host::DeleteObject");
  // Empty the dependents' slots, so that none keeps a dangling pointer.
  for (ReferenceMaker* dep : std::vector<ReferenceMaker*>(dependents_)) {
    for (int i = 0; i < dep->NumRecordedReferences(); ++i) {
      if (dep->refs_[i] == this) {
        // Both the recorded slot and the derived class's own pointer, reached through
        // SetReference, have to let go.
        dep->refs_[i] = nullptr;
        dep->SetReference(i, nullptr);
      }
    }
  }
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) {
  ReportMisuse(ClassNameOf(this) + " cannot be copied");
  return nullptr;
}

ReferenceMaker* ReferenceTarget::GetDependent(int i) const {
  return i >= 0 && i < NumDependents() ? dependents_[i] : nullptr;
}

void ReferenceTarget::AddDependent(ReferenceMaker* maker) { dependents_.push_back(maker); }

// From the back: makers tend to let go in the reverse order they took hold
// (a scene ends its slots last first), so that ending many makers that share
// one target takes time linear in their number.
void ReferenceTarget::RemoveDependent(ReferenceMaker* maker) {
  // Removes a single entry, the last match, so the list keeps one entry per remaining slot. For
  // [A, B, A] and maker A, it stands at index 2; base() of the next reverse position points at
  // that same element, and [A, B] remains.
  auto it = std::find(dependents_.rbegin(), dependents_.rend(), maker);
  if (it != dependents_.rend()) dependents_.erase(std::next(it).base());
}

// Searches everything reachable from this object with an explicit stack instead of recursion. The
// seen set makes a shared object be expanded once and ends the search even if the links contain a
// loop.
bool ReferenceTarget::References(const ReferenceTarget* target) const {
  std::vector<const ReferenceMaker*> pending{this};
  std::unordered_set<const ReferenceMaker*> seen{this};
  while (!pending.empty()) {
    const ReferenceMaker* maker = pending.back();
    pending.pop_back();
    for (ReferenceTarget* ref : maker->refs_) {
      if (!ref) continue;
      if (ref == target) return true;
      if (seen.insert(ref).second) pending.push_back(ref);
    }
  }
  return false;
}

RefResult ReferenceTarget::NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                                            SClass_ID classFilter, BOOL propagate,
                                            ReferenceTarget* sender) {
  ReferenceTarget* from = sender ? sender : this;
  // Each dependent hears the message once, however many references it holds;
  // one that stops being a dependent on the way is passed over.
  std::vector<ReferenceMaker*> makers;
  for (ReferenceMaker* dep : dependents_) {
    if (std::find(makers.begin(), makers.end(), dep) == makers.end()) makers.push_back(dep);
  }
  for (ReferenceMaker* dep : makers) {
    // Only the pointer value is compared until it is found in the list again, because an earlier
    // handler may have deleted this dependent.
    if (std::find(dependents_.begin(), dependents_.end(), dep) == dependents_.end()) continue;
    // A dependent that the filter passes over also doesn't carry the message on to its own
    // dependents.
    if (classFilter != kNotifyAllClasses && dep->SuperClassID() != classFilter) continue;
    // NotifyRefChanged takes the part by reference; a fresh copy keeps one dependent's change from
    // reaching the next.
    PartID part = partID;
    RefResult result = dep->NotifyRefChanged(changeInt, from, part, message);
    if (result == kRefStop || !propagate) continue;
    if (auto* next = dynamic_cast<ReferenceTarget*>(dep)) {
      // The null sender makes the next object name itself as the sender, so each maker hears from
      // the target it directly refers to.
      next->NotifyDependents(changeInt, partID, message, classFilter, propagate, nullptr);
    }
  }
  return kRefSucceed;
}

RefResult ReferenceTarget::DeleteAllRefsToMe() {
  if (dependents_.empty()) return kRefSucceed;
  // Sent while the links still stand, and only to direct dependents, since propagate is FALSE.
  NotifyDependents(kForeverInterval, kPartAll, kRefMsgTargetDeleted, kNotifyAllClasses, FALSE);
  while (!dependents_.empty()) {
    ReferenceMaker* dep = dependents_.back();
    const size_t before = dependents_.size();
    for (int i = 0; i < dep->NumRecordedReferences(); ++i) {
      // deleteOld is FALSE because this object is already on its way out; TRUE would start a
      // second DeleteObject on it when the last dependent leaves.
      if (dep->refs_[i] == this) dep->ReplaceReference(i, nullptr, FALSE);
    }
    if (dependents_.size() == before) dependents_.pop_back();  // keeps the loop finite
  }
  return kRefSucceed;
}

RemapDir::~RemapDir() = default;

// ---------------------------------------------------------------- host

namespace host {

// Skips the search through the target's references, which saves time when many links are made. The
// caller must already know that the link closes no loop; only a direct link to itself is still
// refused.
RefResult AcyclicLinking::ReplaceReference(ReferenceMaker* maker, int which, ReferenceTarget* target, BOOL deleteOld) {
  return maker->Replace(which, target, deleteOld, ReferenceMaker::CycleCheck::kProvedAcyclic);
}

// The order matters: dependents let go first, then the object's own references, then the hold
// forgets it, and only then is it destroyed. Its destructors thus find no links to report.
void DeleteObject(ReferenceTarget* target) {
  if (!target) return;
  target->DeleteAllRefsToMe();
  target->DeleteAllRefsFromMe();
  theHold.ForgetTarget(target);
  target->DeleteThis();
}

RefHolder::RefHolder(ReferenceTarget* target) { Reset(target); }

// Lets go while the object is still a RefHolder; left to ~ReferenceMaker, the held target would be
// reported as misuse.
RefHolder::~RefHolder() { Reset(nullptr); }

RefResult RefHolder::Reset(ReferenceTarget* target) { return ReplaceReference(0, target, TRUE); }

// Gives the target up without deleting it, even when no dependents remain; ending it is then up to
// the caller. Reset, by contrast, deletes a target that loses its last dependent.
ReferenceTarget* RefHolder::Release() {
  ReferenceTarget* target = target_;
  ReplaceReference(0, nullptr, FALSE);
  return target;
}

}  // namespace host
