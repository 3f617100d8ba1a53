# Resource scripts are compiled by a real Windows resource compiler into the
# standard binary .res format, and the bytes are embedded in the library's
# ".rsrc" section, where libwin32 finds them through the module handle.

find_program(TRIHUE_LLVM_RC NAMES llvm-rc llvm-rc-14 llvm-rc-15)
# The toolchain's own windres first, so that a Windows build's objects are of
# its architecture.
find_program(TRIHUE_WINDRES NAMES ${CMAKE_RC_COMPILER} x86_64-w64-mingw32-windres windres)
if(NOT TRIHUE_LLVM_RC AND NOT TRIHUE_WINDRES)
  message(FATAL_ERROR "A resource compiler is needed: install llvm (llvm-rc) or binutils-mingw-w64-x86-64 (windres)")
endif()

# trihue_compile_rc(<output.res> <script.rc> INCLUDES <dir>... DEPENDS <file>... [WINDRES])
# Compiles a resource script with llvm-rc (or windres when asked, or when llvm-rc
# is missing). Resource compilers write no dependency files, so the script's
# headers and the files it embeds are listed by the caller.
function(trihue_compile_rc output script)
  cmake_parse_arguments(RC "WINDRES" "" "INCLUDES;DEPENDS" ${ARGN})
  set(use_windres ${RC_WINDRES})
  if(NOT TRIHUE_LLVM_RC)
    set(use_windres TRUE)
  endif()
  if(use_windres)
    if(NOT TRIHUE_WINDRES)
      message(FATAL_ERROR "windres was asked for but not found")
    endif()
    set(include_args)
    foreach(dir IN LISTS RC_INCLUDES)
      list(APPEND include_args --include-dir=${dir})
    endforeach()
    add_custom_command(OUTPUT ${output}
      COMMAND ${TRIHUE_WINDRES} --preprocessor=cpp --preprocessor-arg=-DRC_INVOKED
              ${include_args} -O res -i ${script} -o ${output}
      DEPENDS ${script} ${RC_DEPENDS}
      COMMENT "Compiling resources ${script} with windres"
      VERBATIM)
  else()
    set(include_args)
    foreach(dir IN LISTS RC_INCLUDES)
      list(APPEND include_args /I ${dir})
    endforeach()
    # llvm-rc takes options with a slash, so an absolute script path such as
    # /check/... would read as its /C option: "--" ends the options.
    add_custom_command(OUTPUT ${output}
      COMMAND ${TRIHUE_LLVM_RC} ${include_args} /FO ${output} -- ${script}
      DEPENDS ${script} ${RC_DEPENDS}
      COMMENT "Compiling resources ${script} with llvm-rc"
      VERBATIM)
  endif()
endfunction()

# trihue_embed_resources(<target> <file.res>)
# Gives the target the resources of a compiled .res: on Windows as the image's
# resource section, which windres makes into an object from the same .res;
# elsewhere as the bytes of an ELF ".rsrc" section, where libwin32 finds them.
function(trihue_embed_resources target res)
  get_filename_component(res_name ${res} NAME_WE)
  if(WIN32)
    if(NOT TRIHUE_WINDRES)
      message(FATAL_ERROR "windres is needed to link resources into a Windows image")
    endif()
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}_${res_name}_rsrc.obj)
    add_custom_command(OUTPUT ${object}
      COMMAND ${TRIHUE_WINDRES} -J res -O coff -i ${res} -o ${object}
      DEPENDS ${res}
      COMMENT "Making ${res_name}'s resources an object for ${target}"
      VERBATIM)
    set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${target} PRIVATE ${object})
    return()
  endif()
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_${res_name}_rsrc.S)
  file(CONFIGURE OUTPUT ${asm} CONTENT [=[
    .section .rsrc,"a",@progbits
    .balign 4
    .incbin "@res@"
    .section .note.GNU-stack,"",@progbits
]=] @ONLY)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})
  # Listing the .res as a source makes the target run its custom command.
  target_sources(${target} PRIVATE ${asm} ${res})
endfunction()
