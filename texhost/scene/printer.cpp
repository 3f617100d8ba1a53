/*
 * Turns a scene into readable text. The objects are numbered first, and slots and references are
 * then written as those numbers, so that an object shared by several places goes by one index
 * throughout. Names and values are asked of the live objects as the text is built up, and the
 * pieces that follow a number bring their own leading space, so that a missing name leaves no gap.
 */
#include "scene/printer.h"

#include "host/paramblock.h"
#include "scene/graph.h"
#include "text/value_text.h"

namespace texhost {
namespace {

std::string ObjectRef(int32_t index) { return index < 0 ? "none" : "object " + std::to_string(index); }

std::string ClassNameOf(Animatable* a) {
  TSTR name;
  a->GetClassName(name);
  return name.isNull() ? "(unnamed class)" : name.str();
}

// Names belong to the sub-animatables and not to the references, so this looks for a sub that maps
// to the reference. A match without a name does not end the search.
std::string ReferenceName(ReferenceTarget* object, int ref) {
  for (int sub = 0; sub < object->NumSubs(); ++sub) {
    if (object->SubNumToRefNum(sub) == ref) {
      const TSTR name = object->SubAnimName(sub);
      if (!name.isNull()) return " " + QuotedText(name.str());
    }
  }
  return {};
}

// The name that the block's owner gives parameter i, through the host's
// parameter-name query; empty when no owner answers.
std::string ParamName(IParamBlock* block, int i) {
  ParamNameQuery query{TSTR(), i};
  // The address of the query travels as the PartID. A dependent that knows the name writes it
  // there before the call returns, so a local is enough.
  block->NotifyDependents(kForeverInterval, reinterpret_cast<PartID>(&query), kRefMsgGetParamName,
                          kNotifyAllClasses, FALSE);
  return query.name.isNull() ? std::string() : " " + QuotedText(query.name.str());
}

// The type of the variable picks the GetValue overload, so each parameter type needs its own case.
// The validity interval is only there because the call takes one.
std::string ValueAt(IParamBlock* block, int i, TimeValue t) {
  Interval valid = kForeverInterval;
  switch (block->GetParameterType(i)) {
    case kParamFloat: {
      float v = 0;
      block->GetValue(i, t, v, valid);
      return ValueText(v);
    }
    case kParamInt: {
      int v = 0;
      block->GetValue(i, t, v, valid);
      return std::to_string(v);
    }
    case kParamColor: {
      Color c;
      block->GetValue(i, t, c, valid);
      return ValueText(c.r) + " " + ValueText(c.g) + " " + ValueText(c.b);
    }
    case kParamPoint3: {
      Point3 p;
      block->GetValue(i, t, p, valid);
      return ValueText(p.x) + " " + ValueText(p.y) + " " + ValueText(p.z);
    }
    default: return "?";
  }
}

void DescribeParams(IParamBlock* block, std::string& out) {
  for (int i = 0; i < block->NumParams(); ++i) {
    out += "  parameter " + std::to_string(i) + ParamName(block, i) + " " + host::ParamTypeName(block->GetParameterType(i)) +
           ": " + ValueAt(block, i, 0) + "\n";
    for (int k = 0; k < block->NumKeys(i); ++k) {
      const TimeValue t = block->GetKeyTime(i, k);
      // The value is evaluated at the key's time like any other, not read from the key itself.
      out += "    key " + std::to_string(t) + ": " + ValueAt(block, i, t) + "\n";
    }
  }
}

}  // namespace

std::string DescribeScene(const Scene& scene) {
  const NumberedObjects numbered = NumberObjects(scene);
  std::string out;
  for (size_t i = 0; i < scene.NumSlots(); ++i) {
    out += "slot " + QuotedText(scene.SlotName(i)) + ": " + ObjectRef(numbered.IndexOf(scene.SlotObject(i))) + "\n";
  }
  for (size_t i = 0; i < numbered.objects.size(); ++i) {
    ReferenceTarget* object = numbered.objects[i];
    out += "object " + std::to_string(i) + ": " + ClassNameOf(object);
    if (auto* mtl = dynamic_cast<MtlBase*>(object); mtl && !mtl->GetName().isNull()) {
      out += " " + QuotedText(mtl->GetName().str());
    }
    out += "\n";
    for (int r = 0; r < object->NumRefs(); ++r) {
      out += "  reference " + std::to_string(r) + ReferenceName(object, r) + ": " +
             ObjectRef(numbered.IndexOf(object->GetReference(r))) + "\n";
    }
    if (auto* block = dynamic_cast<IParamBlock*>(object)) DescribeParams(block, out);
  }
  return out;
}

}  // namespace texhost
