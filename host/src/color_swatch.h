// libhost's colour swatch control.
#ifndef TRIHUE_HOST_SRC_COLOR_SWATCH_H
#define TRIHUE_HOST_SRC_COLOR_SWATCH_H

namespace host {

// Registers the "ColorSwatch" window class; later calls do nothing.
void RegisterColorSwatchClass();

}  // namespace host

#endif
