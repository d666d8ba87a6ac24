# End-to-end runs of the built game.
set(_run ${CMAKE_CURRENT_LIST_DIR}/run_and_expect.cmake)
set(_fixtures ${CMAKE_CURRENT_LIST_DIR}/../fixtures/check_content)

add_test(NAME app_check_bundled_content
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune> "-DARGS=--check-content|${CMAKE_SOURCE_DIR}/content"
          -DEXIT_CODE=0 "-DEXPECT_1=Content is sound" -P ${_run})

# One file with a syntax error, one with a reference to no asset, a picture field naming no
# picture, a picture the game cannot draw and a text's icon that is nowhere: all named, with their places.
add_test(NAME app_check_broken_content
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune> "-DARGS=--check-content|${_fixtures}" -DEXIT_CODE=1
          "-DEXPECT_1=broken_syntax\\.json: /: syntax error at line 6, column 15"
          "-DEXPECT_2=dangling_reference\\.json: /_subLocations/0: no asset with GUID c0c000000000000000000000000dead0"
          "-DEXPECT_3=pictured_place\\.json: /_iconSprite: wrong kind: expected SpriteSheet, found Location"
          "-DEXPECT_4=art/sign\\.svg: /: <text> is not drawn by the game's rasteriser"
          "-DEXPECT_5=pictured_place\\.json: /_displayName: no sprite named \"Icon_Nowhere\" for the text's <sprite> tag"
          -P ${_run})

# Sound references in assets and in game.json that name nothing or no sound, a sound without its
# file and a file that is no sound: each named with its file and place; the sound ones pass.
add_test(NAME app_check_sound_references
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--check-content|${CMAKE_CURRENT_LIST_DIR}/../fixtures/check_sounds" -DEXIT_CODE=1
          "-DEXPECT_1=game\\.json: /audioInstaller/_manifest/tap: no asset with GUID 5011d0000000000000000000000001ff"
          "-DEXPECT_2=game\\.json: /audioInstaller/_manifest/cancel: wrong kind: expected AudioClip, found Location"
          "-DEXPECT_3=place\\.json: /bgMusic: wrong kind: expected AudioClip, found Location"
          "-DEXPECT_4=song\\.json: /path: no file \"song\\.ogg\" in the content folder"
          "-DEXPECT_5=noise\\.json: /path: \"noise\\.ogg\" is not a sound the game can play"
          -P ${_run})

# Conversations naming battle nodes load and check: the battle node types are registered. So do
# the fields whose design name is "type", under their own keys, and a sequence's numbered outputs.
add_test(NAME app_check_battle_node_content
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--check-content|${CMAKE_CURRENT_LIST_DIR}/../fixtures/check_battle_nodes"
          -DEXIT_CODE=0 "-DEXPECT_1=Content is sound" -P ${_run})

add_test(NAME app_headless_frames
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--headless|--frames|60|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_headless_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_headless_data -P ${_run})

# The same script commands in a real window (SDL's window-less video driver stands in for a
# display): frame figures, the first picture's time, and a still screen that draws nothing.
add_test(NAME app_window_script_stats
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--window|--script|${CMAKE_CURRENT_LIST_DIR}/scripts/window_stats.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_window_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_window_data
          "-DEXPECT_1=stats title frames=30 drawn=[1-9][0-9]* median_ms=[0-9.]+ p95_ms=[0-9.]+ p99_ms=[0-9.]+ longest_ms=[0-9.]+ first_frame_s=[0-9]+\\.[0-9]*[1-9]"
          "-DEXPECT_2=stats still frames=[0-9]+ drawn=0 "
          -P ${_run})
set_tests_properties(app_window_script_stats PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS engine)

set_tests_properties(app_check_bundled_content app_check_broken_content app_check_sound_references
  app_check_battle_node_content app_headless_frames
  PROPERTIES LABELS engine)

