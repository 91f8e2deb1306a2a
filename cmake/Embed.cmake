# marchland_embed(<target> <function> <folder>)
#
# Compiles the files under <folder> into <target>, behind
#     std::optional<std::string_view> marchland::<function>(std::string_view relativePath);
# which the target declares in a header of its own.
function(marchland_embed target function folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/embed.py ${function} ${folder} ${source}
        DEPENDS ${files} ${PROJECT_SOURCE_DIR}/tools/embed.py
        COMMENT "Embedding ${function}")
    target_sources(${target} PRIVATE ${source})
endfunction()
