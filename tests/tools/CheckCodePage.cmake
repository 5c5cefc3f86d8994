# chgtool copy IN OUT in an environment of its own: LOCALE is given to LC_ALL, and when
# PROFILE_CODE_PAGE is set the user's profile says "CodePage=" that page; no other profile is
# read. The copy must succeed (a text the code page cannot hold changes no exit code), OUT must
# equal EXPECTED, and the standard error must match STDERR (empty when STDERR is not given).
set(config ${OUT}.config)
file(REMOVE_RECURSE ${config})
file(MAKE_DIRECTORY ${config})
if(DEFINED PROFILE_CODE_PAGE)
  file(WRITE ${config}/Brackwell.conf "[Project]\nCodePage=${PROFILE_CODE_PAGE}\n")
endif()
file(REMOVE ${OUT})

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LC_CTYPE --unset=LANG LC_ALL=${LOCALE}
                        XDG_CONFIG_HOME=${config} ${CHGTOOL} copy ${IN} ${OUT}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "copy failed (${rc}): ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${OUT} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUT} differs from ${EXPECTED}")
endif()
if(DEFINED STDERR)
  if(NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "the standard error does not match ${STDERR}: ${err}")
  endif()
elseif(NOT err STREQUAL "")
  message(FATAL_ERROR "unexpected standard error: ${err}")
endif()