# A new game reaches the overland map, travels one step, quits to the menu, loads and travels on.
# The developers' test scenes open their screens without playing up to them.
set(_scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
add_test(NAME app_debug_overland_grid
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugOverlandGrid|--script|${_scripts}/debug_overland_grid.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_grid"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_grid -P ${_run})
add_test(NAME app_debug_location_starter
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugLocation|--script|${_scripts}/debug_location.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_location"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_location -P ${_run})
add_test(NAME app_debug_conversation_starter
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugConversation|--script|${_scripts}/debug_conversation.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_conversation"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_conversation -P ${_run})
add_test(NAME app_debug_tutorial_starter
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugTutorial|--frames|30|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_tutorial"
          -DEXIT_CODE=0 "-DEXPECT_1=Tutorial complete callback invoked\\." -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_tutorial -P ${_run})
add_test(NAME app_debug_card_viewer
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugCards|--script|${_scripts}/debug_cards.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_cards"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_cards -P ${_run})
add_test(NAME app_debug_battle_starter
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugBattle|--script|${_scripts}/debug_battle.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_battle"
          -DEXIT_CODE=0 "-DEXPECT_1=Finished Loading after [0-9]+ frames" -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_battle -P ${_run})
add_test(NAME app_debug_battle_button
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugBattleButton|--seed|7|--script|${_scripts}/debug_battle_button.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_debug_battle_button"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_debug_battle_button -P ${_run})
add_test(NAME app_unknown_scene_starts_the_menu
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|NoSuchScene|--frames|5|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_unknown_scene"
          -DEXIT_CODE=0 "-DEXPECT_1=There is no scene named \"NoSuchScene\"; starting the main menu\\." -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_unknown_scene -P ${_run})
set_tests_properties(app_debug_overland_grid app_debug_location_starter app_debug_conversation_starter
  app_debug_tutorial_starter app_debug_card_viewer app_debug_battle_starter app_debug_battle_button
  app_unknown_scene_starts_the_menu
  PROPERTIES LABELS devtools)
# The intro on the real conversation screen, through its quest popup, item and gold awards.
add_test(NAME app_script_intro_rewards
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--script|${CMAKE_CURRENT_LIST_DIR}/scripts/intro_rewards.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_intro_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_intro_data -P ${_run})
set_tests_properties(app_script_intro_rewards PROPERTIES LABELS engine)
# A new game reaches the overland map, travels one step and quits to the menu.
add_test(NAME app_overland_travel
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--script|${CMAKE_CURRENT_LIST_DIR}/scripts/overland_travel.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_overland_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_overland_data -P ${_run})
set_tests_properties(app_overland_travel PROPERTIES LABELS screens)
# Continue a game saved in the harbour: the location screen shows it, its sub-location opens
# beneath it and the trader there starts a conversation. The seed is copied over the data folder each run, since the
# location screen saves the game as it opens.
set(_location_data ${CMAKE_CURRENT_BINARY_DIR}/app_location_data)
add_test(NAME app_location_seed
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/../fixtures/app_location_data ${_location_data})
add_test(NAME app_location_visit
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--headless|--data-dir|${_location_data}|--script|${CMAKE_CURRENT_LIST_DIR}/location_visit.script"
          -DEXIT_CODE=0 -P ${_run})
set_tests_properties(app_location_seed PROPERTIES FIXTURES_SETUP app_location_data LABELS screens)
set_tests_properties(app_location_visit PROPERTIES FIXTURES_REQUIRED app_location_data LABELS screens)
# From the same harbour game: buy a tonic from the trader's stall and leave it for his prompt;
# open the journal from the menu bar and close it. Each run seeds its own data folder.
foreach(_visit shop journal)
  set(_visit_data ${CMAKE_CURRENT_BINARY_DIR}/app_${_visit}_data)
  add_test(NAME app_${_visit}_seed
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/../fixtures/app_location_data ${_visit_data})
  add_test(NAME app_${_visit}_visit
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
            "-DARGS=--headless|--data-dir|${_visit_data}|--script|${CMAKE_CURRENT_LIST_DIR}/${_visit}_visit.script"
            -DEXIT_CODE=0 -P ${_run})
  set_tests_properties(app_${_visit}_seed PROPERTIES FIXTURES_SETUP app_${_visit}_data LABELS screens)
  set_tests_properties(app_${_visit}_visit PROPERTIES FIXTURES_REQUIRED app_${_visit}_data LABELS screens)
endforeach()
# A new game reaches the party screen from the map's menu bar, opens a party and its weapon
# picker, comes back to the same party and closes the overlay.
add_test(NAME app_party_pickers
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--script|${CMAKE_CURRENT_LIST_DIR}/scripts/party_pickers.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_party_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_party_data -P ${_run})
set_tests_properties(app_party_pickers PROPERTIES LABELS screens)
# The party overlay closed during its rise leaves no second harbour behind.
add_test(NAME app_overlay_closed_while_rising
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugLocation|--script|${CMAKE_CURRENT_LIST_DIR}/scripts/overlay_closed_while_rising.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_overlay_rising_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_overlay_rising_data -P ${_run})
set_tests_properties(app_overlay_closed_while_rising PROPERTIES LABELS screens)
# A new game walks from the intro to the bandit on the coast road, plays a card in the battle
# and sees the next turn begin. Seeded: an unlucky draw could end the battle in one turn.
add_test(NAME app_bandit_battle
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--seed|3|--script|${CMAKE_CURRENT_LIST_DIR}/scripts/bandit_battle.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_bandit_battle_data"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_bandit_battle_data -P ${_run})
set_tests_properties(app_bandit_battle PROPERTIES LABELS screens)
# A new game toured screen by screen with a screenshot of each; a picture that does not load is
# an error line in the log, which fails the tour.
# The same tour in a small and in an upright window: every tap lands on what it names. Seeded,
# so the battle's spins (and the README's screenshots) are the same every run.
foreach(_size 1280x720 800x600 720x1280)
  if(_size STREQUAL "1280x720")
    set(_tour app_art_tour)
  else()
    set(_tour app_art_tour_${_size})
  endif()
  set(_tour_dir ${CMAKE_CURRENT_BINARY_DIR}/${_tour})
  add_test(NAME ${_tour}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
            "-DARGS=--seed|1|--size|${_size}|--script|${_scripts}/art_tour.txt|--data-dir|${_tour_dir}/data"
            -DEXIT_CODE=0 -DFRESH_DIR=${_tour_dir} -DWORKING_DIR=${_tour_dir}
            "-DREJECT=No sprite \"[^\"]*\" in the content|Cannot (open|draw|read) the picture|Cannot load the image"
            -P ${_run})
  set_tests_properties(${_tour} PROPERTIES LABELS screens)
endforeach()
# Continue a damaged save: the game lands on a map it can show, tells the player once that the
# save was repaired and keeps the original beside it. Seeded afresh each run.
set(_damaged_dir ${CMAKE_CURRENT_BINARY_DIR}/app_damaged_save)
add_test(NAME app_damaged_save_seed
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_LIST_DIR}/../fixtures/app_damaged_save_data ${_damaged_dir}/data)
add_test(NAME app_damaged_save_continue
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--size|1280x720|--data-dir|${_damaged_dir}/data|--script|${_scripts}/damaged_save_continue.txt"
          -DEXIT_CODE=0 -DWORKING_DIR=${_damaged_dir}
          "-DEXPECT_1=Wanderer\\.vdn' was damaged; the original is kept as '[^']*Wanderer\\.vdn\\.damaged-[0-9]+-[0-9]+'"
          -P ${_run})
set_tests_properties(app_damaged_save_seed PROPERTIES FIXTURES_SETUP app_damaged_save_data LABELS screens)
set_tests_properties(app_damaged_save_continue PROPERTIES FIXTURES_REQUIRED app_damaged_save_data LABELS screens)
# The demo episode played through on its main path, from a new game to the completion screen and
# back to the menu: every battle won by the script's own cards, the seed fixing deals and spins.
# No error or warning may be logged on the way.
set(_episode_reject "\\[(error|warning)\\]")
add_test(NAME app_episode_main_path
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--seed|7|--script|${_scripts}/episode_main_path.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_episode_main"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_episode_main
          "-DREJECT=${_episode_reject}" -P ${_run})
set_tests_properties(app_episode_main_path PROPERTIES LABELS screens)
# The developer console in a debug build: a line typed in the game window's console and a line
# read from standard input both run their commands (the terminal prints what the window shows).
add_test(NAME app_console_in_window
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugLocation|--console-stdin|--script|${_scripts}/console_in_window.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_console_window"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_console_window
          "-DEXPECT_1=== InventoryBuffer ==\nWeapons\n\\*\\*\\*\\*\\*\\*\\*\n" -P ${_run})
add_test(NAME app_console_from_stdin
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--scene|DebugLocation|--console-stdin|--frames|60|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_console_stdin"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_console_stdin
          -DINPUT_FILE=${CMAKE_CURRENT_LIST_DIR}/console_commands.txt
          "-DEXPECT_1=== InventoryBuffer ==\nEquipment\n" "-DEXPECT_2=Unknown command: no-such-command" -P ${_run})
set_tests_properties(app_console_in_window app_console_from_stdin PROPERTIES LABELS devtools)
# The episode's other branches from a new game: the intro's other questions, buying and selling at
# the trader's stall, an escape from the bandit, a botched attribute test that brings on a battle
# lost and reloaded from the last save, the exploration cooldown, the tutorial opened from a
# conversation, the rebalance, the key bought for gold, the cliffs searched, Brann put off and the
# portal home; then back to the menu.
add_test(NAME app_episode_branches
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:vardune>
          "-DARGS=--seed|11|--script|${_scripts}/episode_branches.txt|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/app_episode_branches"
          -DEXIT_CODE=0 -DFRESH_DIR=${CMAKE_CURRENT_BINARY_DIR}/app_episode_branches
          "-DREJECT=${_episode_reject}" -P ${_run})
set_tests_properties(app_episode_branches PROPERTIES LABELS screens)
