# Corpus replays of the fuzz entries, built with the normal toolchain; the real fuzzers are
# built with clang by `make fuzz`.
add_executable(config_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/config_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/config_fuzz_replay.cpp)
target_link_libraries(config_fuzz_replay PRIVATE vardune_engine)
add_test(NAME config_fuzz_replay COMMAND config_fuzz_replay ${CMAKE_CURRENT_LIST_DIR}/corpus/config)
set_tests_properties(config_fuzz_replay PROPERTIES LABELS engine)
