# The program's version text: ZORLAN_VERSION, with `git describe` of ZORLAN_SOURCE where that
# is a checkout, as ZORLAN_VERSION_TEXT and in the header ZORLAN_VERSION_HEADER, which changes
# only when the text does. Included when CMake configures, run (cmake -P) at every build, so a
# build names the commit it was built from.
set(ZORLAN_VERSION_TEXT "${ZORLAN_VERSION}")
if(ZORLAN_GIT AND EXISTS ${ZORLAN_SOURCE}/.git)
  execute_process(COMMAND ${ZORLAN_GIT} describe --always --dirty
    WORKING_DIRECTORY ${ZORLAN_SOURCE} OUTPUT_VARIABLE ZORLAN_GIT_DESCRIBE
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(ZORLAN_GIT_DESCRIBE)
    set(ZORLAN_VERSION_TEXT "${ZORLAN_VERSION} (${ZORLAN_GIT_DESCRIBE})")
  endif()
endif()
file(WRITE ${ZORLAN_VERSION_HEADER}.new
  "#define ZORLAN_VERSION_TEXT \"${ZORLAN_VERSION_TEXT}\"\n#define ZORLAN_VERSION_NUMBER \"${ZORLAN_VERSION}\"\n")
file(COPY_FILE ${ZORLAN_VERSION_HEADER}.new ${ZORLAN_VERSION_HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${ZORLAN_VERSION_HEADER}.new)
