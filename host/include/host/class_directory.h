// The host's directory of classes: every class that a loaded library or the
// host itself offers, found by superclass and class ID.
#ifndef TRIHUE_HOST_CLASS_DIRECTORY_H
#define TRIHUE_HOST_CLASS_DIRECTORY_H

#include <string>
#include <vector>

#include "host/classdesc.h"

namespace host {

struct ClassEntry {
  ClassDesc* desc;
  std::string library;  // the library that offers the class, or "host"
  SClass_ID superClass;
  Class_ID classId;
  std::string name;
};

class HOST_API ClassDirectory {
 public:
  static ClassDirectory& Instance();

  // Adds a class; refuses one whose superclass and class ID are taken already.
  bool Register(ClassDesc* desc, const std::string& library, std::string* error);
  // Removes every class of a library.
  void UnregisterLibrary(const std::string& library);

  const ClassEntry* Find(SClass_ID superClass, Class_ID classId) const;
  // By class name, without regard to case.
  const ClassEntry* FindByName(SClass_ID superClass, const std::string& name) const;
  const std::vector<ClassEntry>& Entries() const { return entries_; }

 private:
  std::vector<ClassEntry> entries_;
};

}  // namespace host

#endif
