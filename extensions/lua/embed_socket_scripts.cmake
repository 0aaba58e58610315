# Writes OUTPUT, a C++ source holding the LuaSocket scripts SCRIPTS (paths
# relative to SCRIPT_DIR, separated by '|') as byte arrays for socket_scripts.h.
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(script ${scripts})
  file(READ "${SCRIPT_DIR}/${script}" bytes HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(REGEX REPLACE "\\.lua$" "" name "${script}")
  string(REPLACE "/" "." name "${name}")
  # The trailing zero keeps every array non-empty; it is not part of the script.
  string(APPEND arrays "const unsigned char kScript${index}[] = {${bytes}0x00};\n")
  string(APPEND entries "    {\"${name}\", \"@${script}\", reinterpret_cast<const char*>(kScript${index}), sizeof kScript${index} - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from the installed LuaSocket scripts.
#include \"extensions/lua/socket_scripts.h\"

namespace {
${arrays}}  // namespace

const SocketScript kSocketScripts[] = {
${entries}};
const std::size_t kSocketScriptCount = ${index};
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
