# Brings the generated assets of a game directory up to date. The generator
# runs again when it has changed since its last run, or when a file it wrote
# is missing or no longer holds what it wrote; otherwise nothing is written.
# The manifest records the generator's hash and the hash of every file in the
# game directory's subdirectories, where the generator writes (the executables
# beside them are not its business).
#
#   cmake -DGENERATOR=<vexmoor-assets> -DGAME_DIR=<dir> -DMANIFEST=<file> -P RefreshAssets.cmake

foreach(name GENERATOR GAME_DIR MANIFEST)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "RefreshAssets.cmake needs -D${name}=...")
  endif()
endforeach()

file(SHA256 "${GENERATOR}" generator_hash)

set(reason "")
if(NOT EXISTS "${MANIFEST}")
  set(reason "no record of an earlier run")
else()
  file(STRINGS "${MANIFEST}" records)
  list(POP_FRONT records generator_record)
  if(NOT generator_record STREQUAL "generator ${generator_hash}")
    set(reason "the generator has changed")
  else()
    foreach(record IN LISTS records)
      string(SUBSTRING "${record}" 0 64 recorded_hash)
      string(SUBSTRING "${record}" 65 -1 path)
      if(NOT EXISTS "${GAME_DIR}/${path}")
        set(reason "${path} is missing")
        break()
      endif()
      file(SHA256 "${GAME_DIR}/${path}" hash)
      if(NOT hash STREQUAL recorded_hash)
        set(reason "${path} has changed")
        break()
      endif()
    endforeach()
  endif()
endif()

if(reason STREQUAL "")
  return()
endif()

message(STATUS "Generating the game's assets in ${GAME_DIR} (${reason})")
# Without a record, a run that fails part-way is tried again by the next build.
file(REMOVE "${MANIFEST}")
execute_process(COMMAND "${GENERATOR}" "${GAME_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The asset generator failed (${result}).")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${GAME_DIR}" "${GAME_DIR}/*")
list(FILTER files INCLUDE REGEX "/")
list(SORT files)
set(text "generator ${generator_hash}\n")
foreach(path IN LISTS files)
  file(SHA256 "${GAME_DIR}/${path}" hash)
  string(APPEND text "${hash} ${path}\n")
endforeach()
file(WRITE "${MANIFEST}.part" "${text}")
file(RENAME "${MANIFEST}.part" "${MANIFEST}")
