// Parsed resources of a module, found in the user interface's language (then
// neutral, then any; see ResourceFile::Find). The results are copies, valid
// after the module is gone.
#ifndef TRIHUE_WIN32_MODULE_RESOURCES_H
#define TRIHUE_WIN32_MODULE_RESOURCES_H

#include <windows.h>
#include <win32/bitmap.h>
#include <win32/dialog_template.h>
#include <win32/name_or_ordinal.h>
#include <win32/result.h>

namespace win32 {

// Errors name the module's file and the resource.
WIN32_API Result<DialogTemplate> LoadDialogTemplate(HINSTANCE module, const NameOrOrdinal& name);
WIN32_API Result<Bitmap> LoadBitmapResource(HINSTANCE module, const NameOrOrdinal& name);

}  // namespace win32

#endif
