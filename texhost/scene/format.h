// The layout of texhost's scene files.
//
// A scene file is the 8-byte signature, then chunks (host/chunks.h):
//
//   0x0001 version      major and minor format version (16 bits each); first
//   0x0010 objects      one 0x0011 chunk per object, its index its position
//     0x0011 object
//       0x0012 class      superclass, class ID (two words), class name
//       0x0013 data       the object's own chunks, as its Save writes them
//       0x0014 references count, then the object index of each reference
//                         (-1 for an empty one)
//   0x0020 slots        one 0x0021 chunk per named top-level object
//     0x0021 slot         name, object index
//
// Chunks of other IDs are passed over, so that later minor versions can add
// chunks; a file of a later major version is refused.
#ifndef TRIHUE_TEXHOST_SCENE_FORMAT_H
#define TRIHUE_TEXHOST_SCENE_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace texhost::scene_format {

constexpr unsigned char kSignature[8] = {'T', 'X', 'H', 'S', 'C', 'E', 'N', 0x1A};
constexpr uint16_t kMajorVersion = 1;
constexpr uint16_t kMinorVersion = 0;

constexpr uint16_t kVersionChunk = 0x0001;
constexpr uint16_t kObjectsChunk = 0x0010;
constexpr uint16_t kObjectChunk = 0x0011;
constexpr uint16_t kClassChunk = 0x0012;
constexpr uint16_t kDataChunk = 0x0013;
constexpr uint16_t kReferencesChunk = 0x0014;
constexpr uint16_t kSlotsChunk = 0x0020;
constexpr uint16_t kSlotChunk = 0x0021;

constexpr int32_t kNoObject = -1;

// Limits of what a scene may hold.
constexpr size_t kMaxObjects = 65536;
constexpr size_t kMaxReferences = 4096;      // of one object
constexpr size_t kMaxGraphDepth = 1000;      // objects on the longest chain of references
constexpr uint32_t kMaxNameLength = 1024;    // class and slot names
constexpr size_t kMaxFileSize = size_t(256) << 20;

}  // namespace texhost::scene_format

#endif
