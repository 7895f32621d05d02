# Debian's hardening flags (what `dpkg-buildflags` gives with hardening=+all): fortified
# libc calls, stack protector and clash protection, control-flow protection, a position-
# independent executable, read-only relocations bound at start. Not with the sanitizers,
# which bring their own checks and do not mix with fortified calls.
option(BAJKOLIN_HARDENING "Build with Debian's hardening flags" ON)
if(BAJKOLIN_HARDENING AND NOT (BAJKOLIN_SANITIZE OR BAJKOLIN_FUZZ))
  include(CheckCXXCompilerFlag)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # Fortification needs the optimiser.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  foreach(_flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "HAS${_flag}" _has)
    check_cxx_compiler_flag(${_flag} ${_has})
    if(${_has})
      add_compile_options(${_flag})
    endif()
  endforeach()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
