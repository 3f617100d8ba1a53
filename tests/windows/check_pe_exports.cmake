# cmake -DOBJDUMP=<objdump> -DLIBRARY=<DLL> -P check_pe_exports.cmake
# Fails unless LIBRARY exports exactly the plug-in's four entry points, by
# their plain names (not decorated as _Name@8) at the ordinals of trihue.def,
# and nothing else, not even by ordinal alone.
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed on ${LIBRARY}")
endif()
if(NOT headers MATCHES "Ordinal Base[ \t]+([0-9]+)")
  message(FATAL_ERROR "${LIBRARY} has no export table")
endif()
set(base ${CMAKE_MATCH_1})

# "[   i] +base[   o] RVA ..." for every slot of the export address table.
string(REGEX MATCHALL "\\[ *[0-9]+\\] \\+base\\[ *[0-9]+\\]" slots "${headers}")
set(ordinals)
foreach(slot IN LISTS slots)
  string(REGEX REPLACE ".*\\+base\\[ *([0-9]+)\\]" "\\1" ordinal "${slot}")
  list(APPEND ordinals ${ordinal})
endforeach()

# "[   i] Name" in the name table, where i is the ordinal less the base.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[ *[0-9]+\\] [^\n]*\n)*)" names_table
       "${headers}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${CMAKE_MATCH_1}")
set(exports)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "\\[ *([0-9]+)\\] (.+)" "\\2=\\1" named "${entry}")
  string(REGEX REPLACE "=([0-9]+)$" "" name "${named}")
  string(REGEX REPLACE ".*=" "" index "${named}")
  math(EXPR ordinal "${index} + ${base}")
  list(APPEND exports "${name}=${ordinal}")
endforeach()
list(SORT exports)

set(expected LibClassDesc=3 LibDescription=1 LibNumberClasses=2 LibVersion=4)
# The lists on lines of their own, which CMake does not rewrap.
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "${LIBRARY} exports, as name=ordinal:\n  ${exports}\nexpected:\n  ${expected}")
endif()
if(NOT ordinals STREQUAL "1;2;3;4")
  message(FATAL_ERROR "${LIBRARY} has export ordinals\n  ${ordinals}\nexpected 1 to 4 and no export without a name")
endif()
message(STATUS "${LIBRARY} exports ${exports}")
