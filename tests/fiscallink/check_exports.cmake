# Fails unless the library's dynamic symbol table defines exactly the sixteen exports.
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
set(expected Abort BusyWaitingMode CambiarVelocidad CloseComFiscal InitFiscal MandaPaqueteFiscal OpenComFiscal
    ProtocolMode ReOpenComFiscal SearchPrn SetCommandRetries SetKeepAliveHandler SetKeepAliveHandlerStdCall
    UltimaRespuesta UltimoStatus VersionDLLFiscal)
string(REPLACE "\n" ";" lines "${symbols}")
set(found)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]+ [A-Z] ([^@ ]+)")
    set(name ${CMAKE_MATCH_1})
    if(line MATCHES " A ")
      continue() # the version node
    endif()
    list(APPEND found ${name})
  endif()
endforeach()
list(SORT found)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exports differ:\n  found:    ${found}\n  expected: ${expected}")
endif()
