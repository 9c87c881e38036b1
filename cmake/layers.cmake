# Each folder of the program is a layer: its files include headers from their own folder and
# from the layers below it, never from one above or beside. drive_layer(<target> <folder>...
# [BELOW <targets>...]) records which folders <target> may include from (its own folders
# and everything the BELOW targets may) and checks the files of each src/<folder> against
# that list whenever one of them changes, so a wrong include fails the build.
function(drive_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BELOW")
  set(folders ${arg_UNPARSED_ARGUMENTS})
  set(allowed ${folders})
  foreach(below IN LISTS arg_BELOW)
    get_target_property(below_allowed ${below} DRIVE_LAYER_FOLDERS)
    if(below_allowed)
      list(APPEND allowed ${below_allowed})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(TARGET ${target} PROPERTY DRIVE_LAYER_FOLDERS "${allowed}")

  string(REPLACE ";" "," allowed_argument "${allowed}")
  foreach(folder IN LISTS folders)
    set(directory ${PROJECT_SOURCE_DIR}/src/${folder})
    file(GLOB files CONFIGURE_DEPENDS ${directory}/*.h ${directory}/*.cpp)
    string(REPLACE "/" "_" name ${folder})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_layer.stamp)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DFOLDER=${directory} -DALLOWED=${allowed_argument}
              -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
      DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
      COMMENT "Checking the includes of src/${folder}"
      VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
  endforeach()
endfunction()
