// A glTF file's JSON, checked with the JSON library's event reader before the
// glTF library reads it, for what that library would stumble over or read
// wrongly:
// - text that is no JSON, reported with the line, the column and a short
//   excerpt (the JSON library's own message quotes the text at length);
// - nesting deeper than kMaxJsonDepth, which the glTF library would follow
//   by recursion until the stack runs out;
// - integers beyond 32 bits and numbers beyond a double's range, which it
//   would cut to an int or a 32-bit size_t without a word (and so read
//   another accessor, node or count than the file says).
// Values under "extras" and "extensions", which texhost does not read, are
// only held to the depth.
//
// It also gathers what the reader needs to check the buffer files before the
// glTF library reads them: each buffer's uri and byteLength.
#ifndef TRIHUE_TEXHOST_MODELS_GLTF_JSON_CHECK_H
#define TRIHUE_TEXHOST_MODELS_GLTF_JSON_CHECK_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace models {

constexpr int kMaxJsonDepth = 128;

struct GltfBufferFacts {
  std::optional<std::string> uri;
  std::optional<uint64_t> byteLength;
};

struct GltfJsonFacts {
  std::vector<GltfBufferFacts> buffers;  // in the file's order
};

// Throws texhost::CommandError "its JSON ...: what is wrong".
GltfJsonFacts CheckGltfJson(std::string_view json);

}  // namespace models

#endif
