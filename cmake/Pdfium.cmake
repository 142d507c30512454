# SPDX-License-Identifier: BSD-3-Clause
# PDFium comes as a prebuilt shared library; we declare the functions we call
# ourselves in core/pdf/pdfium_api.h. By default it is the pinned npm build
# that scripts/fetch-pdfium.sh puts into LEAF_PDFIUM_DIR; a packager names a
# PDFium already on the machine with -DLEAF_PDFIUM_LIBRARY=/path/libpdfium.so.
set(LEAF_PDFIUM_LIBRARY "" CACHE FILEPATH
    "A libpdfium.so already on the machine, used instead of the npm download")
set(LEAF_PDFIUM_VERSION "" CACHE STRING
    "How --version names the PDFium of LEAF_PDFIUM_LIBRARY (its version or package)")

if(LEAF_PDFIUM_LIBRARY)
  set(_leaf_pdfium_lib "${LEAF_PDFIUM_LIBRARY}")
  if(NOT EXISTS "${_leaf_pdfium_lib}")
    message(FATAL_ERROR "LEAF_PDFIUM_LIBRARY: ${_leaf_pdfium_lib} does not exist")
  endif()
  if(LEAF_PDFIUM_VERSION)
    set(LEAF_PDFIUM_BUILD "${LEAF_PDFIUM_VERSION}")
  else()
    set(LEAF_PDFIUM_BUILD "${_leaf_pdfium_lib} (version not recorded)")
  endif()
else()
  set(_leaf_pdfium_lib "${LEAF_PDFIUM_DIR}/libpdfium.so")
  if(NOT EXISTS "${_leaf_pdfium_lib}")
    message(FATAL_ERROR "libpdfium.so not found in ${LEAF_PDFIUM_DIR}: run scripts/fetch-pdfium.sh first")
  endif()
  # The pin lives in the fetch script alone; --version reports it. PDFium
  # itself has no call that tells its version.
  file(STRINGS "${PROJECT_SOURCE_DIR}/scripts/fetch-pdfium.sh" _leaf_pin REGEX "^(package|version)=")
  set(_leaf_pin_package "")
  set(_leaf_pin_version "")
  foreach(_line IN LISTS _leaf_pin)
    if(_line MATCHES "^package=\"?([^\"]*)\"?$")
      set(_leaf_pin_package "${CMAKE_MATCH_1}")
    elseif(_line MATCHES "^version=\"?([^\"]*)\"?$")
      set(_leaf_pin_version "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(LEAF_PDFIUM_BUILD "npm ${_leaf_pin_package}@${_leaf_pin_version}")
endif()

# The name the programs ask the dynamic loader for: the library's SONAME.
set(LEAF_PDFIUM_SONAME "")
find_program(LEAF_OBJDUMP NAMES objdump)
if(LEAF_OBJDUMP)
  execute_process(COMMAND "${LEAF_OBJDUMP}" -p "${_leaf_pdfium_lib}"
                  OUTPUT_VARIABLE _leaf_dynamic ERROR_QUIET)
  if(_leaf_dynamic MATCHES "SONAME +([^ \n]+)")
    set(LEAF_PDFIUM_SONAME "${CMAKE_MATCH_1}")
  endif()
endif()
if(NOT LEAF_PDFIUM_SONAME)
  get_filename_component(LEAF_PDFIUM_SONAME "${_leaf_pdfium_lib}" NAME)
endif()
# The file itself, not a development link to it, is what gets installed.
file(REAL_PATH "${_leaf_pdfium_lib}" LEAF_PDFIUM_FILE)

add_library(pdfium SHARED IMPORTED GLOBAL)
set_target_properties(pdfium PROPERTIES
  IMPORTED_LOCATION "${LEAF_PDFIUM_FILE}"
  IMPORTED_SONAME "${LEAF_PDFIUM_SONAME}")
