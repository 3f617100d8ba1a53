// Scene files: a scene written as its object graph (format.h) and read
// back all or nothing.
#ifndef TRIHUE_TEXHOST_SCENE_FILE_H
#define TRIHUE_TEXHOST_SCENE_FILE_H

#include <memory>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "scene/scene.h"

namespace texhost {

// The scene as the bytes of a scene file. Throws CommandError when an object
// cannot be saved (its class is not in the class directory, its Save fails,
// it leaves a chunk open) or the graph breaks a limit of the format.
std::vector<unsigned char> EncodeScene(const Scene& scene);

// The scene that the bytes describe. Every object is made through its class
// descriptor, loaded by its own Load, and given its references through the
// reference system. Throws CommandError naming the offset, the chunks open
// there and, where known, the object and its class; nothing made on the way
// survives an error.
std::unique_ptr<Scene> DecodeScene(const unsigned char* data, size_t size);

// The same with files. A save replaces the file atomically and throws
// files::WriteError when the file cannot be written.
void SaveScene(const Scene& scene, const std::string& path, files::FileSystem& fs = files::SystemFileSystem());
std::unique_ptr<Scene> LoadScene(const std::string& path);

// The first texture map of the scene in a file, taken out of the scene and
// unheld, as CreateTexmap hands out a new one.
Texmap* LoadSceneTexture(const std::string& path);

}  // namespace texhost

#endif
