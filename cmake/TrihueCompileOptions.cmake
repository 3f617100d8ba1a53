# Compile options shared by every target of the project.
#
# Colour arithmetic must give the same bits at every optimisation level and on
# every machine: no contraction into fused multiply-adds, no fast-math.
add_compile_options(-ffp-contract=off -fno-fast-math)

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
