# PDFium comes as a prebuilt shared library (scripts/fetch-pdfium.sh); we
# declare the functions we call ourselves in core/pdf/pdfium_api.h.
set(_leaf_pdfium_lib "${LEAF_PDFIUM_DIR}/libpdfium.so")
if(NOT EXISTS "${_leaf_pdfium_lib}")
  message(FATAL_ERROR "libpdfium.so not found in ${LEAF_PDFIUM_DIR}: run scripts/fetch-pdfium.sh first")
endif()
add_library(pdfium SHARED IMPORTED GLOBAL)
set_target_properties(pdfium PROPERTIES
  IMPORTED_LOCATION "${_leaf_pdfium_lib}"
  IMPORTED_SONAME "libpdfium.so")
