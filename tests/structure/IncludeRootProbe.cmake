# Preprocesses one header of a target's own layer and one of a layer above it with the include
# folders the target compiles with: the first must be found, the second must not.
# cmake -DCOMPILER=<c++> -DTARGET=<name> -DINCLUDES=<dir>|<dir>... -DOWN=<layer/...h> -DABOVE=<layer/...h> -P IncludeRootProbe.cmake
string(REPLACE "|" ";" dirs "${INCLUDES}")
set(flags)
foreach(dir IN LISTS dirs)
  list(APPEND flags "-I${dir}")
endforeach()

function(preprocess header result_var output_var)
  # Probes of one target run in parallel: each names its files after both headers.
  string(MAKE_C_IDENTIFIER "${TARGET}-${OWN}-${ABOVE}-${header}" name)
  set(probe "${CMAKE_CURRENT_BINARY_DIR}/include-root-probe-${name}.cpp")
  file(WRITE "${probe}" "#include \"${header}\"\n")
  execute_process(COMMAND "${COMPILER}" -std=c++20 -E ${flags} "${probe}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
  file(REMOVE "${probe}")
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

preprocess("${OWN}" own_result own_output)
if(NOT own_result EQUAL 0)
  message(FATAL_ERROR "\"${OWN}\" of the target's own layer is not found:\n${own_output}")
endif()
preprocess("${ABOVE}" above_result above_output)
if(above_result EQUAL 0)
  message(FATAL_ERROR "\"${ABOVE}\" of a layer above is on the target's include path")
endif()
if(NOT above_output MATCHES "No such file|not found")
  message(FATAL_ERROR "\"${ABOVE}\" failed for another reason than not being found:\n${above_output}")
endif()
message(STATUS "\"${OWN}\" found, \"${ABOVE}\" not found")
