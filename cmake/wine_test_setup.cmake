# Prepares the wine prefix the Windows tests run in: creates the prefix once,
# and maps a drive letter to an empty scratch directory so that a walk can
# start at the root of a drive.
#
#   cmake -DWINE=<wine64> -DWINEPREFIX=<prefix> -DDRIVE=<letter>: -DDRIVE_ROOT=<directory>
#         -P wine_test_setup.cmake
foreach(variable WINE WINEPREFIX DRIVE DRIVE_ROOT)
  if("${${variable}}" STREQUAL "")
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

if(NOT EXISTS "${WINEPREFIX}/system.reg")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env WINEPREFIX=${WINEPREFIX} WINEDEBUG=-all ${WINE} wineboot -i
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "wineboot -i failed: ${result}")
  endif()
endif()

# Wine maps drive letters through symbolic links in the prefix's dosdevices
# directory. A letter that already leads elsewhere is left alone.
string(TOLOWER "${DRIVE}" letter)
set(link "${WINEPREFIX}/dosdevices/${letter}")
if(IS_SYMLINK "${link}")
  file(READ_SYMLINK "${link}" target)
  if(NOT target STREQUAL DRIVE_ROOT)
    message(FATAL_ERROR "${link} already maps the drive to ${target}")
  endif()
elseif(EXISTS "${link}")
  message(FATAL_ERROR "${link} exists and is not a drive mapping")
endif()

file(REMOVE_RECURSE "${DRIVE_ROOT}")
file(MAKE_DIRECTORY "${DRIVE_ROOT}" "${WINEPREFIX}/dosdevices")
if(NOT IS_SYMLINK "${link}")
  file(CREATE_LINK "${DRIVE_ROOT}" "${link}" SYMBOLIC)
endif()
