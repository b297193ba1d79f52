# Makes a C++ source that holds the server's assets (the files of web/) as strings, so that the
# server reads no file to answer a request for them. Called with OUT (the source to write) and
# ASSETS (the files, separated by "|"); a file's name is its name below /static/, its extension
# gives its media type.
string(REPLACE "|" ";" files "${ASSETS}")
set(body "")
foreach(file IN LISTS files)
  get_filename_component(name "${file}" NAME)
  if(name MATCHES "\\.css$")
    set(type "text/css; charset=utf-8")
  elseif(name MATCHES "\\.js$")
    set(type "text/javascript; charset=utf-8")
  elseif(name MATCHES "\\.yaml$")
    set(type "application/yaml; charset=utf-8")
  else()
    message(FATAL_ERROR "${file}: no media type for this kind of file")
  endif()
  file(READ "${file}" text)
  string(FIND "${text}" ")zep_asset\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the end marker of the raw string")
  endif()
  string(APPEND body "      {\"${name}\", \"${type}\", R\"zep_asset(${text})zep_asset\"},\n")
endforeach()
file(WRITE "${OUT}.new"
"// Made by embed_assets.cmake from the files of web/; not to be edited.\n"
"#include \"server/web_assets.h\"\n\n"
"namespace server {\n\n"
"const std::vector<TWebAsset>& WebAssets() {\n"
"  static const std::vector<TWebAsset> assets = {\n${body}  };\n"
"  return assets;\n"
"}\n\n"
"}  // namespace server\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
