# kro_layer(<name> [ABOVE <layer>...] FOLDERS <folder>... [EXCEPT <folder>...] [ROOT <folder>]
#           [USES <library>...] [PRECOMPILED <set>])
#
# A layer is every source under FOLDERS that no earlier layer has taken. It is an object library whose objects go whole
# into whatever links it, so classes that only register themselves by name survive linking. ROOT is the folder that
# includes of this layer start from.
function(kro_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT;PRECOMPILED" "ABOVE;FOLDERS;EXCEPT;USES")

    set(files)
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND files ${found})
    endforeach()
    foreach(folder IN LISTS arg_EXCEPT)
        list(FILTER files EXCLUDE REGEX "/${folder}/")
    endforeach()
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")
    get_property(taken GLOBAL PROPERTY KRO_LAYERED_FILES)
    list(REMOVE_ITEM files "" ${taken})
    set_property(GLOBAL APPEND PROPERTY KRO_LAYERED_FILES ${files})
    set_property(GLOBAL APPEND PROPERTY KRO_LAYERS ${name})

    add_library(${name} OBJECT ${files})
    target_link_libraries(${name} PUBLIC ${arg_ABOVE} PRIVATE ${arg_USES})
    # CMake passes on the objects of a library that is linked directly, but not those of the libraries under it.
    foreach(below IN LISTS arg_ABOVE)
        target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${below}>)
    endforeach()
    set_target_properties(${name} PROPERTIES KRO_ABOVE "${arg_ABOVE}")
    if(arg_ROOT)
        cmake_path(SET root NORMALIZE ${PROJECT_SOURCE_DIR}/${arg_ROOT})
        target_include_directories(${name} PUBLIC ${root})
    endif()
    kro_precompile(${name} ${arg_PRECOMPILED})
endfunction()

# Generates the classes of every schema in ROOT/FOLDER into a layer. They are included as "FOLDER/name.pb.h".
function(kro_schemas layer)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT;FOLDER" "")
    set(from ${PROJECT_SOURCE_DIR}/${arg_ROOT}/${arg_FOLDER})
    set(to ${PROJECT_BINARY_DIR}/generated/${arg_FOLDER})
    file(MAKE_DIRECTORY ${to})
    file(GLOB schemas CONFIGURE_DEPENDS ${from}/*.proto)
    foreach(schema IN LISTS schemas)
        cmake_path(GET schema STEM stem)
        add_custom_command(OUTPUT ${to}/${stem}.pb.cc ${to}/${stem}.pb.h
            COMMAND protobuf::protoc --proto_path=${from} --cpp_out=lite:${to} ${schema}
            DEPENDS ${schema})
        target_sources(${layer} PRIVATE ${to}/${stem}.pb.cc)
    endforeach()
    target_include_directories(${layer} SYSTEM PUBLIC ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${layer} PUBLIC protobuf::libprotobuf-lite)
endfunction()

# kro_program(<name> MAIN <file> LINKS <layer>...)
function(kro_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "MAIN" "LINKS")
    file(GLOB main CONFIGURE_DEPENDS ${arg_MAIN})
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${arg_LINKS} CLI11::CLI11)
        kro_layer_checked(${name} ${arg_LINKS})
    endif()
endfunction()

# Lets the layer check read the includes of a program that stands on the given layers, as it reads a layer's.
function(kro_layer_checked target)
    set_target_properties(${target} PROPERTIES KRO_ABOVE "${ARGN}")
    set_property(GLOBAL APPEND PROPERTY KRO_LAYERS ${target})
endfunction()

# Some layers nest inside the folder of another, where include paths alone cannot keep them apart, so the build also
# reads every include and fails on one that points up.
function(kro_check_layers)
    set(table)
    get_property(layers GLOBAL PROPERTY KRO_LAYERS)
    foreach(layer IN LISTS layers)
        get_target_property(above ${layer} KRO_ABOVE)
        get_target_property(files ${layer} SOURCES)
        get_target_property(folder ${layer} SOURCE_DIR)
        list(TRANSFORM files PREPEND ${folder}/ REGEX "^[^/]")
        string(APPEND table "${layer}\t${above}\t${files}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.tsv CONTENT "${table}")
    add_custom_target(check-layers ALL
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/cmake/check_layers.py ${PROJECT_SOURCE_DIR} layers.tsv)
endfunction()
