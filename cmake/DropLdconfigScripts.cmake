# SPDX-License-Identifier: BSD-3-Clause
# Run by CPack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS
# in cmake/Package.cmake). CPack gives every package with a library under
# usr/lib a postinst and a postrm that call ldconfig; Leafpress's library is
# private, found through the programs' rpath and never through the linker's
# cache, so those scripts only cost time and lintian warns of them. Scripts
# that do nothing else are taken out and the package is made again from the
# same files; a script with anything more in it is left as it is.
find_program(LEAF_DPKG_DEB dpkg-deb REQUIRED)

# What CPack writes into its ldconfig scripts.
set(_leaf_ldconfig_words "#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|ldconfig|fi")

foreach(_deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _deb MATCHES "\\.deb$")
    continue()
  endif()
  set(_tree "${_deb}.tree")
  file(REMOVE_RECURSE "${_tree}")
  execute_process(COMMAND "${LEAF_DPKG_DEB}" --raw-extract "${_deb}" "${_tree}" COMMAND_ERROR_IS_FATAL ANY)
  set(_dropped FALSE)
  foreach(_script postinst postrm)
    set(_path "${_tree}/DEBIAN/${_script}")
    if(NOT EXISTS "${_path}")
      continue()
    endif()
    file(READ "${_path}" _text)
    string(REGEX REPLACE "${_leaf_ldconfig_words}" "" _rest "${_text}")
    string(STRIP "${_rest}" _rest)
    if(_rest STREQUAL "")
      file(REMOVE "${_path}")
      set(_dropped TRUE)
    endif()
  endforeach()
  if(_dropped)
    execute_process(COMMAND "${LEAF_DPKG_DEB}" --root-owner-group --build "${_tree}" "${_deb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE "${_tree}")
endforeach()
