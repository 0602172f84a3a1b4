# Build speed: compiler cache, linker, debug information and precompiled Qt
# headers. Nothing here changes what is compiled or how it is checked.
#
#   SW_CCACHE  compile through ccache when it is installed (a launcher given
#              in CMAKE_<LANG>_COMPILER_LAUNCHER, or in the environment
#              variable of that name, is kept)
#   SW_LLD     link with lld when the compiler can
#   SW_PCH     precompile the Qt headers most sources include, once per
#              group of targets that link the same Qt modules
#              (sw_precompile_qt_headers, called after every folder). Off:
#              with GCC 12 a precompiled Qt header is 130-370 MB, and loading
#              it costs each source more than parsing the headers it saves.
#   SW_UNITY   compile the sources of each library of ours in batches of
#              SW_UNITY_BATCH (sw_unity_builds, called after every folder):
#              the headers are parsed once per batch, not once per source.
#              On by default in the sanitizer build only; the release build
#              of ./run compiles each source on its own, so a source that
#              lacks an include of its own still fails there. Two files of a
#              batch cannot define the same internal name (a static function,
#              a name in an anonymous namespace): give one another name.
#   SW_DEBUG_INFO  debug information of the sanitizer build: "lines" (source
#              lines and function names, what sanitizer reports and the call
#              stacks of crash reports print; a quarter less compile time than
#              full) or "full" (variables and types too, for a debugger and
#              for the parameters and locals of crash reports)

option(SW_CCACHE "Compile through ccache when it is installed" ON)
option(SW_LLD "Link with lld when it is installed" ON)
option(SW_PCH "Precompile the common Qt headers" OFF)
if(SW_SANITIZE)
    option(SW_UNITY "Compile each library in batches of sources" ON)
else()
    option(SW_UNITY "Compile each library in batches of sources" OFF)
endif()
set(SW_UNITY_BATCH 8 CACHE STRING "Sources per batch of SW_UNITY")
set(SW_DEBUG_INFO lines CACHE STRING "Debug information of the sanitizer build: lines or full")
set_property(CACHE SW_DEBUG_INFO PROPERTY STRINGS lines full)

# After the -g of the build type, so it wins; a target that sets its own -g
# later keeps that.
if(SW_SANITIZE AND SW_DEBUG_INFO STREQUAL "lines")
    add_compile_options($<$<CONFIG:Debug>:-g1>)
elseif(NOT SW_DEBUG_INFO MATCHES "^(lines|full)$")
    message(FATAL_ERROR "SW_DEBUG_INFO is \"lines\" or \"full\", not \"${SW_DEBUG_INFO}\"")
endif()

if(SW_CCACHE)
    find_program(SW_CCACHE_PROGRAM ccache)
    find_program(SW_ENV_PROGRAM env)
    foreach(_lang C CXX)
        if(NOT CMAKE_${_lang}_COMPILER_LAUNCHER AND SW_CCACHE_PROGRAM)
            set(CMAKE_${_lang}_COMPILER_LAUNCHER ${SW_CCACHE_PROGRAM})
        endif()
        # ccache reuses results of sources compiled with a precompiled header
        # only with this sloppiness (the header is hashed, not its macros'
        # time stamps).
        list(GET CMAKE_${_lang}_COMPILER_LAUNCHER 0 _first)
        get_filename_component(_first "${_first}" NAME)
        if(_first STREQUAL "ccache" AND SW_ENV_PROGRAM)
            set(CMAKE_${_lang}_COMPILER_LAUNCHER ${SW_ENV_PROGRAM}
                CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                ${CMAKE_${_lang}_COMPILER_LAUNCHER})
        endif()
    endforeach()
endif()

