// What the material editor's panel shows: a stable text form of the panel,
// and an SVG picture of it.
#ifndef TRIHUE_TEXHOST_EDITOR_VIEW_H
#define TRIHUE_TEXHOST_EDITOR_VIEW_H

#include <ostream>
#include <string>

#include "material_editor/editor_window.h"
#include "material_editor/panel_controls.h"

namespace texhost {

// Where the panel stands (the path from the top texture down to the level
// shown) and the level's name; the pages in order with their titles; under
// each its controls: a swatch's title, colour and the label of the map button
// beside it, a spinner's text and value, a choice's label and the option
// checked; the time; the undo and redo histories; whether a dialog is open;
// the colours of the level's texture at the time.
void PrintPanel(std::ostream& out, MaterialEditor& editor);

// The panel as the dialog templates lay it out, in pixels: page titles, texts,
// buttons and their labels, swatches filled with their colours, bitmaps.
std::string PanelSvg(const MaterialEditor& editor);

}  // namespace texhost

#endif
