/*
 * Scans a module's resource entries for the type to choose the error that explains a failed
 * lookup.
 */
#include "missing_resource.h"

#include <win32/module.h>

#include <algorithm>

namespace win32 {

DWORD MissingResourceError(HINSTANCE module, WORD type) {
  const std::shared_ptr<const Module> found = FindModule(module);
  if (!found || found->resources().entries().empty()) return ERROR_RESOURCE_DATA_NOT_FOUND;
  const std::vector<ResourceEntry>& entries = found->resources().entries();
  const bool hasType = std::any_of(entries.begin(), entries.end(),
                                   [&](const ResourceEntry& e) { return e.type == NameOrOrdinal(type); });
  // The name itself is not checked: the answer presumes that the caller's lookup has failed.
  return hasType ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
}

}  // namespace win32