if(SW_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld SW_HAVE_LLD)
    if(SW_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# The headers of each Qt module that most of our sources include.
set(SW_PCH_Core
    QtCore/QObject QtCore/QString QtCore/QStringList QtCore/QList QtCore/QHash
    QtCore/QMap QtCore/QSet QtCore/QVariant QtCore/QDebug QtCore/QFile
    QtCore/QDir QtCore/QFileInfo QtCore/QSettings QtCore/QPointer
    QtCore/QDateTime QtCore/QTimer QtCore/QRegularExpression
    QtCore/QCoreApplication QtCore/QTextStream)
set(SW_PCH_Gui
    QtGui/QColor QtGui/QFont QtGui/QPainter QtGui/QPixmap QtGui/QIcon
    QtGui/QAction)
set(SW_PCH_Widgets
    QtWidgets/QWidget QtWidgets/QDialog QtWidgets/QLabel QtWidgets/QPushButton
    QtWidgets/QLineEdit QtWidgets/QComboBox QtWidgets/QBoxLayout
    QtWidgets/QGridLayout QtWidgets/QApplication QtWidgets/QMessageBox
    QtWidgets/QMenu QtWidgets/QTabWidget QtWidgets/QCheckBox QtWidgets/QSpinBox
    QtWidgets/QGroupBox QtWidgets/QToolButton)
set(SW_PCH_Xml QtXml/QDomDocument)
# A group takes the first of these lists whose modules its targets all link.
set(SW_PCH_GROUPS "Core,Gui,Widgets,Xml" "Core,Gui,Widgets" "Core")

# Every build-system target below DIR, into the list OUT.
function(_sw_all_targets dir out)
    get_property(_t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(_subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_s IN LISTS _subs)
        _sw_all_targets(${_s} _more)
        list(APPEND _t ${_more})
    endforeach()
    set(${out} ${_t} PARENT_SCOPE)
endfunction()

# The Qt modules (Core, Widgets, ...) that TARGET links, directly or not.
function(_sw_qt_modules target out)
    set(_todo ${target})
    set(_seen)
    set(_mods)
    while(_todo)
        list(POP_FRONT _todo _t)
        if(_t IN_LIST _seen OR NOT TARGET ${_t})
            continue()
        endif()
        list(APPEND _seen ${_t})
        if(_t MATCHES "^Qt6::([A-Za-z0-9]+)$")
            list(APPEND _mods ${CMAKE_MATCH_1})
        endif()
        get_target_property(_alias ${_t} ALIASED_TARGET)
        if(_alias)
            list(APPEND _todo ${_alias})
        endif()
        set(_props INTERFACE_LINK_LIBRARIES)
        if(_t STREQUAL target)
            list(APPEND _props LINK_LIBRARIES)
        endif()
        foreach(_p IN LISTS _props)
            get_target_property(_libs ${_t} ${_p})
            foreach(_l IN LISTS _libs)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
                if(NOT _l MATCHES "[$<>]")
                    list(APPEND _todo ${_l})
                endif()
            endforeach()
        endforeach()
    endwhile()
    list(REMOVE_DUPLICATES _mods)
    set(${out} ${_mods} PARENT_SCOPE)
endfunction()

# Gives every C++ target of ours that links Qt the precompiled headers of its
# group. A group's headers are compiled once, by a small object library that
# links the same Qt modules; the targets reuse them.
function(sw_precompile_qt_headers)
    if(NOT SW_PCH)
        return()
    endif()
    _sw_all_targets(${CMAKE_SOURCE_DIR} _targets)
    foreach(_t IN LISTS _targets)
        get_target_property(_type ${_t} TYPE)
        if(NOT _type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(_own ${_t} PRECOMPILE_HEADERS)
        get_target_property(_reuse ${_t} PRECOMPILE_HEADERS_REUSE_FROM)
        if(_own OR _reuse)
            continue()
        endif()
        _sw_qt_modules(${_t} _mods)
        set(_group)
        foreach(_g IN LISTS SW_PCH_GROUPS)
            string(REPLACE "," ";" _need "${_g}")
            set(_ok TRUE)
            foreach(_m IN LISTS _need)
                if(NOT _m IN_LIST _mods)
                    set(_ok FALSE)
                endif()
            endforeach()
            if(_ok)
                set(_group ${_need})
                break()
            endif()
        endforeach()
        if(NOT _group)
            continue()
        endif()
        list(JOIN _group "" _name)
        set(_holder swpch_${_name})
        if(NOT TARGET ${_holder})
            set(_src ${CMAKE_BINARY_DIR}/swpch/${_name}.cpp)
            file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/swpch)
            file(CONFIGURE OUTPUT ${_src} CONTENT "// Holds the precompiled Qt headers of its group.\n")
            add_library(${_holder} OBJECT EXCLUDE_FROM_ALL ${_src})
            set_target_properties(${_holder} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
            sw_target_defaults(${_holder})
            set(_headers)
            foreach(_m IN LISTS _group)
                target_link_libraries(${_holder} PRIVATE Qt6::${_m})
                foreach(_h IN LISTS SW_PCH_${_m})
                    list(APPEND _headers "$<$<COMPILE_LANGUAGE:CXX>:<${_h}$<ANGLE-R>>")
                endforeach()
            endforeach()
            target_precompile_headers(${_holder} PRIVATE ${_headers})
        endif()
        target_precompile_headers(${_t} REUSE_FROM ${_holder})
        # The headers are C++: C sources go without.
        get_target_property(_srcs ${_t} SOURCES)
        get_target_property(_dir ${_t} SOURCE_DIR)
        set(_csrcs)
        foreach(_s IN LISTS _srcs)
            if(_s MATCHES "\\.c$")
                cmake_path(ABSOLUTE_PATH _s BASE_DIRECTORY ${_dir})
                list(APPEND _csrcs ${_s})
            endif()
        endforeach()
        if(_csrcs)
            set_source_files_properties(${_csrcs} TARGET_DIRECTORY ${_t}
                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
endfunction()

# Gives every library of ours with two or more sources of one language a
# batched (unity) build. Programs and tests keep one object per source: a
# test is one source, and its types in anonymous namespaces must stay in
# the main file.
function(sw_unity_builds)
    if(NOT SW_UNITY)
        return()
    endif()
    _sw_all_targets(${CMAKE_SOURCE_DIR} _targets)
    foreach(_t IN LISTS _targets)
        get_target_property(_type ${_t} TYPE)
        if(NOT _type MATCHES "^(SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        get_target_property(_srcs ${_t} SOURCES)
        set(_cxx 0)
        set(_c 0)
        foreach(_s IN LISTS _srcs)
            if(_s MATCHES "\\.cpp$")
                math(EXPR _cxx "${_cxx} + 1")
            elseif(_s MATCHES "\\.c$")
                math(EXPR _c "${_c} + 1")
            endif()
        endforeach()
        if(_cxx GREATER 1 OR _c GREATER 1)
            set_target_properties(${_t} PROPERTIES
                UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SW_UNITY_BATCH})
        endif()
    endforeach()
endfunction()
