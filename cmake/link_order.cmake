# The link order, the one speed device that measurably pays (about 10% of a conversion,
# docs/performance.md): on x86-64 Linux, lld lays a static program out in the order a
# conversion first touches its code and data (an order file that `make startup-order` learns),
# so that a run maps a few pages of the image rather than pieces of all of it. An order only
# moves code and data: an order file that is stale, names what no longer exists, or is missing
# changes the speed and nothing else. Without lld the programs link as before.
set(QUILMAR_LAY_OUT OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld QUILMAR_HAVE_LLD)
  set(QUILMAR_LAY_OUT ${QUILMAR_HAVE_LLD})
endif()

# Lays `target` out in the order of `order_file`, where that can be done.
function(quilmar_lay_out target order_file)
  if(NOT QUILMAR_LAY_OUT OR NOT EXISTS ${order_file})
    return()
  endif()
  # lld keeps the read-only data out of the executable pages only when asked.
  target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,-z,separate-code
    -Wl,--symbol-ordering-file=${order_file} -Wl,--no-warn-symbol-ordering)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order_file})
endfunction()
