# Installs the reference site checks' npm packages (html-validate and
# axe-core) into TOOLS_DIR from the package files in PACKAGE_DIR with
# NPM's `npm ci`, which installs exactly what the lock file names. Run with
# cmake -P, as the set-up test of the site checks. A tree installed from the
# same package files before is kept. Without npm it prints "SKIPPED: ..."
# (and the checks then skip, saying what they lack); under CI, where CI is
# set, that is a failure.
set(files package.json package-lock.json)
set(stamp ${TOOLS_DIR}/installed-from.sha256)

if(NOT NPM OR NOT EXISTS "${NPM}")
  if(DEFINED ENV{CI})
    message(FATAL_ERROR "FAILED: npm is missing, so the site checks' packages cannot be installed; "
                        "install Debian's npm")
  endif()
  message("SKIPPED: npm is missing, so the site checks' packages cannot be installed; install Debian's npm")
  return()
endif()

set(wanted "")
foreach(name ${files})
  file(SHA256 ${PACKAGE_DIR}/${name} sum)
  string(APPEND wanted "${sum} ${name}\n")
endforeach()
if(EXISTS ${stamp} AND IS_DIRECTORY ${TOOLS_DIR}/node_modules)
  file(READ ${stamp} installed)
  if(installed STREQUAL wanted)
    message("The site checks' packages are installed in ${TOOLS_DIR}/node_modules")
    return()
  endif()
endif()

file(REMOVE ${stamp})
file(MAKE_DIRECTORY ${TOOLS_DIR})
foreach(name ${files})
  configure_file(${PACKAGE_DIR}/${name} ${TOOLS_DIR}/${name} COPYONLY)
endforeach()
message("Installing the site checks' packages from ${PACKAGE_DIR}/package-lock.json into ${TOOLS_DIR}")
execute_process(COMMAND ${NPM} ci --no-audit --no-fund WORKING_DIRECTORY ${TOOLS_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "npm ci failed (${status}): the site checks' packages could not be installed")
endif()
file(WRITE ${stamp} "${wanted}")
