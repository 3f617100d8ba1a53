// The material editor's own changes of a texture, each one step of the host's
// undo: the map in a slot chosen, replaced or emptied ("Map Change"), and a
// texture's name ("Rename"). Undo puts back the very object that was there,
// with its own settings: the step keeps both maps, the one before and the one
// after, for as long as the history holds it.
#ifndef TRIHUE_TEXHOST_EDITOR_STEPS_H
#define TRIHUE_TEXHOST_EDITOR_STEPS_H

#include <string>

#include "host/mtlbase.h"

namespace texhost {

// Puts `map` (null: none) in slot `slot` of `tex` as one undo step; false,
// and no step, when the texture does not take it.
bool ChangeSubMapAsStep(Texmap* tex, int slot, Texmap* map);

// Gives `tex` the name as one undo step; its dependents hear of it, so that
// what shows the name shows the new one.
void RenameAsStep(MtlBase* tex, const std::string& name);

}  // namespace texhost

#endif
