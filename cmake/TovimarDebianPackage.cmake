# The Debian package: `cpack -G DEB` in a build folder (tools/package.sh configures one for
# /usr) packs what the install rules install, with the dependencies dpkg-shlibdeps finds in
# the program, the converter and the audio plugin.

# The copyright file: the program's licence notice, then the fonts' notices and licences.
string(SUBSTRING "${TOVIMAR_RELEASE_DATE}" 0 4 TOVIMAR_RELEASE_YEAR)
configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/copyright.head @ONLY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/generated/copyright.head TOVIMAR_COPYRIGHT)
set(separator "========================================================================")
foreach(licence IN LISTS TOVIMAR_FONT_LICENCES)
    file(READ ${licence} text)
    # Debian keeps the Apache License's text in common-licenses; the copyright file names it
    # there instead of repeating it.
    string(FIND "${text}" "TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION" apache)
    if(apache GREATER -1)
        string(FIND "${text}" "\n${separator}\n" last REVERSE)
        string(SUBSTRING "${text}" 0 ${last} text)
        string(APPEND text "\n\nOn Debian systems, the complete text of the Apache License 2.0 "
               "is in /usr/share/common-licenses/Apache-2.0.\n")
    endif()
    string(APPEND TOVIMAR_COPYRIGHT "\n${separator}\n${text}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/copyright
     CONTENT "${TOVIMAR_COPYRIGHT}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/data/copyright.in ${TOVIMAR_FONT_LICENCES})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/generated/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovimar)

# Who answers for the package: whoever builds it says so with -DTOVIMAR_PACKAGE_MAINTAINER,
# or through the address feedback goes to, or Debian's DEBFULLNAME and DEBEMAIL; otherwise
# the project's developers, under the domain its application id (org.tovimar.Tovimar) names.
if(TOVIMAR_FEEDBACK_URL MATCHES "^mailto:([^?]+)")
    set(maintainer_default "The Tovimar Developers <${CMAKE_MATCH_1}>")
elseif(DEFINED ENV{DEBEMAIL})
    set(maintainer_default "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
    string(STRIP "${maintainer_default}" maintainer_default)
else()
    set(maintainer_default "The Tovimar Developers <developers@tovimar.org>")
endif()
# A build folder configured before there was a real default still holds the old stand-in.
if(TOVIMAR_PACKAGE_MAINTAINER MATCHES "@localhost\\.invalid>$")
    unset(TOVIMAR_PACKAGE_MAINTAINER CACHE)
endif()
set(TOVIMAR_PACKAGE_MAINTAINER "${maintainer_default}" CACHE STRING
    "The Debian package's maintainer, as \"Name <address>\"")

# A native package's changelog, in Debian's format, for this release.
execute_process(COMMAND date -u -R -d "${TOVIMAR_RELEASE_DATE}"
                OUTPUT_VARIABLE release_rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog
     "tovimar (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${PROJECT_VERSION}.\n\n"
     " -- ${TOVIMAR_PACKAGE_MAINTAINER}  ${release_rfc2822}\n")
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog)
add_custom_target(tovimar_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/generated/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovimar)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovimar)
set(CPACK_PACKAGE_VENDOR "The Tovimar Developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TOVIMAR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tovimar_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOVIMAR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The cues play through PulseAudio's protocol, which PipeWire also serves; without a sound
# server the clock runs silent. In a Wayland session without XWayland the clock needs Qt's
# Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, qt6-wayland")
if(TOVIMAR_WEBSITE_URL MATCHES "^https?://")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TOVIMAR_WEBSITE_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"desktop clock that tells the time as a stardate
Tovimar shows the present moment as a stardate, in a time system of its
own where one stardate lasts 35 hours, or as ordinary Earth time. Its small
frameless window wears one of three painted looks in three sizes; it
converts between stardates and UTC dates, shows a full-screen clock and
plays short sound cues.

The package also holds tovimar-stardate, which converts on the command line.")
include(CPack)
