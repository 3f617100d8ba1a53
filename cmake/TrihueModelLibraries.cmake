# The libraries that texhost reads model files with: Debian's tinyobjloader
# (libtinyobjloader-dev) and tinygltf (libtinygltf-dev), with nlohmann's JSON
# (nlohmann-json3-dev), which tinygltf reads JSON with. Each header holds its
# whole library; texhost compiles their implementations in translation units
# of its own, so the Windows build compiles the same code from the same
# installed headers. Only those headers are made visible, through a folder of
# links in the build tree, since a cross build must not see the rest of
# /usr/include.
find_path(TRIHUE_TINYOBJLOADER_INCLUDE tiny_obj_loader.h NO_CMAKE_FIND_ROOT_PATH)
find_path(TRIHUE_TINYGLTF_INCLUDE tiny_gltf.h NO_CMAKE_FIND_ROOT_PATH)
find_path(TRIHUE_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH)
foreach(found TRIHUE_TINYOBJLOADER_INCLUDE TRIHUE_TINYGLTF_INCLUDE TRIHUE_NLOHMANN_JSON_INCLUDE)
  if(NOT ${found})
    message(FATAL_ERROR "${found}: not found; install libtinyobjloader-dev, libtinygltf-dev and nlohmann-json3-dev")
  endif()
endforeach()

set(trihue_model_headers ${CMAKE_BINARY_DIR}/model_library_headers)
file(MAKE_DIRECTORY ${trihue_model_headers})
file(CREATE_LINK ${TRIHUE_TINYOBJLOADER_INCLUDE}/tiny_obj_loader.h ${trihue_model_headers}/tiny_obj_loader.h SYMBOLIC)
file(CREATE_LINK ${TRIHUE_TINYGLTF_INCLUDE}/tiny_gltf.h ${trihue_model_headers}/tiny_gltf.h SYMBOLIC)
file(CREATE_LINK ${TRIHUE_NLOHMANN_JSON_INCLUDE}/nlohmann ${trihue_model_headers}/nlohmann SYMBOLIC)

add_library(model_libraries INTERFACE)
target_include_directories(model_libraries SYSTEM INTERFACE ${trihue_model_headers})
