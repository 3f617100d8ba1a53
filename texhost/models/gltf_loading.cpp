// The translation unit that holds tinygltf's implementation, included last:
// on Windows it brings <windows.h> with settings of its own.
#include <vector>

#include "text/errors.h"
#include "text/input_excerpt.h"
#include "files/file_system.h"
#include "models/file_bytes.h"
#include "models/glb_container.h"
#include "models/gltf_json_check.h"
#include "models/library_message.h"

#define TINYGLTF_IMPLEMENTATION
#include "models/gltf_loading.h"


namespace models {
namespace {

using texhost::CommandError;
using texhost::InputExcerpt;

// A buffer file that the library will ask for, by the path it asks with, and
// how much of it the buffer takes.
struct BufferFile {
  std::string path;
  uint64_t length;
};

// What the library's file callbacks give it: the checked buffer files, in
// the order it reads the buffers.
struct BufferFiles {
  std::vector<BufferFile> files;
  size_t next = 0;
  std::string problem;  // why a read failed
};

// A uri that names a file relative to the model's folder: no scheme, no
// drive, no root, no NUL.
bool IsRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find('\0') != std::string::npos) return false;
  const size_t separator = path.find_first_of("/\\");
  return path.substr(0, separator).find(':') == std::string::npos;
}

std::string BufferName(size_t index, const std::string& uri) {
  return "buffer " + std::to_string(index) + " ('" + InputExcerpt(uri) + "')";
}

// The external buffer files, checked as the library would find them: the
// uri decoded and joined to the model's folder.
BufferFiles CheckBufferFiles(const GltfJsonFacts& facts, const std::string& folder, uint64_t& bytes) {
  BufferFiles files;
  for (size_t i = 0; i < facts.buffers.size(); ++i) {
    const GltfBufferFacts& buffer = facts.buffers[i];
    if (!buffer.uri || !buffer.byteLength || tinygltf::IsDataURI(*buffer.uri)) continue;
    const std::string decoded = tinygltf::dlib::urldecode(*buffer.uri);
    if (!IsRelativePath(decoded)) {
      throw CommandError(BufferName(i, *buffer.uri) + ": a buffer file is named by a path relative to the model's " +
                         "folder, and this uri is none");
    }
    const std::string path = tinygltf::JoinPath(folder, decoded);
    uint64_t size = 0;
    try {
      size = RegularFileSize(path);
    } catch (const CommandError& e) {
      throw CommandError(BufferName(i, *buffer.uri) + ": " + e.what());
    }
    if (size < *buffer.byteLength) {
      throw CommandError(BufferName(i, *buffer.uri) + ": the file has " + std::to_string(size) +
                         " bytes, and the buffer's byteLength is " + std::to_string(*buffer.byteLength));
    }
    files.files.push_back(BufferFile{path, *buffer.byteLength});
    bytes += *buffer.byteLength;
    if (bytes > kMaxModelFileSize) {
      throw CommandError("its buffer files hold " + std::to_string(bytes) + " bytes with the file's own, more than the " +
                         std::to_string(kMaxModelFileSize) + " that texhost reads");
    }
  }
  return files;
}

bool IsBufferFile(const std::string& path, void* data) {
  for (const BufferFile& file : static_cast<BufferFiles*>(data)->files) {
    if (file.path == path) return true;
  }
  return false;
}

std::string PathAsGiven(const std::string& path, void*) { return path; }

// The next buffer file of that path, its first byteLength bytes: a file may
// hold more than its buffer takes.
bool ReadBufferFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* data) {
  auto& files = *static_cast<BufferFiles*>(data);
  while (files.next < files.files.size() && files.files[files.next].path != path) ++files.next;
  if (files.next == files.files.size()) {
    files.problem = "the glTF reader asked for a buffer file that was not checked";
    return false;
  }
  const BufferFile& file = files.files[files.next++];
  try {
    out->resize(size_t(file.length));
    ReadFileStart(file.path, out->size(), out->data());
    return true;
  } catch (const CommandError& e) {
    files.problem = "the buffer file '" + InputExcerpt(file.path) + "': " + e.what();
  }
  *err = files.problem;
  return false;
}

bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  *err = "texhost writes no glTF files";
  return false;
}

// Pictures are not decoded.
bool IgnoreImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

}  // namespace

LoadedGltf LoadGltf(const std::string& path, std::string bytes, bool binary) {
  LoadedGltf loaded;
  loaded.bytes = bytes.size();
  std::string_view file = bytes;
  std::string_view json = file;
  if (binary) {
    const GlbChunks chunks = CheckGlbContainer(file);
    file = chunks.file;
    json = chunks.json;
  }
  const GltfJsonFacts facts = CheckGltfJson(json);
  const std::string folder = files::SplitPath(path).folder;
  BufferFiles buffers = CheckBufferFiles(facts, folder, loaded.bytes);

  tinygltf::TinyGLTF reader;
  reader.SetImageLoader(IgnoreImage, nullptr);
  reader.SetFsCallbacks(tinygltf::FsCallbacks{IsBufferFile, PathAsGiven, ReadBufferFile, WriteNothing, &buffers});
  std::string errors, warnings;
  const bool read =
      binary ? reader.LoadBinaryFromMemory(&loaded.model, &errors, &warnings,
                                           reinterpret_cast<const unsigned char*>(file.data()),
                                           unsigned(file.size()), folder)
             : reader.LoadASCIIFromString(&loaded.model, &errors, &warnings, file.data(), unsigned(file.size()), folder);
  if (!read) {
    if (!buffers.problem.empty()) throw CommandError(buffers.problem);
    throw CommandError("the glTF reader refuses it: " + LibraryMessage(errors));
  }
  return loaded;
}

}  // namespace models
