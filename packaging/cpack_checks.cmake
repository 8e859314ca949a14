# The installed wotd looks for its list under the prefix it was built for, so a Debian
# package must be built for /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "A Debian package needs a build for /usr: configure with "
    "-DCMAKE_INSTALL_PREFIX=/usr (this build is for ${CPACK_PACKAGING_INSTALL_PREFIX})")
endif()
