# Writes a C++ source that holds the site's static files as string literals,
# so that the installed program needs no data directory.
# Usage: cmake -DOUTPUT=file.cpp -DASSETS="name=path;name=path" -P embed_assets.cmake
set(text "// Generated from site/assets at build time; edit those files instead.\n")
string(APPEND text "#include \"site/site_assets.h\"\n\n")
foreach(pair ${ASSETS})
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  file(READ "${path}" content)
  string(FIND "${content}" ")tw_asset\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the literal's closing delimiter")
  endif()
  string(APPEND text "extern const std::string_view ${name} = R\"tw_asset(${content})tw_asset\";\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
