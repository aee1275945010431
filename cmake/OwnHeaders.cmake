# Each library of the tree sees its own headers and those of the libraries it links, nothing else: an
# include that runs up a layer then fails to compile instead of holding by habit.

# domila_header_folder(TARGET PREFIX SOURCE_DIR) makes SOURCE_DIR reachable from TARGET and from whatever links
# it as "PREFIX/…" ("core/net/…", "desktop/…"), through a folder of the build tree that holds only that.
function(domila_header_folder target prefix source_dir)
  set(include ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${include}/${prefix} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${source_dir} ${include}/${prefix} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${include})
endfunction()

# domila_layer(TARGET LAYER): TARGET belongs to the layer named as its folder below src ("core/net", "app").
function(domila_layer target layer)
  set_property(GLOBAL APPEND PROPERTY DOMILA_LAYER_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY DOMILA_LAYER ${layer})
endfunction()

# A layer's library with its own header folder.
function(domila_own_headers target prefix source_dir)
  domila_header_folder(${target} ${prefix} ${source_dir})
  domila_layer(${target} ${prefix})
endfunction()

# Writes FILE: a line "LAYER: LAYER…" for each layer and the layers it links, for the test that holds the
# README's layout list to the build. Linking domila-core counts as linking each of its concerns.
function(domila_write_layers file)
  get_property(targets GLOBAL PROPERTY DOMILA_LAYER_TARGETS)
  set(lines)
  foreach(target IN LISTS targets)
    get_target_property(layer ${target} DOMILA_LAYER)
    get_target_property(links ${target} LINK_LIBRARIES)
    set(uses)
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_LIBRARY:[A-Z_]+,(.*)>$" "\\1" link "${link}")
      if(link STREQUAL "domila-core")
        foreach(core IN LISTS targets)
          if(core MATCHES "^domila-core-")
            get_target_property(used ${core} DOMILA_LAYER)
            list(APPEND uses ${used})
          endif()
        endforeach()
      elseif(TARGET ${link} AND link IN_LIST targets)
        get_target_property(used ${link} DOMILA_LAYER)
        list(APPEND uses ${used})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES uses)
    list(REMOVE_ITEM uses ${layer})
    list(JOIN uses " " uses)
    list(APPEND lines "${layer}: ${uses}")
  endforeach()
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()
