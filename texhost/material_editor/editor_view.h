// What the material editor's panel shows: how a person finds a colour's
// controls, a stable text form of the panel, and an SVG picture of it.
#ifndef TRIHUE_TEXHOST_EDITOR_VIEW_H
#define TRIHUE_TEXHOST_EDITOR_VIEW_H

#include <ostream>
#include <string>

#include "material_editor/editor_window.h"

namespace texhost {

// The swatch of a texture's sub-map slot (the one titled with the slot's
// name) and the button beside it, in the same row.
struct SlotControls {
  HWND swatch = nullptr;
  HWND mapButton = nullptr;
};
// Throws CommandError naming the slot when the panel has no such swatch.
SlotControls FindSlotControls(const MaterialEditor& editor, int slot);

// The pages in order with their titles; for each swatch its title, colour and
// the label of the button beside it; the time; the undo and redo histories;
// whether a dialog is open; the texture's own colours at the time.
void PrintPanel(std::ostream& out, MaterialEditor& editor);

// The panel as the dialog templates lay it out, in pixels: page titles, texts,
// buttons and their labels, swatches filled with their colours, bitmaps.
std::string PanelSvg(const MaterialEditor& editor);

}  // namespace texhost

#endif
