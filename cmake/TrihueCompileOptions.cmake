# Compile options shared by every target of the project.
#
# Colour arithmetic must give the same bits at every optimisation level and on
# every machine: no contraction into fused multiply-adds, no fast-math.
add_compile_options(-ffp-contract=off -fno-fast-math)

# MinGW-w64's GCC lets a caller keep values in registers across a call to an
# inline function of its own translation unit that does not touch them
# (interprocedural register allocation), though the linker may keep another
# unit's copy of that function, which does: a test's matcher read the byte
# 255 as an address so. Each call keeps to the calling convention instead.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-ipa-ra)
endif()

# Sanitizer builds instrument every target, the plug-in included.
if(TRIHUE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(TRIHUE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(TRIHUE_SANITIZE STREQUAL "fuzzer")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(NOT TRIHUE_SANITIZE STREQUAL "")
  message(FATAL_ERROR "TRIHUE_SANITIZE must be address, thread, fuzzer or empty")
endif()

# Warnings for the project's own targets (not for third-party code).
function(trihue_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
