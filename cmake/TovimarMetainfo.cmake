# Writes the AppStream metainfo from data/org.tovimar.Tovimar.metainfo.xml.in. The links
# are those the build was configured with; AppStream takes only web addresses, so without a
# website there is no homepage link, feedback by e-mail gives no bug tracker link, and
# without a place where docs/screenshots is published there are no screenshots.
#
# Also runs as a script, for checking the file a packager's configuration gives:
#   cmake -DIN=... -DOUT=... -DVERSION=... -DDATE=... -DWEBSITE_URL=... -DFEEDBACK_URL=...
#         -DSCREENSHOTS_URL=... -P cmake/TovimarMetainfo.cmake

# The screenshots of docs/screenshots that the metainfo shows, each with its caption; the
# first is the one software centres show first.
set(TOVIMAR_METAINFO_SCREENSHOTS
    "lcars-small-st.png|The LCARS look, showing the stardate"
    "tos-big-convert.png|The TOS look, converting an Earth date to a stardate"
    "ent-big-st.png|The ENT look, large"
    "lcars-big-display.png|What the window shows, chosen on the DISPLAY panel"
    "full-ent-1920x1080.png|The full-screen clock in the ENT look")

set(TOVIMAR_METAINFO_SCREENSHOT_DIR "${CMAKE_CURRENT_LIST_DIR}/../docs/screenshots")

function(tovimar_xml_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(tovimar_write_metainfo in out version date website_url feedback_url screenshots_url)
    set(PROJECT_VERSION "${version}")
    set(TOVIMAR_RELEASE_DATE "${date}")
    set(TOVIMAR_METAINFO_URLS "")
    if(website_url MATCHES "^https?://")
        tovimar_xml_escape("${website_url}" url)
        string(APPEND TOVIMAR_METAINFO_URLS "\n  <url type=\"homepage\">${url}</url>")
    endif()
    if(feedback_url MATCHES "^https?://")
        tovimar_xml_escape("${feedback_url}" url)
        string(APPEND TOVIMAR_METAINFO_URLS "\n  <url type=\"bugtracker\">${url}</url>")
    endif()
    set(TOVIMAR_METAINFO_SCREENSHOT_LIST "")
    if(screenshots_url MATCHES "^https?://")
        if(NOT screenshots_url MATCHES "/$")
            string(APPEND screenshots_url "/")
        endif()
        set(list "\n  <screenshots>")
        set(kind " type=\"default\"")
        foreach(entry IN LISTS TOVIMAR_METAINFO_SCREENSHOTS)
            string(REPLACE "|" ";" entry "${entry}")
            list(GET entry 0 file)
            list(GET entry 1 caption)
            if(NOT EXISTS "${TOVIMAR_METAINFO_SCREENSHOT_DIR}/${file}")
                message(FATAL_ERROR "The metainfo names docs/screenshots/${file}, which is missing")
            endif()
            tovimar_xml_escape("${screenshots_url}${file}" image)
            tovimar_xml_escape("${caption}" caption)
            string(APPEND list "\n    <screenshot${kind}>"
                   "\n      <caption>${caption}</caption>"
                   "\n      <image>${image}</image>"
                   "\n    </screenshot>")
            set(kind "")
        endforeach()
        string(APPEND list "\n  </screenshots>")
        set(TOVIMAR_METAINFO_SCREENSHOT_LIST "${list}")
    endif()
    configure_file("${in}" "${out}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED IN)
    tovimar_write_metainfo("${IN}" "${OUT}" "${VERSION}" "${DATE}" "${WEBSITE_URL}"
                           "${FEEDBACK_URL}" "${SCREENSHOTS_URL}")
endif()
