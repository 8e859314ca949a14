# The installed wotd looks for its list under the prefix it was built for, so a Debian
# package must be built for /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A Debian package needs a build for /usr: configure with "
    "-DCMAKE_INSTALL_PREFIX=/usr (this build is for ${CPACK_PACKAGING_INSTALL_PREFIX})")
endif()

# A Debian package says what it depends on (dpkg-shlibdeps, from dpkg-dev): refuse one that
# would not.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(WOTD_SHLIBDEPS dpkg-shlibdeps)
  if(NOT WOTD_SHLIBDEPS)
    message(FATAL_ERROR "A Debian package needs dpkg-shlibdeps to find its dependencies: "
      "install dpkg-dev")
  endif()
endif()
