# cmake -DOBJDUMP=<objdump> -DFILE=<program or DLL> -P check_imports.cmake
# Fails if FILE imports a MinGW runtime DLL: the Windows files are linked
# statically, so that they start with nothing but system DLLs beside them.
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed on ${FILE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "DLL Name: " "")
if(NOT imports)
  message(FATAL_ERROR "${FILE} shows no imports at all; is it a PE file?")
endif()
set(runtime_dlls ${imports})
list(FILTER runtime_dlls INCLUDE REGEX "^(libwinpthread-1|libstdc\\+\\+-6|libgcc_s_.*)\\.dll$")
if(runtime_dlls)
  message(FATAL_ERROR "${FILE} imports MinGW runtime DLLs: ${runtime_dlls} (all imports: ${imports})")
endif()
message(STATUS "${FILE} imports ${imports}")
