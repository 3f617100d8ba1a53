#include <win32/module.h>
#include <win32/text.h>

#include "errors.h"
#include "missing_resource.h"
#include "string_table.h"

// A string that a block of the table leaves empty is 0 with the last error as
// it was; a block or table that is missing sets the resource's error.
extern "C" WIN32_API int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  buffer[0] = '\0';
  const std::shared_ptr<const win32::Module> module = win32::FindModule(instance);
  const WORD string_id = LOWORD(id);
  const win32::ResourceEntry* block =
      module ? module->resources().Find(WORD(RT_STRING), win32::StringTableBlockOf(string_id),
                                        win32::kUserInterfaceLanguage)
             : nullptr;
  if (!block) return win32::Fail(win32::MissingResourceError(instance, WORD(RT_STRING)));
  const std::optional<std::u16string> text = win32::StringOfBlock(block->data, string_id);
  if (!text) return 0;
  const std::string ansi = win32::ToAnsi(*text);
  return int(win32::CopyCutToFit(ansi, buffer, std::size_t(capacity)));
}
