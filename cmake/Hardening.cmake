# SPDX-License-Identifier: BSD-3-Clause
# The hardening flags Debian builds its packages with (what dpkg-buildflags
# gives with hardening=+bindnow; the compiler already makes position-independent
# programs): checked string and memory functions, stack protectors, and a
# relocation table made read-only once the program is loaded.
#
# They apply to the normal build, the one the package is made from. The
# instrumented builds leave them out: the sanitizers replace the checked
# functions with their own, and fuzzing wants the plain code.
option(LEAF_HARDENING "Build with Debian's hardening flags (off in sanitizer and fuzz builds)" ON)

if(LEAF_HARDENING AND NOT LEAF_SANITIZE AND NOT LEAF_TSAN AND NOT LEAF_FUZZ)
  # The checked functions need the optimiser: builds without it get none.
  add_compile_definitions("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>")
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
