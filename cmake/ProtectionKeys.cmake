# The keys of the two protection layers. A package and the program that plays it must be built with the same ones.
set(MARCHLAND_XOR_KEY "dev-xor-key-1" CACHE STRING "The key of the XOR layer: 13 ASCII characters")
set(MARCHLAND_CIPHER_KEY "development-cipher-key-00001" CACHE STRING "The key of the cipher layer: 28 ASCII characters")

# Sets <result> to the setting's value as the escapes of a string literal, so that any character may be in a key.
function(marchland_key_literal result setting length)
    string(LENGTH "${${setting}}" actual)
    if(NOT actual EQUAL length OR NOT "${${setting}}" MATCHES "^[ -~]*$")
        message(FATAL_ERROR "${setting} must be exactly ${length} printable ASCII characters")
    endif()
    string(HEX "${${setting}}" digits)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escapes ${digits})
    set(${result} ${escapes} PARENT_SCOPE)
endfunction()

# Lets one source include <protection_keys.h>. A header, unlike a definition, keeps the keys out of build logs.
function(marchland_give_keys source)
    marchland_key_literal(xor_key MARCHLAND_XOR_KEY 13)
    marchland_key_literal(cipher_key MARCHLAND_CIPHER_KEY 28)
    file(CONFIGURE OUTPUT keys/protection_keys.h CONTENT [[
#define MARCHLAND_XOR_KEY "${xor_key}"
#define MARCHLAND_CIPHER_KEY "${cipher_key}"
]])
    set_source_files_properties(${source} PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR}/keys)
endfunction()
