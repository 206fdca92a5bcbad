# Refuses an include of an impl/ header that reaches into another module, and a public header that
# includes an impl/ header (which would hand it to every includer).
#   cmake -DROOT=<source root> -P cmake/CheckImplIncludes.cmake
# A module is a directory with a CMakeLists.txt and a src/ directory.

# Benchmarks measure, and fuzz targets feed, private classes of the hot paths and parsers
# directly: "<file>=<module>" pairs.
set(allowed
  "bench/http_request_processor/json_forms_bench.cpp=morvek_server/http_request_processor"
  "bench/http_request_processor/rooms_route_bench.cpp=morvek_server/http_request_processor"
  "bench/http_server_core/request_reader_bench.cpp=web_server_kit/http_server_core"
  "bench/ldap/ldap_bench.cpp=x500_kit/ldap"
  "bench/ldap/ldap_socket_bench.cpp=x500_kit/ldap"
  "bench/ldap/LargeEntries.h=x500_kit/ldap"
  "bench/message_handlers/window_cut_bench.cpp=morvek_server/network_message_processor"
  "bench/protocol/protocol_bench.cpp=morvek_core/client_server_protocol"
  "bench/push_queue/push_queue_bench.cpp=morvek_server/push_notification_sender"
  "bench/storage_cache/membership_cache_bench.cpp=morvek_core/storage/storage_cache"
  "bench/storage_cache/unread_summary_bench.cpp=morvek_core/storage/storage_cache"
  "bench/tls_listener/tls_listener_bench.cpp=system_info_kit"
  "bench/timers/timers_bench.cpp=qtaux/qtaux_core/qtaux_core_middle"
  "bench/udp_relay/udp_relay_bench.cpp=morvek_server/udp_datagram_processor"
  "bench/web_socket_channel/web_socket_fan_out_bench.cpp=morvek_server/http_request_processor"
  "fuzz/email/smtp_line_reader_fuzz.cpp=email_kit"
  "fuzz/http/http_request_reader_fuzz.cpp=web_server_kit/http_server_core"
  "fuzz/http/multipart_reader_fuzz.cpp=web_server_kit/http_server_core"
  "fuzz/ldap/ldap_message_fuzz.cpp=x500_kit/ldap"
  "fuzz/ldap/ldap_receive_buffer_fuzz.cpp=x500_kit/ldap"
  "fuzz/protocol/comment_count_form_fuzz.cpp=morvek_core/client_server_protocol"
  "fuzz/protocol/protocol_forms_fuzz.cpp=morvek_core/client_server_protocol"
  "fuzz/storage/storage_cache_snapshot_fuzz.cpp=morvek_core/storage/storage_cache"
  "fuzz/udp/udp_datagram_fuzz.cpp=morvek_server/udp_datagram_processor"
  "fuzz/web/attachment_headers_fuzz.cpp=morvek_server/http_request_processor"
  "fuzz/web/request_origin_fuzz.cpp=morvek_server/http_request_processor"
  "fuzz/web/web_credentials_fuzz.cpp=morvek_server/http_request_processor"
  "fuzz/web/websocket_handshake_fuzz.cpp=morvek_server/http_request_processor"
)

if(NOT ROOT)
  message(FATAL_ERROR "Usage: cmake -DROOT=<source root> -P CheckImplIncludes.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.cpp" "${ROOT}/*.h")
list(FILTER files EXCLUDE REGEX "(^|/)(\\.[^/]*|build[^/]*)/")

# "<key>=<value>" into its two halves.
function(split_pair entry key value)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} first)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${entry}" ${at} -1 second)
  set(${key} "${first}" PARENT_SCOPE)
  set(${value} "${second}" PARENT_SCOPE)
endfunction()

# The module a path (relative to ROOT) belongs to, or "" outside every module.
function(module_of out path)
  set(module "")
  get_filename_component(dir "${path}" DIRECTORY)
  while(dir)
    if(EXISTS "${ROOT}/${dir}/CMakeLists.txt" AND IS_DIRECTORY "${ROOT}/${dir}/src")
      set(module "${dir}")
      break()
    endif()
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
  set(${out} "${module}" PARENT_SCOPE)
endfunction()

set(violations)
foreach(file IN LISTS files)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*/)?impl/")
  if(NOT lines)
    continue()
  endif()
  module_of(module "${file}")
  get_filename_component(file_dir "${file}" DIRECTORY)
  set(public_header OFF)
  if(module AND file MATCHES "^${module}/src/.*\\.h$" AND NOT file MATCHES "^${module}/src/impl/")
    set(public_header ON)
  endif()
  # Modules whose src/ this file may reach into besides its own.
  set(others)
  foreach(entry IN LISTS allowed)
    split_pair("${entry}" allowed_file other)
    if(allowed_file STREQUAL file)
      list(APPEND others "${other}")
    endif()
  endforeach()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    if(public_header)
      list(APPEND violations "  ${file}: public header includes \"${included}\"")
      continue()
    endif()
    # Where the compiler may find it: beside the file, then the include roots of its module and of
    # the modules it may reach into. The header found must belong to that same module.
    set(candidates "${file_dir}=${module}")
    if(module)
      list(APPEND candidates "${module}/src=${module}" "${module}/tests=${module}")
    endif()
    foreach(other IN LISTS others)
      list(APPEND candidates "${other}/src=${other}")
    endforeach()
    set(found OFF)
    foreach(candidate IN LISTS candidates)
      split_pair("${candidate}" base expected)
      get_filename_component(path "${ROOT}/${base}/${included}" ABSOLUTE)
      if(EXISTS "${path}")
        file(RELATIVE_PATH path "${ROOT}" "${path}")
        module_of(owner "${path}")
        if(owner STREQUAL expected)
          set(found ON)
          break()
        endif()
      endif()
    endforeach()
    if(NOT found)
      list(APPEND violations "  ${file}: \"${included}\" reaches into another module's impl/")
    endif()
  endforeach()
endforeach()

if(violations)
  list(REMOVE_DUPLICATES violations)
  list(JOIN violations "\n" text)
  message(FATAL_ERROR "impl/ headers stay inside their module:\n${text}")
endif()
