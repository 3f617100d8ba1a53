/*
 * Checks a binary glTF file's header and its first two chunks, and returns views into the caller's
 * bytes, which must outlive them. CheckGlbContainer first cuts the file to the length its header
 * gives, so that Chunk measures against that and not against bytes that trail it. Each failure
 * names the offset of the field at fault.
 */
#include "models/glb_container.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "text/errors.h"

namespace models {
namespace {

constexpr uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr uint32_t kBinaryChunk = 0x004E4942;  // "BIN\0"
constexpr size_t kHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;

// Reads the lowest byte first on any machine: 4A 53 4F 4E gives 0x4E4F534A. The caller has seen
// that four bytes are there.
uint32_t Word(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + size_t(i)]);
  return value;
}

[[noreturn]] void Fail(size_t offset, const std::string& problem) {
  throw texhost::CommandError("offset " + std::to_string(offset) + ": " + problem);
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
  return text;
}

// The chunk at `offset` of `file`, of `type`; its contents.
std::string_view Chunk(std::string_view file, size_t offset, uint32_t type, const char* name) {
  // `offset` must not be past the file's end, or this unsigned subtraction would wrap to a huge
  // number and pass.
  if (file.size() - offset < kChunkHeaderSize) {
    Fail(offset, std::string("the file ends ") + std::to_string(file.size() - offset) +
                     " bytes into the header of its " + name + " chunk, which has 8");
  }
  const uint32_t length = Word(file, offset);
  if (Word(file, offset + 4) != type) {
    Fail(offset + 4, std::string("the chunk's type is ") + Hex(Word(file, offset + 4)) + ", not the " + name +
                         " chunk's " + Hex(type));
  }
  // What is left is compared with the length, instead of adding the length to the offset, so a
  // length near 2^32 cannot overflow a sum.
  const size_t room = file.size() - offset - kChunkHeaderSize;
  if (length > room) {
    Fail(offset, std::string("the ") + name + " chunk of " + std::to_string(length) + " bytes runs past the end of " +
                     "the file, which leaves it " + std::to_string(room));
  }
  return file.substr(offset + kChunkHeaderSize, length);
}

}  // namespace

GlbChunks CheckGlbContainer(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) {
    Fail(0, "the file has " + std::to_string(bytes.size()) + " bytes, fewer than a binary glTF header's 12");
  }
  if (bytes.substr(0, 4) != "glTF") Fail(0, "the file does not begin with a binary glTF file's 'glTF'");
  if (Word(bytes, 4) != 2) Fail(4, "binary glTF version " + std::to_string(Word(bytes, 4)) + ", not 2");
  const uint32_t length = Word(bytes, 8);
  if (length > bytes.size()) {
    Fail(8, "the header gives the file's length as " + std::to_string(length) + " bytes, and it has only " +
                std::to_string(bytes.size()) + ": the file is cut short");
  }
  // A length of 8, say, would leave the view shorter than the offset 12 at which the first chunk
  // is sought.
  if (length < kHeaderSize) Fail(8, "the header gives the file's length as " + std::to_string(length) + " bytes");
  GlbChunks chunks;
  chunks.file = bytes.substr(0, length);
  chunks.json = Chunk(chunks.file, kHeaderSize, kJsonChunk, "JSON");
  const size_t next = kHeaderSize + kChunkHeaderSize + chunks.json.size();
  // With 20 bytes of JSON, next is 12 + 8 + 20 = 40: a file of 40 bytes has no binary chunk, and a
  // longer one must have a valid one. The call is made for its checks alone, and its result is
  // dropped.
  if (next < chunks.file.size()) Chunk(chunks.file, next, kBinaryChunk, "BIN");
  return chunks;
}

}  // namespace models
