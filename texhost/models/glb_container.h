// The container of a binary glTF file (.glb): a 12-byte header (the magic
// 'glTF', version 2, the file's length), then chunks of a length, a type and
// their bytes: the JSON first, then the binary buffer if there is one. It is
// checked against the file's own length before the glTF library reads it,
// which trusts a chunk's length to leave room for the chunk's header.
#ifndef TRIHUE_TEXHOST_MODELS_GLB_CONTAINER_H
#define TRIHUE_TEXHOST_MODELS_GLB_CONTAINER_H

#include <string_view>

namespace models {

struct GlbChunks {
  std::string_view file;  // as long as the header says; what the library reads
  std::string_view json;
};

// Throws texhost::CommandError "offset N: what is wrong".
GlbChunks CheckGlbContainer(std::string_view bytes);

}  // namespace models

#endif
