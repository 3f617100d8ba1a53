// The host's object model: animatables, reference makers and reference targets.
//
// A maker holds numbered references to targets. The reference system records
// every reference made through ReplaceReference, registers the maker as a
// dependent of its target, and deletes a target that loses its last dependent.
// A target tells its dependents of changes with NotifyDependents.
#ifndef TRIHUE_HOST_REFERENCE_H
#define TRIHUE_HOST_REFERENCE_H

#include <vector>

#include "host/types.h"

class ReferenceTarget;
class RemapDir;
class ISave;
class ILoad;

namespace host {
class AcyclicLinking;
}

class HOST_API Animatable {
 public:
  Animatable() = default;
  Animatable(const Animatable&) = delete;
  Animatable& operator=(const Animatable&) = delete;

  virtual void GetClassName(TSTR& s);
  virtual Class_ID ClassID();
  virtual SClass_ID SuperClassID();
  virtual ~Animatable();
  // Ends the object. The host calls it only once every reference from and to
  // the object has been removed (host::DeleteObject does both).
  virtual void DeleteThis();
  virtual int NumSubs();
  virtual Animatable* SubAnim(int i);
  virtual TSTR SubAnimName(int i);
  virtual int SubNumToRefNum(int subNum);
};

class HOST_API ReferenceMaker : public Animatable {
 public:
  ~ReferenceMaker() override;

  virtual IOResult Save(ISave* isave);
  virtual IOResult Load(ILoad* iload);
  virtual int NumRefs();
  virtual ReferenceTarget* GetReference(int i);
  virtual void SetReference(int i, ReferenceTarget* target);
  virtual RefResult NotifyRefChanged(Interval changeInt, ReferenceTarget* sender, PartID& partID,
                                     RefMessage message) = 0;

  // Makes target reference `which` of this maker: unregisters from the old
  // target, stores the new one through SetReference, registers as a dependent
  // of the new one, and deletes the old one when deleteOld is set and no
  // dependent holds it any more. Fails and changes nothing for a slot outside
  // NumRefs and for a target that would close a cycle of references.
  RefResult ReplaceReference(int which, ReferenceTarget* target, BOOL deleteOld = TRUE);
  // Empties reference `which` the same way.
  RefResult DeleteReference(int which);
  // Empties every reference of this maker.
  RefResult DeleteAllRefsFromMe();

  // The target that the reference system records in slot `which`, whatever the
  // maker's own GetReference answers.
  ReferenceTarget* RecordedReference(int which) const;
  int NumRecordedReferences() const { return static_cast<int>(refs_.size()); }

 private:
  friend class ReferenceTarget;
  friend class host::AcyclicLinking;
  enum class CycleCheck : unsigned char { kSearch, kProvedAcyclic };
  RefResult Replace(int which, ReferenceTarget* target, BOOL deleteOld, CycleCheck check);
  std::vector<ReferenceTarget*> refs_;
};

class HOST_API ReferenceTarget : public ReferenceMaker {
 public:
  ~ReferenceTarget() override;

  // The host's default: the class cannot be copied, and null is returned.
  virtual ReferenceTarget* Clone(RemapDir& remap);

  // Calls NotifyRefChanged of every dependent whose superclass passes the
  // filter, with `sender` (this target when null), and lets each dependent
  // that does not answer kRefStop pass the message on to its own dependents.
  RefResult NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                             SClass_ID classFilter = kNotifyAllClasses, BOOL propagate = TRUE,
                             ReferenceTarget* sender = nullptr);

  // Dependents, one entry per reference (a maker that references this target
  // from two slots is listed twice).
  int NumDependents() const { return static_cast<int>(dependents_.size()); }
  ReferenceMaker* GetDependent(int i) const;
  // True when `target` can be reached from this object through references.
  bool References(const ReferenceTarget* target) const;

  // Removes every reference that other makers hold to this target.
  RefResult DeleteAllRefsToMe();

 private:
  friend class ReferenceMaker;
  void AddDependent(ReferenceMaker* maker);
  void RemoveDependent(ReferenceMaker* maker);
  std::vector<ReferenceMaker*> dependents_;
};

// The host's directory of copies while it clones a graph of objects.
class HOST_API RemapDir {
 public:
  virtual ~RemapDir();
  // The copy of `target` to reference: made on first request, the same one
  // for every later request; null for null.
  virtual ReferenceTarget* CloneRef(ReferenceTarget* target) = 0;
};

namespace host {

// For a caller that has proved the whole graph it links free of cycles
// beforehand (a scene's loader): ReplaceReference's search for a cycle walks
// everything the target reaches, so that one search for each reference would
// make linking a graph take time quadratic in its size.
class HOST_API AcyclicLinking {
 public:
  // ReplaceReference without the search for a cycle; every other check and
  // step of it is kept.
  static RefResult ReplaceReference(ReferenceMaker* maker, int which, ReferenceTarget* target, BOOL deleteOld = TRUE);
};

// Ends an object the host's way: removes every reference to it and from it,
// then calls its DeleteThis. Targets that lose their last dependent on the
// way are ended too.
HOST_API void DeleteObject(ReferenceTarget* target);

// A maker with a single reference, through which the host application keeps
// a top-level object (a scene slot, a texture being edited). Emptying the slot,
// or destroying the holder, ends the object once nothing else references it.
class HOST_API RefHolder : public ReferenceMaker {
 public:
  RefHolder() = default;
  explicit RefHolder(ReferenceTarget* target);
  ~RefHolder() override;

  ReferenceTarget* Get() const { return target_; }
  // Holds `target` instead; the previous object ends when nothing else holds it.
  RefResult Reset(ReferenceTarget* target = nullptr);
  // Lets go of the object without ending it.
  ReferenceTarget* Release();

  SClass_ID SuperClassID() override { return kRefHolderSuperClass; }
  int NumRefs() override { return 1; }
  ReferenceTarget* GetReference(int i) override { return i == 0 ? target_ : nullptr; }
  void SetReference(int i, ReferenceTarget* target) override {
    if (i == 0) target_ = target;
  }
  RefResult NotifyRefChanged(Interval, ReferenceTarget*, PartID&, RefMessage) override {
    return kRefSucceed;
  }

 private:
  ReferenceTarget* target_ = nullptr;
};

}  // namespace host

#endif
