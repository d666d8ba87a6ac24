# End-to-end runs of the built game.
set(_run ${CMAKE_CURRENT_LIST_DIR}/run_and_expect.cmake)
set(_fixtures ${CMAKE_CURRENT_LIST_DIR}/../fixtures/check_content)

add_test(NAME app_check_bundled_content
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune> "-DARGS=--check-content|${CMAKE_SOURCE_DIR}/content"
          -DEXIT_CODE=0 "-DEXPECT_1=Content is sound" -P ${_run})

# One file with a syntax error, one with a reference to no asset: both named, with their places.
add_test(NAME app_check_broken_content
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune> "-DARGS=--check-content|${_fixtures}" -DEXIT_CODE=1
          "-DEXPECT_1=broken_syntax\\.json: /: syntax error at line 6, column 15"
          "-DEXPECT_2=dangling_reference\\.json: /_subLocations/0: no asset with GUID c0c000000000000000000000000dead0"
          -P ${_run})

# Conversations naming battle nodes load and check: the battle node types are registered.
add_test(NAME app_check_battle_node_content
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--check-content|${CMAKE_CURRENT_LIST_DIR}/../fixtures/check_battle_nodes"
          -DEXIT_CODE=0 "-DEXPECT_1=Content is sound" -P ${_run})

add_test(NAME app_headless_frames
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--headless|--frames|60|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_headless_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_headless_data -P ${_run})

set_tests_properties(app_check_bundled_content app_check_broken_content app_check_battle_node_content app_headless_frames
  PROPERTIES LABELS engine)

# The intro on the real conversation screen, through its quest popup, item and gold awards.
add_test(NAME app_script_intro_rewards
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--script|${CMAKE_CURRENT_LIST_DIR}/scripts/intro_rewards.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_intro_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_intro_data -P ${_run})
set_tests_properties(app_script_intro_rewards PROPERTIES LABELS engine)
