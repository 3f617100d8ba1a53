// Reading a scene, in three stages: the whole file is parsed into records and
// the graph they describe is checked; only then are the objects made, loaded
// and linked. Until the scene is complete every object is held by the loader
// alone, so that an error anywhere ends them all through the reference system.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "text/errors.h"
#include "text/input_excerpt.h"
#include "host/chunks.h"
#include "host/class_directory.h"
#include "host/paramblock.h"
#include "scene/file.h"
#include "scene/format.h"
#include "scene/graph.h"
#include "scene/limits.h"
#include "scene/storage.h"

namespace texhost {
namespace {

using namespace scene_format;

// Holds positions in the file's buffer instead of copies of the data, so that buffer must outlive
// the building of the scene. The flags tell a chunk that is absent from one that is empty, and
// catch a second one.
struct ObjectRecord {
  size_t offset = 0;  // of the object chunk's contents
  bool haveClass = false;
  SClass_ID superClass = 0;
  Class_ID classId;
  std::string className;
  bool haveData = false;
  size_t dataOffset = 0;
  size_t dataSize = 0;
  bool haveRefs = false;
  size_t refsOffset = 0;
};

// The object is an index into the records. It stays unchecked until the whole file is parsed,
// since the slots may come before the objects.
struct SlotRecord {
  size_t offset = 0;
  std::string name;
  int32_t object = kNoObject;
};

// The longest text is 32 characters (10 for the superclass, a space, 10, a comma, 10), so with its
// end it fits the 48 bytes.
std::string ClassText(SClass_ID superClass, Class_ID id) {
  char text[48];
  std::snprintf(text, sizeof text, "0x%X 0x%08X,0x%08X", unsigned(superClass), unsigned(id.PartA()),
                unsigned(id.PartB()));
  return text;
}

// Gives "object 3" until the class chunk has been seen, then adds the name and class. The name
// comes from the file, so it goes through InputExcerpt.
std::string Describe(size_t index, const ObjectRecord& rec) {
  std::string text = "object " + std::to_string(index);
  if (rec.haveClass) text += " (" + InputExcerpt(rec.className) + ", class " + ClassText(rec.superClass, rec.classId) + ")";
  return text;
}

// Gives refusals one form: the offset in the file, the chunk path, then the reason. An empty path
// means that no chunk was open.
[[noreturn]] void Refuse(size_t offset, const std::vector<USHORT>& chunks, const std::string& what) {
  throw CommandError("offset " + std::to_string(offset) + ", " +
                     (chunks.empty() ? std::string("outside every chunk") : "in chunk " + host::ChunkPathText(chunks)) +
                     ": " + what);
}

// Reads the records of the file, refusing anything malformed.
class SceneParser {
 public:
  SceneParser(const unsigned char* data, size_t size) : r_(data, size) {}

  // The signature and the version must come first. After them the objects and slots chunks may
  // come in either order, each at most once, and a file with neither gives an empty scene.
  void Parse() {
    ReadSignature();
    ReadVersion();
    bool haveObjects = false, haveSlots = false;
    IOResult opened;
    while ((opened = r_.OpenChunk()) == kIOOk) {
      switch (r_.CurChunkID()) {
        case kObjectsChunk:
          Once(haveObjects, "objects");
          objectsOffset = r_.Offset();
          ParseObjects();
          break;
        case kSlotsChunk:
          Once(haveSlots, "slots");
          ParseSlots();
          break;
        // A chunk of unknown kind is no error: CloseChunk below passes over whatever was left
        // unread in it.
        default: break;
      }
      r_.CloseChunk();
    }
    // The loop stops at any result but kIOOk, so a proper end has to be told from damage here.
    if (opened != kIOEnd || r_.Failed()) ThrowReaderError();
    for (const SlotRecord& slot : slots) {
      // Possible only now that every object is counted. With 3 objects, 0 to 2 and kNoObject pass,
      // and 3 is refused.
      if (slot.object < kNoObject || (slot.object >= 0 && size_t(slot.object) >= objects.size())) {
        Refuse(slot.offset, {kSlotsChunk, kSlotChunk},
               "slot " + QuotedExcerpt(slot.name) + " names object " + std::to_string(slot.object) + ", but the scene has " +
                   std::to_string(objects.size()) + " object(s)");
      }
    }
  }

