#include "host/clone.h"

#include <map>
#include <memory>
#include <new>
#include <vector>

namespace host {
namespace {

std::string ClassNameOf(Animatable* object) {
  TSTR name;
  object->GetClassName(name);
  return name.isNull() ? std::string("an object") : std::string(name.data());
}

// Copies each target once. Every copy is held by a holder of the directory
// until the clone is complete, so that copies whose maker failed are ended
// with the rest when the directory goes.
class GraphRemapDir : public RemapDir {
 public:
  ReferenceTarget* CloneRef(ReferenceTarget* target) override {
    if (!target || failed()) return nullptr;
    if (auto known = copies_.find(target); known != copies_.end()) return known->second;
    // Clone is called from libraries' code: nothing may be thrown back into it.
    try {
      holders_.reserve(holders_.size() + 1);
      ReferenceTarget* copy = target->Clone(*this);
      if (!copy) {
        if (!failed()) failedClass_ = ClassNameOf(target);
        return nullptr;
      }
      holders_.push_back(std::make_unique<RefHolder>(copy));
      copies_.emplace(target, copy);
      return copy;
    } catch (const std::bad_alloc&) {
      if (!failed()) failedClass_ = ClassNameOf(target);
      return nullptr;
    }
  }

  bool failed() const { return !failedClass_.empty(); }
  const std::string& failedClass() const { return failedClass_; }

  // Lets go of `copy` so that it outlives the directory.
  void Keep(ReferenceTarget* copy) {
    for (auto& holder : holders_) {
      if (holder->Get() == copy) holder->Release();
    }
  }

 private:
  std::map<ReferenceTarget*, ReferenceTarget*> copies_;
  std::vector<std::unique_ptr<RefHolder>> holders_;
  std::string failedClass_;
};

}  // namespace

ReferenceTarget* CloneObject(ReferenceTarget* source, std::string* error) {
  if (!source) {
    if (error) *error = "there is nothing to clone";
    return nullptr;
  }
  GraphRemapDir remap;
  ReferenceTarget* copy = remap.CloneRef(source);
  if (!copy || remap.failed()) {
    if (error) *error = "could not copy " + remap.failedClass() + " while cloning " + ClassNameOf(source);
    return nullptr;
  }
  remap.Keep(copy);
  return copy;
}

}  // namespace host
