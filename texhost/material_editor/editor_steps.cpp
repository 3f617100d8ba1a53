/*
 * Wraps two edits of a texture in the host's undo: between Begin and Accept each makes its change
 * and records an object that can apply it in both directions. An edit that would change nothing
 * returns before the hold opens, so no empty step enters the history.
 */
#include "material_editor/editor_steps.h"

#include <memory>

#include "host/hold.h"
#include "host/reference.h"

namespace texhost {
namespace {

class MapChange final : public UndoRecord {
 public:
  MapChange(Texmap* tex, int slot, Texmap* before, Texmap* after)
      : tex_(tex), slot_(slot), before_(before), after_(after) {}
  void Undo() override { tex_->SetSubTexmap(slot_, static_cast<Texmap*>(before_.Get())); }
  void Redo() override { tex_->SetSubTexmap(slot_, static_cast<Texmap*>(after_.Get())); }
  ReferenceTarget* Target() override { return tex_; }

 private:
  Texmap* tex_;
  int slot_;
  host::RefHolder before_;
  host::RefHolder after_;
};

class NameChange final : public UndoRecord {
 public:
  NameChange(MtlBase* tex, TSTR before, TSTR after) : tex_(tex), before_(std::move(before)), after_(std::move(after)) {}
  void Undo() override { Apply(tex_, before_); }
  void Redo() override { Apply(tex_, after_); }
  ReferenceTarget* Target() override { return tex_; }

  static void Apply(MtlBase* tex, const TSTR& name) {
    tex->SetName(name);
    tex->NotifyDependents(kForeverInterval, kPartAll, kRefMsgChange);
  }

 private:
  MtlBase* tex_;
  TSTR before_;
  TSTR after_;
};

}  // namespace

bool ChangeSubMapAsStep(Texmap* tex, int slot, Texmap* map) {
  Texmap* before = tex->GetSubTexmap(slot);
  if (before == map) return true;
  host::RefHolder kept(map);  // the map until the texture or the step holds it
  theHold.Begin();
  // The step is built before the slot changes, so that its holder already refers to the old map
  // when the texture lets go of it.
  auto step = std::make_unique<MapChange>(tex, slot, before, map);
  tex->SetSubTexmap(slot, map);
  // The slot is read back to learn whether the texture took the map; on a refusal the hold is
  // cancelled and the step, never recorded, is dropped.
  if (tex->GetSubTexmap(slot) != map) {
    theHold.Cancel();
    return false;
  }
  theHold.Record(std::move(step));
  theHold.Accept("Map Change");
  return true;
}

void RenameAsStep(MtlBase* tex, const std::string& name) {
  const TSTR after(name);
  if (tex->GetName() == after) return;
  theHold.Begin();
  theHold.Record(std::make_unique<NameChange>(tex, tex->GetName(), after));
  NameChange::Apply(tex, after);
  theHold.Accept("Rename");
}

}  // namespace texhost
