/*
 * Loads dialog templates and bitmaps from the resources of a loaded module. Both loaders share one
 * path: handle to module, entry by type, name and user interface language, then the parser passed
 * in. Errors after the module lookup start with its file name, the kind and the resource.
 */
#include <win32/module.h>
#include <win32/module_resources.h>

#include <sstream>

namespace win32 {
namespace {

template <class Parsed>
Result<Parsed> LoadParsed(HINSTANCE handle, WORD type, const NameOrOrdinal& name, const char* kind,
                          Result<Parsed> (*parse)(std::span<const std::uint8_t>)) {
  // Held until the return, as entry points into the module's resources.
  const std::shared_ptr<const Module> module = FindModule(handle);
  if (!module) return Error{"no module has this handle"};
  std::ostringstream where;
  where << module->file_name() << ": " << kind << " " << name;
  const ResourceEntry* entry = module->resources().Find(type, name, kUserInterfaceLanguage);
  if (!entry) return Error{where.str() + ": not found"};
  Result<Parsed> parsed = parse(entry->data);
  if (!parsed) return Error{where.str() + ": " + parsed.error()};
  return parsed;
}

}  // namespace

Result<DialogTemplate> LoadDialogTemplate(HINSTANCE module, const NameOrOrdinal& name) {
  return LoadParsed<DialogTemplate>(module, RT_DIALOG, name, "dialog template", &ParseDialogTemplate);
}

Result<Bitmap> LoadBitmapResource(HINSTANCE module, const NameOrOrdinal& name) {
  return LoadParsed<Bitmap>(module, RT_BITMAP, name, "bitmap", &Bitmap::Parse);
}

}  // namespace win32