  std::vector<ObjectRecord> objects;
  // The references of objects[i], by object index, as CheckObjectGraph takes them.
  std::vector<std::vector<int32_t>> references;
  std::vector<SlotRecord> slots;
  size_t objectsOffset = 0;  // of the objects chunk's contents

 private:
  [[noreturn]] void ThrowReaderError() {
    const host::ChunkError& e = r_.Error();
    Refuse(e.offset, e.chunks, context_.empty() ? e.message : context_ + ": " + e.message);
  }
  // A result that must be kIOOk; `what` explains a failure the reader did not
  // see itself. A view, so that a literal costs no string on every read.
  void Expect(IOResult result, std::string_view what) {
    // A good result is not enough: a failure already recorded in the reader counts as well.
    if (result == kIOOk && !r_.Failed()) return;
    r_.Fail(std::string(what));
    ThrowReaderError();
  }
  void Fail(const std::string& what) { Expect(kIOError, what); }
  // The same for a name read with host::ReadString, `what` naming it.
  void ExpectName(IOResult result, const char* what) {
    if (result == kIOOk && !r_.Failed()) return;
    Fail(std::string(what) + " is cut short, longer than " + std::to_string(kMaxNameLength) +
         " bytes or holds a zero byte");
  }
  // Called before the chunk's contents are read, so that a second chunk is refused before it can
  // overwrite or add to what the first one gave.
  void Once(bool& seen, const char* what) {
    if (seen) Fail(std::string("a second ") + what + " chunk");
    seen = true;
  }

  void ReadSignature() {
    unsigned char signature[sizeof kSignature] = {};
    ULONG read = 0;
    // The result is not looked at because the byte count tells enough: a file shorter than the
    // signature gets the same message as one with other bytes.
    r_.Read(signature, sizeof signature, &read);
    if (read != sizeof signature || std::memcmp(signature, kSignature, sizeof kSignature) != 0) {
      Refuse(0, {}, "not a scene file: it does not begin with the scene signature");
    }
  }

  void ReadVersion() {
    const IOResult opened = r_.OpenChunk();
    if (opened == kIOEnd) Fail("the file ends before its format version");
    Expect(opened, "no format version");
    if (r_.CurChunkID() != kVersionChunk) Fail("the file does not begin with its format version");
    unsigned char v[4];
    ULONG read = 0;
    // Taken before the read, so that a refused version is reported at its first byte and not
    // behind it.
    const size_t at = r_.Offset();
    Expect(r_.Read(v, sizeof v, &read), "the format version is cut short");
    // Two 16-bit numbers, low byte first: the bytes 1, 0, 2, 0 are version 1.2.
    const unsigned major = v[0] | v[1] << 8, minor = v[2] | v[3] << 8;
    // Only the major number decides. A newer minor version is read too, which works as long as its
    // additions are chunks that the parser can skip.
    if (major > kMajorVersion || major == 0) {
      Refuse(at, r_.Path(),
             "the scene has format version " + std::to_string(major) + "." + std::to_string(minor) +
                 "; this texhost reads format " + std::to_string(kMajorVersion) + " (up to " +
                 std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion) + ")");
    }
    r_.CloseChunk();
  }

