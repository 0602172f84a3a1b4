# The library headers a model plug-in may include: the seams of the
# physical-model library and the few platform headers a dialect needs. A
# plug-in's own headers (in its folder) and Qt's are always allowed;
# sw_add_dialect_plugin checks every source of the plug-in at configure time
# (./test configures on each run), so a plug-in that reaches further into
# the library stops the configure step with the header named.
set(SW_PLUGIN_HEADERS
    # the model, its kinds and objects
    PMModel.h PMModelFactory.h PMKinds.h PMDataType.h PMElement.h PMValidationRules.h PMLogicalTypes.h
    PMOptionRow.h
    PMTableBase.h PMTableNormal.h PMTableDerived.h PMColumn.h PMKey.h PMIndex.h PMInherit.h
    PMReference.h PMRefExpression.h PMDomain.h PMView.h PMSequence.h PMStoredCode.h
    # the writer, names and HTML pages
    PMSqlWriter.h PMSqlNames.h PMSqlComment.h PMHtml.h PMGenericObjects.h
    # catalogue readers
    PMCatalogQuery.h PMCatalogRows.h
    # the pages a plug-in extends
    PMPropCommon.h PMPropColumn.h PMPropDomain.h PMPropKey.h PMPropModel.h PMPropObjectPreview.h PMPropRule.h
    PMPropStoredCode.h PMPropTable.h PMPropTypeDef.h PMPropOptionGrid.h
    # the plug-in frame
    PMPluginFrame.h
    # platform and support: logging, assertions, documents, page bases,
    # the connection of reverse engineering, logical-model types
    Logger.h ExceptionHandler.h MVCContainer.h MVCEditor.h MVCPropName.h MVCPropModelViewList.h MVCPropTable.h
    PLWPropWidget.h PLWProperty.h PLWTextEdit.h DPropWidgetBackground.h
    QTConnection.h SQLConnection.h SqlExt.h
    LMAttribute.h LMDataItem.h LMDomain.h)

# Fails the configure step when a source of the plug-in target includes a
# header of ours that is neither the plug-in's own nor in the list above.
function(sw_check_plugin_headers target)
    set(_bad)
    foreach(_src IN LISTS ARGN)
        get_filename_component(_path ${_src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        if(NOT EXISTS ${_path})
            continue()
        endif()
        file(STRINGS ${_path} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(_line IN LISTS _lines)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _header "${_line}")
            if(_header MATCHES "\\.moc$|^moc_|^ui_" OR EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_header})
                continue()
            endif()
            list(FIND SW_PLUGIN_HEADERS ${_header} _at)
            if(_at LESS 0)
                list(APPEND _bad "${_src} includes ${_header}")
            endif()
        endforeach()
    endforeach()
    if(_bad)
        list(JOIN _bad "\n  " _text)
        message(FATAL_ERROR "Plug-in ${target} includes library headers a plug-in may not include "
                            "(cmake/PluginHeaders.cmake lists those it may):\n  ${_text}")
    endif()
endfunction()
