# SPDX-License-Identifier: BSD-3-Clause
# What `cmake --install` puts under the prefix (DESTDIR works as usual):
#   bin/leafconv, bin/leafpress
#   lib/leafpress/libpdfium.so          private: found through the programs' rpath
#   share/man/man1/leafconv.1.gz, leafpress.1.gz
#   share/doc/leafpress/                LICENSE, copyright, licenses/ (third-party texts)
#   share/applications, share/icons/hicolor, share/metainfo   the desktop entry, icons, AppStream
# and, from cmake/Package.cmake, the Debian package's changelog and lintian overrides.
include(GNUInstallDirs)

set(LEAF_INSTALL_PRIVATE_LIBDIR "lib/leafpress" CACHE STRING
    "Folder under the prefix for the libraries only Leafpress uses (libpdfium.so)")
set(LEAF_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/leafpress" CACHE STRING
    "Folder under the prefix for the licence texts")
option(LEAF_BUNDLE_PDFIUM
       "Install the PDFium library used into the private library folder (off: rely on a system PDFium)" ON)

# The files the desktop program brings (data/, and the PNG icons gui/ draws
# at build time into LEAFPRESS_ICON_THEME_DIR at the sizes of
# gui/make_icons.cpp). Each is installed when it exists, so that this is the
# one place to change when they move.
set(LEAF_DESKTOP_ENTRY "${PROJECT_SOURCE_DIR}/data/leafpress.desktop")
set(LEAF_ICON_THEME "${PROJECT_SOURCE_DIR}/data/icons/hicolor")
set(LEAF_METAINFO "${PROJECT_SOURCE_DIR}/data/io.github.leafpress.Leafpress.metainfo.xml")
set(LEAF_BUILT_ICON_THEME "${LEAFPRESS_ICON_THEME_DIR}")
set(LEAF_BUILT_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(_leaf_programs leafconv)
if(TARGET leafpress)
  list(APPEND _leaf_programs leafpress)
endif()

# The programs find the private library relative to their own folder, so the
# installed tree works under any prefix and wherever DESTDIR puts it.
file(RELATIVE_PATH _leaf_bin_to_lib "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${LEAF_INSTALL_PRIVATE_LIBDIR}")
if(LEAF_BUNDLE_PDFIUM)
  set_target_properties(${_leaf_programs} PROPERTIES INSTALL_RPATH "\$ORIGIN/${_leaf_bin_to_lib}")
  install(FILES "${LEAF_PDFIUM_FILE}"
          DESTINATION "${LEAF_INSTALL_PRIVATE_LIBDIR}"
          RENAME "${LEAF_PDFIUM_SONAME}"
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
else()
  # A system PDFium outside the linker's own folders is found where it was linked.
  set_target_properties(${_leaf_programs} PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
endif()
install(TARGETS ${_leaf_programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# A stripping install (`cmake --install --strip`, and CPack for the package)
# strips as Debian's own packages are: the programs also lose the compiler's
# notes (.comment, .note), which no program reads, and the private library
# everything but what linking to it needs. The build tree keeps its symbols.
set(_leaf_strip_code "")
foreach(_program IN LISTS _leaf_programs)
  string(APPEND _leaf_strip_code "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${_program}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
if(LEAF_BUNDLE_PDFIUM)
  string(APPEND _leaf_strip_code "
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${LEAF_INSTALL_PRIVATE_LIBDIR}/${LEAF_PDFIUM_SONAME}\"
                    COMMAND_ERROR_IS_FATAL ANY)")
endif()
install(CODE "if(CMAKE_INSTALL_DO_STRIP)${_leaf_strip_code}\nendif()")

# Manual pages, compressed as Debian ships them (without a time stamp, so the
# package is reproducible).
set(_leaf_pages leafconv.1)
if(TARGET leafpress)
  list(APPEND _leaf_pages leafpress.1)
endif()
find_program(LEAF_GZIP gzip REQUIRED)
set(_leaf_compressed_pages "")
foreach(_page IN LISTS _leaf_pages)
  set(_source "${PROJECT_SOURCE_DIR}/docs/man/${_page}")
  set(_compressed "${CMAKE_BINARY_DIR}/man/${_page}.gz")
  add_custom_command(OUTPUT "${_compressed}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/man"
    COMMAND "${LEAF_GZIP}" -9 -n -c "${_source}" > "${_compressed}"
    DEPENDS "${_source}"
    COMMENT "Compressing the manual page ${_page}"
    VERBATIM)
  list(APPEND _leaf_compressed_pages "${_compressed}")
endforeach()
add_custom_target(leaf_manual_pages ALL DEPENDS ${_leaf_compressed_pages})
install(FILES ${_leaf_compressed_pages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

# Licence texts: ours, and those of PDFium and what it builds in.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" LEAF_LICENSE_TEXT)
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright.in" "${CMAKE_BINARY_DIR}/copyright" @ONLY)
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${CMAKE_BINARY_DIR}/copyright"
        DESTINATION "${LEAF_INSTALL_DOCDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/licenses/" DESTINATION "${LEAF_INSTALL_DOCDIR}/licenses"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The desktop program's entry in the application menus, its icons and its
# AppStream description.
set(LEAF_DESKTOP_FILES "")
if(TARGET leafpress)
  if(EXISTS "${LEAF_DESKTOP_ENTRY}")
    install(FILES "${LEAF_DESKTOP_ENTRY}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
    get_filename_component(_name "${LEAF_DESKTOP_ENTRY}" NAME)
    list(APPEND LEAF_DESKTOP_FILES "${CMAKE_INSTALL_DATAROOTDIR}/applications/${_name}")
  endif()
  if(IS_DIRECTORY "${LEAF_ICON_THEME}")
    install(DIRECTORY "${LEAF_ICON_THEME}/" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor"
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(GLOB_RECURSE _icons RELATIVE "${LEAF_ICON_THEME}" "${LEAF_ICON_THEME}/*")
    foreach(_icon IN LISTS _icons)
      list(APPEND LEAF_DESKTOP_FILES "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${_icon}")
    endforeach()
  endif()
  if(LEAF_BUILT_ICON_THEME)
    install(DIRECTORY "${LEAF_BUILT_ICON_THEME}/" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor"
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    foreach(_size IN LISTS LEAF_BUILT_ICON_SIZES)
      list(APPEND LEAF_DESKTOP_FILES
           "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${_size}x${_size}/apps/leafpress.png")
    endforeach()
  endif()
  if(EXISTS "${LEAF_METAINFO}")
    install(FILES "${LEAF_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
    get_filename_component(_name "${LEAF_METAINFO}" NAME)
    list(APPEND LEAF_DESKTOP_FILES "${CMAKE_INSTALL_DATAROOTDIR}/metainfo/${_name}")
  endif()
endif()

# What an install must hold, relative to the prefix, for the install and
# package tests (tests/package).
set(_leaf_expected
  "${CMAKE_INSTALL_BINDIR}/leafconv"
  "${CMAKE_INSTALL_MANDIR}/man1/leafconv.1.gz"
  "${LEAF_INSTALL_DOCDIR}/LICENSE"
  "${LEAF_INSTALL_DOCDIR}/copyright"
  ${LEAF_DESKTOP_FILES})
if(TARGET leafpress)
  list(APPEND _leaf_expected "${CMAKE_INSTALL_BINDIR}/leafpress" "${CMAKE_INSTALL_MANDIR}/man1/leafpress.1.gz")
endif()
if(LEAF_BUNDLE_PDFIUM)
  list(APPEND _leaf_expected "${LEAF_INSTALL_PRIVATE_LIBDIR}/${LEAF_PDFIUM_SONAME}")
endif()
file(GLOB _leaf_license_texts RELATIVE "${PROJECT_SOURCE_DIR}/licenses" "${PROJECT_SOURCE_DIR}/licenses/*")
foreach(_text IN LISTS _leaf_license_texts)
  list(APPEND _leaf_expected "${LEAF_INSTALL_DOCDIR}/licenses/${_text}")
endforeach()
list(SORT _leaf_expected)
list(JOIN _leaf_expected "\n" _leaf_expected_text)
file(WRITE "${CMAKE_BINARY_DIR}/install-files.txt" "${_leaf_expected_text}\n")

# The library for programs of others (library/): libleafpress.so with its
# soname, the public headers, a CMake package (find_package(Leafpress) gives
# Leafpress::leafpress) and a pkg-config file; and the Python module where
# Debian's python3 looks for modules. Like the programs, the library finds
# the private PDFium relative to its own folder.
include(CMakePackageConfigHelpers)
set(LEAF_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/Leafpress" CACHE STRING
    "Folder under the prefix for the CMake package of the library")
set(LEAF_INSTALL_PYTHONDIR "lib/python3/dist-packages" CACHE STRING
    "Folder under the prefix for the Python module (Debian's python3 reads /usr/lib/python3/dist-packages)")
file(RELATIVE_PATH _leaf_libdir_to_private "/prefix/${CMAKE_INSTALL_LIBDIR}" "/prefix/${LEAF_INSTALL_PRIVATE_LIBDIR}")
if(LEAF_BUNDLE_PDFIUM)
  set_target_properties(leafpress_library PROPERTIES INSTALL_RPATH "\$ORIGIN/${_leaf_libdir_to_private}")
else()
  set_target_properties(leafpress_library PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
endif()
# Its files are the install components "library" and "python", which the
# Debian package leaves out for now (cmake/Package.cmake).
install(TARGETS leafpress_library EXPORT LeafpressTargets
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT library)
install(FILES "${PROJECT_SOURCE_DIR}/library/include/leafpress/leafpress.h"
              "${PROJECT_BINARY_DIR}/library/include/leafpress/version.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/leafpress" COMPONENT library)
install(EXPORT LeafpressTargets NAMESPACE Leafpress:: DESTINATION "${LEAF_INSTALL_CMAKEDIR}"
        COMPONENT library)
configure_file("${PROJECT_SOURCE_DIR}/cmake/LeafpressConfig.cmake.in"
               "${PROJECT_BINARY_DIR}/LeafpressConfig.cmake" COPYONLY)
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/LeafpressConfigVersion.cmake"
                                 COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/LeafpressConfig.cmake" "${PROJECT_BINARY_DIR}/LeafpressConfigVersion.cmake"
        DESTINATION "${LEAF_INSTALL_CMAKEDIR}" COMPONENT library)
file(RELATIVE_PATH LEAF_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file("${PROJECT_SOURCE_DIR}/library/leafpress.pc.in" "${PROJECT_BINARY_DIR}/leafpress.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/leafpress.pc" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig"
        COMPONENT library)

set(_leaf_library_files
  "${CMAKE_INSTALL_LIBDIR}/libleafpress.so.${LEAFPRESS_SOVERSION}"
  "${CMAKE_INSTALL_LIBDIR}/libleafpress.so"
  "${CMAKE_INSTALL_INCLUDEDIR}/leafpress/leafpress.h"
  "${CMAKE_INSTALL_INCLUDEDIR}/leafpress/version.h"
  "${LEAF_INSTALL_CMAKEDIR}/LeafpressConfig.cmake"
  "${LEAF_INSTALL_CMAKEDIR}/LeafpressConfigVersion.cmake"
  "${LEAF_INSTALL_CMAKEDIR}/LeafpressTargets.cmake"
  "${CMAKE_INSTALL_LIBDIR}/pkgconfig/leafpress.pc")
if(TARGET leafpress_python)
  file(RELATIVE_PATH _leaf_python_to_libdir "/prefix/${LEAF_INSTALL_PYTHONDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(leafpress_python PROPERTIES INSTALL_RPATH "\$ORIGIN/${_leaf_python_to_libdir}")
  install(TARGETS leafpress_python LIBRARY DESTINATION "${LEAF_INSTALL_PYTHONDIR}" COMPONENT python)
  list(APPEND _leaf_library_files "${LEAF_INSTALL_PYTHONDIR}/$<TARGET_FILE_NAME:leafpress_python>")
endif()
list(JOIN _leaf_library_files "\n" _leaf_library_text)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/install-library-files.txt" CONTENT "${_leaf_library_text}\n")
