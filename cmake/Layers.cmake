# The layers of the sources, one folder each, and what each may use: a folder's targets link,
# and its files include, only the layers named for it here and what those use in turn. Nothing
# points up. The top CMakeLists checks the links of every target (CheckLinks.cmake); the test
# layer_includes checks every include of the sources (CheckIncludes.cmake). Tests and benchmarks
# may use anything.
set(GB_LAYERS text platform messages model document files reports plant batch ui app)
set(GB_LAYER_USES_text "")
set(GB_LAYER_USES_platform "")
set(GB_LAYER_USES_messages text)
set(GB_LAYER_USES_model messages text)
set(GB_LAYER_USES_document model)
set(GB_LAYER_USES_files document platform)
set(GB_LAYER_USES_reports document platform)
set(GB_LAYER_USES_plant files reports)
set(GB_LAYER_USES_batch plant)
set(GB_LAYER_USES_ui plant)
set(GB_LAYER_USES_app batch ui)

# The folders whose sources are no layer's.
set(GB_LAYER_FREE tests bench)

# out: every layer `layer` may use, directly or through another, by the table's order.
function(gb_layer_uses layer out)
  set(reach "")
  set(todo ${GB_LAYER_USES_${layer}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND todo ${GB_LAYER_USES_${next}})
    endif()
  endwhile()
  set(ordered "")
  foreach(l ${GB_LAYERS})
    if(l IN_LIST reach)
      list(APPEND ordered ${l})
    endif()
  endforeach()
  set(${out} ${ordered} PARENT_SCOPE)
endfunction()

# out: the sentence that says `layer` may not use `used`, and what it may use.
function(gb_layer_refusal layer used what out)
  gb_layer_uses(${layer} may)
  if(may)
    list(JOIN may ", " may)
    set(may "${layer} may use ${may} only")
  else()
    set(may "${layer} may use no other layer")
  endif()
  set(${out} "The layer ${layer} may not use the layer ${used} (${what}): ${may} \
(cmake/Layers.cmake)." PARENT_SCOPE)
endfunction()