  void ParseObjects() {
    IOResult opened;
    while ((opened = r_.OpenChunk()) == kIOOk) {
      if (r_.CurChunkID() == kObjectChunk) {
        // Tested before the record is added, so exactly kMaxObjects objects pass and the vectors
        // never grow beyond that.
        if (objects.size() >= kMaxObjects) Fail("more than " + std::to_string(kMaxObjects) + " objects");
        // Every object gets an entry here, with or without a references chunk, so that
        // references[i] always belongs to objects[i]. ParseObject fills the last one.
        references.emplace_back();
        ParseObject(objects.emplace_back());
      }
      r_.CloseChunk();
    }
    Expect(opened == kIOEnd ? kIOOk : opened, "damaged objects chunk");
  }

  // `rec` must be the last element of `objects`, since the index is taken from the size. It stays
  // a valid reference because nothing is added to the vector meanwhile.
  void ParseObject(ObjectRecord& rec) {
    const size_t index = objects.size() - 1;
    rec.offset = r_.Offset();
    context_ = Describe(index, rec);
    IOResult opened;
    while ((opened = r_.OpenChunk()) == kIOOk) {
      switch (r_.CurChunkID()) {
        case kClassChunk:
          Once(rec.haveClass, "class");
          Expect(host::ReadU32(&r_, rec.superClass), "the class is cut short");
          ReadClassId(rec.classId);
          ExpectName(host::ReadString(&r_, rec.className, kMaxNameLength), "the class name");
          // Renewed only once the class is read in full, so that an error within it does not show
          // a half-read class.
          context_ = Describe(index, rec);
          break;
        case kDataChunk:
          Once(rec.haveData, "data");
          // Only the place and length are noted. The contents are for the object's own Load, which
          // LoadData calls once the object exists.
          rec.dataOffset = r_.Offset();
          rec.dataSize = r_.Remaining();
          break;
        case kReferencesChunk:
          Once(rec.haveRefs, "references");
          rec.refsOffset = r_.Offset();
          ReadReferences(references.back());
          break;
        default: break;
      }
      r_.CloseChunk();
    }
    Expect(opened == kIOEnd ? kIOOk : opened, "damaged object chunk");
    // The reader stands at the end of the object by now, so the refusal uses the recorded start
    // instead.
    if (!rec.haveClass) Refuse(rec.offset, {kObjectsChunk, kObjectChunk}, context_ + ": no class chunk");
    // Otherwise a later error outside the object would be blamed on it.
    context_.clear();
  }

  void ReadClassId(Class_ID& id) {
    ULONG a = 0, b = 0;
    Expect(host::ReadU32(&r_, a), "the class ID is cut short");
    Expect(host::ReadU32(&r_, b), "the class ID is cut short");
    id = Class_ID(a, b);
  }

  void ReadReferences(std::vector<int32_t>& refs) {
    ULONG count = 0;
    Expect(host::ReadU32(&r_, count), "the reference count is cut short");
    // The limit comes first, so that a wild count reaches neither the multiplication nor the
    // reserve below.
    if (count > kMaxReferences) {
      Fail(std::to_string(count) + " references, more than " + std::to_string(kMaxReferences));
    }
    // The size must match exactly: 3 references need 12 bytes, and both fewer and more are
    // refused.
    if (size_t(count) * 4 != r_.Remaining()) {
      Fail("a count of " + std::to_string(count) + " references needs " + std::to_string(size_t(count) * 4) +
           " bytes, the chunk holds " + std::to_string(r_.Remaining()));
    }
    refs.reserve(count);
    for (ULONG i = 0; i < count; ++i) {
      int32_t index = 0;
      Expect(host::ReadI32(&r_, index), "a reference is cut short");
      // Only the lower bound can be tested here, since a reference may name an object that comes
      // later in the file.
      if (index < kNoObject) Fail("reference " + std::to_string(i) + " is " + std::to_string(index) + ", not an object index");
      refs.push_back(index);
    }
  }

