# Corpus replays of the fuzz entries, built with the normal toolchain; the real fuzzers are
# built with clang by `make fuzz`.
add_executable(config_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/config_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/config_fuzz_replay.cpp)
target_link_libraries(config_fuzz_replay PRIVATE vardune_engine)
add_test(NAME config_fuzz_replay COMMAND config_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/config)
set_tests_properties(config_fuzz_replay PROPERTIES LABELS engine)

add_executable(save_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/save_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/config_fuzz_replay.cpp)
target_link_libraries(save_fuzz_replay PRIVATE vardune_game)
target_include_directories(save_fuzz_replay PRIVATE ${CMAKE_SOURCE_DIR})
add_test(NAME save_fuzz_replay COMMAND save_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/save)
set_tests_properties(save_fuzz_replay PROPERTIES LABELS world)
