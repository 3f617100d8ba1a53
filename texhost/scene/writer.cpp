// Writing a scene: its objects once each, in the order NumberObjects gives.
#include <cstdio>

#include "text/errors.h"
#include "host/chunks.h"
#include "host/class_directory.h"
#include "scene/file.h"
#include "scene/format.h"
#include "scene/graph.h"
#include "scene/limits.h"

namespace texhost {
namespace {

using namespace scene_format;

// The index is the object's place in the saved order and the ids are in hex, as in "object 3
// (Noise, class 0x10 0x00000234,0x00000000)"; a null name reads "unnamed class".
std::string Describe(int32_t index, ReferenceTarget* object) {
  TSTR name;
  object->GetClassName(name);
  char ids[64];
  std::snprintf(ids, sizeof ids, "0x%X 0x%08X,0x%08X", unsigned(object->SuperClassID()),
                unsigned(object->ClassID().PartA()), unsigned(object->ClassID().PartB()));
  return "object " + std::to_string(index) + " (" + (name.isNull() ? "unnamed class" : name.str()) +
         ", class " + ids + ")";
}

// Fails the save with what went wrong, and the writer's own error if it has one.
[[noreturn]] void Refuse(const std::string& what, const host::ChunkWriter& writer) {
  throw CommandError("cannot save the scene: " + what +
                     (writer.Failed() ? " (" + writer.Error() + ")" : std::string()));
}

// Nests the class, data and references chunks, in that order, in the object's own. The ids and
// name come from the directory entry, so a class missing there stops the save.
void WriteObject(host::ChunkWriter& w, int32_t index, ReferenceTarget* object, const NumberedObjects& numbered) {
  const host::ClassEntry* entry =
      host::ClassDirectory::Instance().Find(object->SuperClassID(), object->ClassID());
  if (!entry) Refuse(Describe(index, object) + " is of a class that no library offers", w);
  if (entry->name.size() > kMaxNameLength) Refuse(Describe(index, object) + ": its class name is too long", w);
  const int numRefs = object->NumRefs();  // within the limits, which EncodeScene has checked

  w.BeginChunk(kObjectChunk);
  w.BeginChunk(kClassChunk);
  host::WriteU32(&w, entry->superClass);
  host::WriteU32(&w, entry->classId.PartA());
  host::WriteU32(&w, entry->classId.PartB());
  host::WriteString(&w, entry->name);
  w.EndChunk();

  w.BeginChunk(kDataChunk);
  // Save writes through the same writer, so it must come back at this depth. With one chunk left
  // open, the EndChunk below would close that chunk instead of kDataChunk, and the references
  // would land inside the object's data.
  const size_t depth = w.Depth();
  const IOResult saved = object->Save(&w);
  if (saved != kIOOk) Refuse(Describe(index, object) + ": its Save failed with result " + std::to_string(saved), w);
  if (w.Depth() != depth) {
    Refuse(Describe(index, object) + ": its Save left " + std::to_string(w.Depth() - depth) + " chunk(s) open", w);
  }
  w.EndChunk();

  w.BeginChunk(kReferencesChunk);
  host::WriteU32(&w, ULONG(numRefs));
  // References go out as indices in the shared numbering, since a pointer means nothing in a file.
  for (int r = 0; r < numRefs; ++r) host::WriteI32(&w, numbered.IndexOf(object->GetReference(r)));
  w.EndChunk();
  w.EndChunk();
}

}  // namespace

std::vector<unsigned char> EncodeScene(const Scene& scene) {
  // This one numbering serves the limit check, the object order, the references and the slots, so
  // their indices agree.
  const NumberedObjects numbered = NumberObjects(scene);
  // Refuse to write what the loader would refuse to read.
  if (LimitProblem problem = CheckSceneLimits(scene, numbered); !problem.message.empty()) {
    std::string where;
    if (problem.slot >= 0) where += "slot \"" + scene.SlotName(size_t(problem.slot)) + "\": ";
    if (problem.object) where += Describe(numbered.IndexOf(problem.object), problem.object) + ": ";
    throw CommandError("cannot save the scene: " + where + problem.message);
  }

  host::ChunkWriter w;
  w.WriteRaw(kSignature, sizeof kSignature);
  w.BeginChunk(kVersionChunk);
  // Low byte first: a major version of 0x0102 would be stored as 02 01.
  const unsigned char version[4] = {BYTE(kMajorVersion), BYTE(kMajorVersion >> 8), BYTE(kMinorVersion),
                                    BYTE(kMinorVersion >> 8)};
  w.Write(version, sizeof version, nullptr);
  w.EndChunk();

  w.BeginChunk(kObjectsChunk);
  // No index is written with an object; its position in this chunk is the index that references
  // and slots use, so the order matters.
  for (size_t i = 0; i < numbered.objects.size(); ++i) WriteObject(w, int32_t(i), numbered.objects[i], numbered);
  w.EndChunk();

  w.BeginChunk(kSlotsChunk);
  for (size_t i = 0; i < scene.NumSlots(); ++i) {
    if (scene.SlotName(i).size() > kMaxNameLength) {
      Refuse("the name of slot " + std::to_string(i) + " is longer than " + std::to_string(kMaxNameLength) + " bytes", w);
    }
    w.BeginChunk(kSlotChunk);
    host::WriteString(&w, scene.SlotName(i));
    host::WriteI32(&w, numbered.IndexOf(scene.SlotObject(i)));
    w.EndChunk();
  }
  w.EndChunk();
  // The results of the writes above are not looked at, so a writer failure is caught here, before
  // the bytes are handed out.
  if (w.Failed() || w.Depth() != 0) Refuse("the chunks do not close", w);
  return w.Bytes();
}

void SaveScene(const Scene& scene, const std::string& path, files::FileSystem& fs) {
  // The scene is encoded in full before the file is touched, so a refused scene leaves the path as
  // it was.
  files::WriteFileAtomically(path, EncodeScene(scene), fs);
}

}  // namespace texhost
