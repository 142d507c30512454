# SPDX-License-Identifier: BSD-3-Clause
# The Debian package: `cpack -G DEB` in a build folder makes
# leafpress_VERSION-REVISION_ARCH.deb from the install rules
# (cmake/Install.cmake), with its dependencies computed by dpkg-shlibdeps.
# `lintian build/leafpress_*.deb` finds nothing to report but what
# packaging/lintian-overrides explains.
set(LEAF_PACKAGE_MAINTAINER "The Leafpress developers <leafpress@users.noreply.github.com>"
    CACHE STRING "The Debian package's Maintainer field")
# The packaging's own revision of this version, counted up when only the
# package changes; with it the package is not a native one, so its changelog
# is changelog.Debian.gz.
set(LEAF_PACKAGE_REVISION 1)
set(LEAF_PACKAGE_VERSION "${PROJECT_VERSION}-${LEAF_PACKAGE_REVISION}")

# The package's changelog in Debian's format (a release adds its entry on
# top of packaging/changelog.in, whose first line names the version built),
# compressed as Debian wants it (gzip -9n: no file name or time stamp, so the
# package is reproducible), and lintian's overrides.
set(_leaf_changelog "${CMAKE_BINARY_DIR}/packaging/changelog.Debian")
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${_leaf_changelog}" @ONLY)
add_custom_command(OUTPUT "${_leaf_changelog}.gz"
  COMMAND "${LEAF_GZIP}" -9 -n -c "${_leaf_changelog}" > "${_leaf_changelog}.gz"
  DEPENDS "${_leaf_changelog}"
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(leaf_changelog ALL DEPENDS "${_leaf_changelog}.gz")
install(FILES "${_leaf_changelog}.gz" DESTINATION "${LEAF_INSTALL_DOCDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides" RENAME leafpress)
file(APPEND "${CMAKE_BINARY_DIR}/install-files.txt"
     "${LEAF_INSTALL_DOCDIR}/changelog.Debian.gz\n${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides/leafpress\n")

set(CPACK_GENERATOR DEB)
# The programs' files only: the library for other programs and its Python
# module (install components "library" and "python") are installed with
# `cmake --install`, not packaged yet.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_PACKAGE_NAME leafpress)
set(CPACK_PACKAGE_VENDOR "The Leafpress developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${LEAF_PACKAGE_REVISION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert PDF documents into editable Word documents")
set(CPACK_PACKAGE_INSTALL_DIRECTORY leafpress)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEAF_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it and indents it.
set(CPACK_PACKAGE_DESCRIPTION "Leafpress turns PDF documents into Word documents (.docx) without any office
suite. It rebuilds lines, paragraphs, headings and runs with their fonts,
sizes and colours, keeps the pictures, removes running headers and footers,
and stores pages without a text layer as page pictures.

The package holds two programs: leafconv, which converts one PDF on the
command line (also from a pipe into a pipe), and leafpress, a desktop
dialog that converts lists of files and folders.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpdfium.so is ours alone: dpkg-shlibdeps finds it in the package itself.
# (The folder is relative to the package's staging root.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "usr/${LEAF_INSTALL_PRIVATE_LIBDIR}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack gives a package with a library under usr/lib scripts that run
# ldconfig, and has no setting against it; the library is private (found
# through the programs' rpath, not the linker's cache), so the finished
# package is made again without them.
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/DropLdconfigScripts.cmake")
# The OCR library reads language data at run time, so no library names it:
# English is recommended, others are the user's choice.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tesseract-ocr-eng")
if(TARGET leafpress)
  # Qt loads its display plug-ins at run time, so no library names them: the
  # X11 one comes with libqt6gui6, the Wayland one is recommended.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}, qt6-wayland")
endif()

include(CPack)