  void ParseSlots() {
    IOResult opened;
    while ((opened = r_.OpenChunk()) == kIOOk) {
      if (r_.CurChunkID() == kSlotChunk) {
        if (slots.size() >= kMaxObjects) Fail("more than " + std::to_string(kMaxObjects) + " slots");
        SlotRecord& slot = slots.emplace_back();
        // Kept for Parse, which checks the object index after this chunk has been closed.
        slot.offset = r_.Offset();
        ExpectName(host::ReadString(&r_, slot.name, kMaxNameLength), "the slot name");
        Expect(host::ReadI32(&r_, slot.object), "the slot's object index is cut short");
      }
      r_.CloseChunk();
    }
    Expect(opened == kIOEnd ? kIOOk : opened, "damaged slots chunk");
  }

  host::ChunkReader r_;
  std::string context_;  // the object being read, for messages
};

// Why `given` cannot take the place of `made`, the object that the class put
// in a reference slot when it made the object; empty when it can.
std::string Misfit(ReferenceTarget* made, ReferenceTarget* given) {
  // The class ID is not compared, so an object of another class may take the slot if its
  // superclass is the same.
  if (made->SuperClassID() != given->SuperClassID()) {
    char text[96];
    std::snprintf(text, sizeof text, "its superclass is 0x%X, the slot takes 0x%X", unsigned(given->SuperClassID()),
                  unsigned(made->SuperClassID()));
    return text;
  }
  auto* madeBlock = dynamic_cast<IParamBlock*>(made);
  auto* givenBlock = dynamic_cast<IParamBlock*>(given);
  // Parameters are addressed by index, so a block fits only when the count and the type at each
  // index agree. When only one of the two is a block, nothing more is compared here.
  if (madeBlock && givenBlock) {
    if (madeBlock->NumParams() != givenBlock->NumParams()) {
      return "it has " + std::to_string(givenBlock->NumParams()) + " parameter(s), the slot takes " +
             std::to_string(madeBlock->NumParams());
    }
    for (int i = 0; i < madeBlock->NumParams(); ++i) {
      if (madeBlock->GetParameterType(i) != givenBlock->GetParameterType(i)) {
        return "its parameter " + std::to_string(i) + " is of another type than the slot takes";
      }
    }
  }
  return {};
}

// Makes, loads and links the objects that the records describe.
class SceneBuilder {
 public:
  SceneBuilder(const unsigned char* data, const SceneParser& parsed) : data_(data), parsed_(parsed) {}
  // The holders let go last first, as Scene ends its slots, for the same reason.
  ~SceneBuilder() {
    while (!holders_.empty()) holders_.pop_back();
  }

  // Three full passes, in this order. All objects exist before any is linked, so references may
  // point forward in the file, and all have loaded their data before Link looks at their reference
  // slots. An exception in any pass unwinds the scene and the holders.
  std::unique_ptr<Scene> Build() {
    for (size_t i = 0; i < parsed_.objects.size(); ++i) Make(i);
    for (size_t i = 0; i < parsed_.objects.size(); ++i) LoadData(i);
    for (size_t i = 0; i < parsed_.objects.size(); ++i) Link(i);
    auto scene = std::make_unique<Scene>();
    for (const SlotRecord& slot : parsed_.slots) {
      scene->Add(slot.name, slot.object == kNoObject ? nullptr : Object(size_t(slot.object)));
    }
    // Has to run while the holders still exist, since they are what maps an object back to its
    // index in the file.
    CheckLimits(*scene);
    // The loader's holders end here; objects that no slot reaches end with them.
    return scene;
  }

 private:
  // Valid only for objects that Make has already gone through.
  ReferenceTarget* Object(size_t i) const { return holders_[i]->Get(); }
  std::string What(size_t i) const { return Describe(i, parsed_.objects[i]); }

