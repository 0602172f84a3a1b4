# A plug-in's object and model sources stand below its pages, as the
# library's model/ stands below props/: a source of plugins/pmodels/<dialect>/
# whose name does not say "Prop" never includes a page header (a header of
# tablecraft/props/ or a plug-in's "*Prop*.h"). The page factories of the
# objects (getPropertiesWidget and the like) are defined beside the pages.
function(sw_check_plugin_pages)
    file(GLOB _library_pages RELATIVE ${CMAKE_SOURCE_DIR}/tablecraft/props CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/tablecraft/props/*.h)
    file(GLOB _plugin_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/plugins/pmodels/*/*Prop*.h)
    set(_pages ${_library_pages})
    foreach(_h IN LISTS _plugin_pages)
        get_filename_component(_name ${_h} NAME)
        list(APPEND _pages ${_name})
    endforeach()
    file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/plugins/pmodels/*/*.cpp
         ${CMAKE_SOURCE_DIR}/plugins/pmodels/*/*.h)
    foreach(_file IN LISTS _sources)
        get_filename_component(_own ${_file} NAME)
        if(_own MATCHES "Prop")
            continue()
        endif()
        file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(_line IN LISTS _includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" _name "${_line}")
            get_filename_component(_name ${_name} NAME)
            if(_name IN_LIST _pages)
                file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_file})
                message(FATAL_ERROR "${_rel} includes ${_name}, a page header: a plug-in's object and model "
                                    "sources do not depend on pages; define the page factory beside the page.")
            endif()
        endforeach()
    endforeach()
endfunction()
