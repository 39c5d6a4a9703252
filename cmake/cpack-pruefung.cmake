# Read by cpack for each package generator. A Debian package must install under /usr (the
# desktop's menu and MIME triggers watch only there), and the program looks for its data below
# the prefix it was configured with, so both must agree.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "Das Debian-Paket braucht einen Build mit -DCMAKE_INSTALL_PREFIX=/usr "
                      "(dieser Build installiert nach ${CPACK_PACKAGING_INSTALL_PREFIX}).")
endif()