  // The limits again, on the objects as made: they count the parts that each
  // object makes for itself, which the file need not list but a save writes.
  void CheckLimits(const Scene& scene) const {
    const LimitProblem problem = CheckSceneLimits(scene, NumberObjects(scene));
    if (problem.message.empty()) return;
    std::string what;
    if (problem.object) what = WhatIs(problem.object) + ": ";
    what += problem.message;
    if (problem.slot >= 0) {
      // Build adds the slots in the order of the records, so the scene's slot number is also the
      // record's index.
      const SlotRecord& slot = parsed_.slots[size_t(problem.slot)];
      Refuse(slot.offset, {kSlotsChunk, kSlotChunk}, "slot " + QuotedExcerpt(slot.name) + ": " + what);
    }
    // Without a slot the error goes to the object's references, or to its start if it has no such
    // chunk. A part that an object made has no place in the file, so it is reported at the objects
    // chunk as a whole.
    if (const int64_t index = FileIndexOf(problem.object); index >= 0) {
      const ObjectRecord& rec = parsed_.objects[size_t(index)];
      Refuse(rec.haveRefs ? rec.refsOffset : rec.offset, {kObjectsChunk, kObjectChunk, kReferencesChunk}, what);
    }
    Refuse(parsed_.objectsOffset, {kObjectsChunk}, what);
  }

  // The object's index in the file, or -1 for a part that an object made
  // (a search of every object, on the way to an error only).
  int64_t FileIndexOf(ReferenceTarget* object) const {
    for (size_t i = 0; object && i < holders_.size(); ++i) {
      if (Object(i) == object) return int64_t(i);
    }
    return -1;
  }

  // `object` must not be null: one that is not in the file is asked for its class name.
  std::string WhatIs(ReferenceTarget* object) const {
    if (const int64_t index = FileIndexOf(object); index >= 0) return What(size_t(index));
    TSTR name;
    object->GetClassName(name);
    return std::string("a part of class ") + (name.isNull() ? "(unnamed)" : name.str()) + " that an object made for itself";
  }

  void Make(size_t i) {
    const ObjectRecord& rec = parsed_.objects[i];
    const std::vector<USHORT> where{kObjectsChunk, kObjectChunk};
    const host::ClassEntry* entry = host::ClassDirectory::Instance().Find(rec.superClass, rec.classId);
    if (!entry) {
      Refuse(rec.offset, where, "object " + std::to_string(i) + ": class " + ClassText(rec.superClass, rec.classId) +
                                    " (" + QuotedExcerpt(rec.className) + ") is offered by no loaded library");
    }
    auto* made = static_cast<Animatable*>(entry->desc->Create(TRUE));
    if (!made) Refuse(rec.offset, where, What(i) + ": its class descriptor made no object");
    auto* target = dynamic_cast<ReferenceTarget*>(made);
    if (!target) {
      // No holder has the object yet, so it must be deleted by hand before the throw.
      made->DeleteThis();
      Refuse(rec.offset, where, What(i) + ": its class descriptor made an object that cannot be referenced");
    }
    // Held before the next check, so that a refusal ends the object too. Make runs in index order
    // and throws when it adds nothing, which keeps holders_[i] in step with record i.
    holders_.push_back(std::make_unique<host::RefHolder>(target));
    if (target->SuperClassID() != rec.superClass || target->ClassID() != rec.classId) {
      Refuse(rec.offset, where, What(i) + ": its class descriptor made an object of class " +
                                    ClassText(target->SuperClassID(), target->ClassID()));
    }
  }

  void LoadData(size_t i) {
    const ObjectRecord& rec = parsed_.objects[i];
    // The reader sees only this object's data, but is given the offset and chunk path in the file,
    // so that its errors point there. Without a data chunk it is empty, and Load is called all the
    // same.
    host::ChunkReader reader(rec.haveData ? data_ + rec.dataOffset : nullptr, rec.dataSize,
                             rec.haveData ? rec.dataOffset : rec.offset, {kObjectsChunk, kObjectChunk, kDataChunk});
    const IOResult result = Object(i)->Load(&reader);
    // Asked before the result, because the reader knows the exact place, and because a failed read
    // counts even when Load returns kIOOk.
    if (reader.Failed()) {
      const host::ChunkError& e = reader.Error();
      Refuse(e.offset, e.chunks, What(i) + ": " + e.message);
    }
    if (result != kIOOk) {
      Refuse(reader.Offset(), reader.Path(), What(i) + ": its Load failed with result " + std::to_string(result));
    }
  }

