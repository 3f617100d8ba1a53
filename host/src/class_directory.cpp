/*
 * Keeps one process-wide list of the class descriptors that libraries offer, searched linearly by
 * superclass with either class id or name. Register asks the descriptor for its ids and name once,
 * and later lookups compare the stored values without calling into the library.
 */
#include "host/class_directory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace host {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string HexId(SClass_ID superClass, Class_ID id) {
  char text[64];
  std::snprintf(text, sizeof text, "0x%X/0x%08X,0x%08X", unsigned(superClass), unsigned(id.PartA()),
                unsigned(id.PartB()));
  return text;
}

}  // namespace

// Made on the first call, so it is ready even for a caller that runs during static initialisation.
ClassDirectory& ClassDirectory::Instance() {
  static ClassDirectory directory;
  return directory;
}

bool ClassDirectory::Register(ClassDesc* desc, const std::string& library, std::string* error) {
  if (!desc) {
    if (error) *error = library + " offers a null class descriptor";
    return false;
  }
  const SClass_ID superClass = desc->SuperClassID();
  const Class_ID classId = desc->ClassID();
  const char* name = desc->ClassName();
  // Only the pair of ids must be unique; two classes may share a name.
  if (const ClassEntry* taken = Find(superClass, classId)) {
    if (error) {
      *error = "class " + HexId(superClass, classId) + " of " + library + " is offered by " +
               taken->library + " already";
    }
    return false;
  }
  entries_.push_back(ClassEntry{desc, library, superClass, classId, name ? name : ""});
  return true;
}

void ClassDirectory::UnregisterLibrary(const std::string& library) {
  std::erase_if(entries_, [&](const ClassEntry& e) { return e.library == library; });
}

// The result points into entries_, so do not keep it across UnregisterLibrary.
const ClassEntry* ClassDirectory::Find(SClass_ID superClass, Class_ID classId) const {
  for (const ClassEntry& e : entries_) {
    if (e.superClass == superClass && e.classId == classId) return &e;
  }
  return nullptr;
}

// Among equal names the one registered first wins.
const ClassEntry* ClassDirectory::FindByName(SClass_ID superClass, const std::string& name) const {
  for (const ClassEntry& e : entries_) {
    if (e.superClass == superClass && SameNameIgnoringCase(e.name, name)) return &e;
  }
  return nullptr;
}

}  // namespace host
