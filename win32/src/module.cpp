/*
 * Parses resource bytes, from an ELF file's section or from memory, into a ResourceFile, and
 * leaves handles to the ModuleRegistry. Failures travel as Result errors or, for a module made
 * from memory, as a null handle with optional text.
 */
#include <win32/elf_section.h>
#include <win32/module.h>

#include "module_files.h"
#include "module_registry.h"

namespace win32 {
namespace {

// Far beyond the resources of any library; a larger section is damage.
constexpr std::uint64_t kMaxResourceSectionSize = 256u << 20;

}  // namespace

Result<ResourceFile> ReadResourcesOfFile(const std::string& path) {
  Result<std::unique_ptr<FileByteSource>> file = FileByteSource::Open(path);
  if (!file) return Error{file.error()};
  Result<ElfSectionBytes> section = ReadElfSection(**file, ".rsrc", kMaxResourceSectionSize);
  if (!section) return Error{section.error()};
  // A failed Result was handled above; an empty optional means only that the section is absent,
  // which counts as success.
  if (!section->has_value()) return ResourceFile();
  Result<ResourceFile> resources = ResourceFile::Parse(**section);
  if (!resources) return Error{"section .rsrc: " + resources.error()};
  return resources;
}

HINSTANCE CreateModuleFromResources(std::span<const std::uint8_t> res, const std::string& name,
                                    std::string* error) {
  Result<ResourceFile> resources = ResourceFile::Parse(res);
  if (!resources) {
    if (error) *error = name + ": " + resources.error();
    return nullptr;
  }
  // No ModuleImage is passed, so the base stays null and FindMapped and FindByFileName pass this
  // module over.
  return ModuleRegistry::Instance().Add(std::make_shared<const Module>(name, std::move(resources).value()));
}

bool DestroyModule(HINSTANCE module) { return ModuleRegistry::Instance().Remove(module); }

std::shared_ptr<const Module> FindModule(HINSTANCE module) { return ModuleRegistry::Instance().Find(module); }

}  // namespace win32