  void Link(size_t i) {
    const ObjectRecord& rec = parsed_.objects[i];
    const std::vector<int32_t>& refs = parsed_.references[i];
    const std::vector<USHORT> where{kObjectsChunk, kObjectChunk, kReferencesChunk};
    ReferenceTarget* object = Object(i);
    const int slots = object->NumRefs();
    // Fewer references than slots are fine: with 2 given for 3 slots, the third keeps what the
    // class made. A negative slot count is taken as none.
    if (refs.size() > size_t(slots < 0 ? 0 : slots)) {
      Refuse(rec.refsOffset, where, What(i) + " has " + std::to_string(slots) + " reference slot(s), the file gives " +
                                        std::to_string(refs.size()));
    }
    for (size_t r = 0; r < refs.size(); ++r) {
      // An empty reference keeps what the class made for the slot, so that
      // no object is left without a part it cannot do without.
      if (refs[r] == kNoObject) continue;
      ReferenceTarget* target = Object(size_t(refs[r]));
      // Named only on the way to an error, not for every reference loaded.
      auto link = [&] { return What(i) + " reference " + std::to_string(r) + ": " + What(size_t(refs[r])); };
      ReferenceTarget* made = object->GetReference(int(r));
      // A slot that the class left empty gives nothing to compare with, so there the decision is
      // left to the object itself when the reference is set.
      if (made && made != target) {
        if (std::string why = Misfit(made, target); !why.empty()) Refuse(rec.refsOffset, where, link() + " does not fit: " + why);
      }
      // DecodeScene has proved the graph free of cycles.
      if (host::AcyclicLinking::ReplaceReference(object, int(r), target) != kRefSucceed ||
          object->GetReference(int(r)) != target) {
        Refuse(rec.refsOffset, where, link() + " is not taken by the slot");
      }
    }
  }

  const unsigned char* data_;
  const SceneParser& parsed_;
  // holders_[i] holds the object of record i, and keeps it alive until the scene's own holders
  // have taken over what the slots reach.
  std::vector<std::unique_ptr<host::RefHolder>> holders_;
};

}  // namespace

// The graph is checked before the builder starts, so that a file with a broken graph is refused
// without making any object. Link depends on this check, since it sets references without looking
// for cycles.
std::unique_ptr<Scene> DecodeScene(const unsigned char* data, size_t size) {
  SceneParser parser(data, size);
  parser.Parse();
  if (GraphProblem problem = CheckObjectGraph(parser.references); !problem.message.empty()) {
    const ObjectRecord& rec = parser.objects[size_t(problem.object)];
    Refuse(rec.haveRefs ? rec.refsOffset : rec.offset, {kObjectsChunk, kObjectChunk, kReferencesChunk},
           Describe(size_t(problem.object), rec) + ": " + problem.message);
  }
  return SceneBuilder(data, parser).Build();
}

std::unique_ptr<Scene> LoadScene(const std::string& path) {
  // Outside the try, because its messages already begin with the path.
  const std::vector<unsigned char> bytes = ReadWholeFile(path, kMaxFileSize);
  try {
    return DecodeScene(bytes.data(), bytes.size());
  } catch (const CommandError& e) {
    throw CommandError(path + ": " + e.what());
  }
}

// The rest of the scene ends here, apart from what the texture itself references. The texture
// comes back unheld, so the caller has to take hold of it.
Texmap* LoadSceneTexture(const std::string& path) {
  std::unique_ptr<Scene> scene = LoadScene(path);
  Texmap* tex = scene->FirstTexmap();
  if (!tex) throw CommandError(path + ": the scene holds no texture map");
  return static_cast<Texmap*>(TakeFromScene(std::move(scene), tex));
}

}  // namespace texhost
