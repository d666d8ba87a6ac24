#!/usr/bin/env python3
"""Writes the demo episode's two end-to-end scripts, tests/app/scripts/episode_main_path.txt
(--seed 7) and episode_branches.txt (--seed 11), from named steps.

A battle's line says in how many turns the script's play wins or loses it under the run's seed;
a change to cards, opponents or anything random before a battle can change that count. After
such a change, run the script, adjust the count the failing battle needs, and write them again:
    tools/episode/write_runs.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "app", "scripts")

T = "tap Conversation/Canvas/Conversation\nframes %d\n"
def taps(n, f=120): return (T % f) * n
def resp(name, f=120): return "tap Conversation/Canvas/Conversation/ScrollArea/Column/Prompt/Responses/%s\nframes %d\n" % (name, f)
def turns(n):
    out = ""
    for k in range(n):
        out += ("drag Battle/Canvas/PlayerHand/CardButton#1 Battle/Canvas/PlayerHand/DropTarget\nframes 30\n"
                "drag Battle/Canvas/PlayerHand/CardButton#2 Battle/Canvas/PlayerHand/DropTarget\nframes 900\n")
        if k < n - 1: out += "tap Battle/Canvas/Taunt/Bubble\nframes 60\n"
    return out
def battle_start(): return "expect-scene Battle\nframes 120\ntap Battle/Canvas/Taunt/Bubble\nframes 60\n"
def won(): return "expect-text Battle/Canvas/Result/Window/Message VICTORY\ntap Battle/Canvas/Result\nframes 200\n"
MAP = "Overland/Canvas/MapArea/Viewport/Map/Places/"
# The first prompt with an attribute test opens the tutorial over it: both pages, then on.
TUTORIAL = ("expect-scene TutorialPlayer\ntap TutorialPlayer/Canvas/TutorialPanel/ForwardButton\nframes 120\n"
            "tap TutorialPlayer/Canvas/TutorialPanel/ForwardButton\nframes 200\n")

def new_game(name):
    return ("frames 5\ntap MainMenu/Canvas/Title/Buttons/NewGame\nframes 30\ntap MainMenu/Canvas/NewGame/Name\n"
            "type %s\ntap MainMenu/Canvas/NewGame/ReadyRow/Ready\nframes 60\nexpect-scene Conversation\n" % name)


INTRO = new_game("Ada") + """# The intro: Maren on the harbour steps; "I should be going." starts the lost nets.
""" + taps(3) + resp("Response2") + taps(5) + "expect-scene Overland\n"

main = "# The episode's main path, from a new game to its completion screen and back to the menu.\n" \
"# Run with --seed 7: the card deals and spins repeat, so each battle is won in the turns written here.\n" + INTRO
main += "# The dunes: the bandit's ambush, fought and won.\ntap " + MAP + "Node\nframes 120\ntap Overland/Canvas/ExploreSlot/Explore\nframes 120\n"
main += "expect-scene Conversation\n" + taps(2) + resp("Response", 200) + battle_start() + turns(4) + won()
main += "# He yields: gold and might.\n" + taps(4, 120) + "frames 80\nexpect-scene Exploration\ntap Exploration/Canvas/Back\nframes 200\nexpect-scene Overland\n"
main += "# The old ford: the gate to the cliffs is locked; the eel has Wren and the nets.\ntap " + MAP + "Node#2\nframes 200\nexpect-scene Conversation\n" + taps(1, 200)
main += "expect-scene Overland\ntap Overland/Canvas/ExploreSlot/Explore\nframes 200\nexpect-scene Conversation\n" + taps(2) + TUTORIAL + resp("Response", 200)
main += battle_start() + turns(4) + won()
main += "# The nets, and Wren joins as an ally.\n" + taps(7) + "frames 80\nexpect-scene Exploration\ntap Exploration/Canvas/Back\nframes 200\nexpect-scene Overland\n"
main += "# Back to the harbour by the dunes; the nets go back to Maren, who sends you to the dark lighthouse.\ntap " + MAP + "Node\nframes 200\ntap " + MAP + "Place\nframes 200\nexpect-scene Location\n"
main += "tap Location/Canvas/Characters/Character\nframes 200\n" + taps(1) + resp("Response") + taps(8)
main += "# The skill point goes to arcane.\n" + resp("Response1") + taps(7) + "# Farewell.\n" + resp("Response2") + taps(1, 200)
main += "# Oswin the harbourmaster gives up the gate key to a ruse, and rows you to the ford.\nexpect-scene Location\ntap Location/Canvas/Characters/Character#2\nframes 200\nexpect-scene Conversation\n" + taps(1)
main += resp("Response1", 200) + taps(6) + resp("Response", 200) + taps(1, 200)
main += "# The key opens the gate, and the cliffs with it.\nexpect-scene Overland\ntap " + MAP + "Node\nframes 200\ntap " + MAP + "Node#2\nframes 200\nexpect-scene Conversation\n" + taps(2, 200)
main += "expect-scene Overland\ntap " + MAP + "Place#2\nframes 200\nexpect-scene Location\nexpect-text Location/Canvas/Name/LocationTitle Gull Cliffs\n"
main += "# Brann the wrecker and his hound: a defeat here would reload the last save.\ntap Location/Canvas/Characters/Character\nframes 200\n" + taps(3) + resp("Response", 200) + battle_start() + turns(4) + won()
main += taps(9) + "frames 100\nexpect-scene Location\n"
main += "# Up the lighthouse stair to the drowned keeper.\ntap Location/Canvas/SubLocations/SubLocation\nframes 200\nexpect-text Location/Canvas/Name/SublocationTitle The Dark Lighthouse\ntap Location/Canvas/Characters/Character\nframes 200\n"
main += "# Hurt from the cliffs, you are warned before the keeper.\n" + taps(3) + resp("Response", 200) + taps(1, 200) + battle_start() + turns(5) + won()
main += "# The lamp is lit; home by dawn, and the episode ends.\n" + "frames 100\n" + taps(8, 150) + "frames 200\nexpect-scene EpisodeOneComplete\n"
main += "tap EpisodeOneComplete/Canvas/Panel/MainMenu\nframes 120\nexpect-scene MainMenu\n"

b = """# The episode's other branches, from a new game: the intro's other questions, the trader's stall
# bought from and sold to, an escape from the bandit, the calming words botched and the enraged eel
# that drowns you (the game reloads its last save), the exploration cooldown sat out, the nets won
# after all, the tutorial, the rebalance, the key bought with gold, the cliffs searched, Brann
# asked and left for later, and home through the standing stone. Run with --seed 11.
""" + new_game("Bo") + taps(3) + "# \"Where am I?\", then \"Who are you?\", then on.\n" + resp("Response", 200) + taps(1, 200) + resp("Response", 200) + taps(1, 200) + resp("Response1", 200)
b += taps(5) + "expect-scene Overland\n"
b += "# The trader in the market: a tonic bought, something sold.\ntap " + MAP + "Place\nframes 200\nexpect-scene Location\ntap Location/Canvas/SubLocations/SubLocation\nframes 200\n"
b += "tap Location/Canvas/Characters/Character\nframes 300\nexpect-scene Conversation\n" + taps(1, 300) + resp("Response", 60)
b += "tap Conversation/Canvas/Shop/SafeArea/Pages/ShopPage/ScrollArea/Viewport/Rows/ShopConsumable\nframes 30\ntap Conversation/Canvas/Shop/Detail/Box/Transaction\nframes 60\n"
b += "tap Conversation/Canvas/Shop/SafeArea/Back\nframes 120\n" + resp("Response1", 120)
b += "tap Conversation/Canvas/Shop/SafeArea/Pages/ShopPage/ScrollArea/Viewport/Rows/ShopConsumable\nframes 30\n" + "tap Conversation/Canvas/Shop/Detail/Box/Transaction\nframes 60\n"
b += "expect-text Conversation/Canvas/Shop/SafeArea/Funds 32<sprite name=\"Icon_Gold_Currency\" tint>\n"
b += "tap Conversation/Canvas/Shop/SafeArea/Back\nframes 120\n" + resp("Response2", 200) + taps(1, 200) + "expect-scene Location\n"
b += "tap Location/Canvas/Back\nframes 200\n"
b += "tap Location/Canvas/Back\nframes 200\nexpect-scene Overland\n"
b += "# The bandit again, and this time you run for it.\ntap " + MAP + "Node\nframes 120\ntap Overland/Canvas/ExploreSlot/Explore\nframes 120\nexpect-scene Conversation\n" + taps(2) + resp("Response", 200) + battle_start()
b += "# Run for It: the escape card is the hand's fourth.\ndrag Battle/Canvas/PlayerHand/CardButton#4 Battle/Canvas/PlayerHand/DropTarget\nframes 900\n"
b += "expect-text Battle/Canvas/Result/Window/Message ESCAPED\ntap Battle/Canvas/Result\nframes 200\n" + taps(1, 200) + "expect-scene Exploration\ntap Exploration/Canvas/Back\nframes 200\nexpect-scene Overland\n"
b += "# At the ford the calming words come out wrong; the enraged eel wins, and the game goes back to its last save.\n"
b += "tap " + MAP + "Node#2\nframes 200\nexpect-scene Conversation\n" + taps(1, 200) + "expect-scene Overland\ntap Overland/Canvas/ExploreSlot/Explore\nframes 200\nexpect-scene Conversation\n" + taps(2, 200) + TUTORIAL
b += resp("Response1", 200) + taps(2, 200) + battle_start()
b += turns(2) + "expect-text Battle/Canvas/Result/Window/Message DEFEAT\ntap Battle/Canvas/Result\nframes 400\n"
b += "# Back at the last save, on the map by the ford, before the exploration began: this time wade in.\nexpect-scene Overland\n"
b += "# The save was made before the tutorial was seen, so it opens again.\ntap Overland/Canvas/ExploreSlot/Explore\nframes 200\nexpect-scene Conversation\n" + taps(2, 200) + TUTORIAL + resp("Response", 200) + battle_start()
b += turns(2) + won() + taps(7) + "frames 80\nexpect-scene Exploration\ntap Exploration/Canvas/Back\nframes 200\nexpect-scene Overland\n"
b += "# Exploring the ford again at once is refused until its cooldown has run out.\ntap Overland/Canvas/ExploreSlot/Explore\nframes 200\n" + "expect-scene Overland\nframes 7300\n"
b += "# Two minutes on, by way of the dunes and the locked gate, the ford can be searched again.\ntap " + MAP + "Node\nframes 200\ntap " + MAP + "Node#2\nframes 200\nexpect-scene Conversation\n" + taps(1, 200) + "expect-scene Overland\n"
b += "tap Overland/Canvas/ExploreSlot/Explore\nframes 200\nexpect-scene Conversation\n" + taps(2, 200) + "expect-scene Exploration\ntap Exploration/Canvas/Back\nframes 200\nexpect-scene Overland\n"
b += "# Maren: first how the stones test a person (the tutorial's two pages), then the nets.\ntap " + MAP + "Node\nframes 200\ntap " + MAP + "Place\nframes 200\nexpect-scene Location\ntap Location/Canvas/Characters/Character\nframes 200\n" + taps(1, 200)
b += resp("Response3", 200) + taps(1, 200) + "expect-scene TutorialPlayer\nexpect-text TutorialPlayer/Canvas/TutorialPanel/PageText 1/2\n"
b += "tap TutorialPlayer/Canvas/TutorialPanel/ForwardButton\nframes 120\nexpect-text TutorialPlayer/Canvas/TutorialPanel/PageText 2/2\n" + "tap TutorialPlayer/Canvas/TutorialPanel/ForwardButton\nframes 200\n"
b += taps(1, 200) + "# The nets; the skill point goes to might this time.\n" + resp("Response", 200) + taps(8, 200) + resp("Response", 200) + taps(7, 200)
b += "# Shape me anew: arcane grows, might gives way, for five gold.\n" + resp("Response", 200) + resp("Response1", 200) + resp("Response", 200) + resp("Response", 200) + taps(2, 200)
b += "# What Maren knows of the lighthouse; then farewell.\n" + resp("Response1", 200) + taps(1, 200) + resp("Response2", 200) + taps(1, 200) + "expect-scene Location\n"
b += "# Oswin is paid his fifteen gold for the key, and you walk.\ntap Location/Canvas/Characters/Character#2\nframes 200\nexpect-scene Conversation\n" + taps(1, 200) + resp("Response2", 200)
b += taps(4, 200) + resp("Response1", 200) + taps(1, 200) + "expect-scene Location\n"
b += "# Walk to the ford; the key opens the gate. On the cliffs, search among the gull nests.\ntap Location/Canvas/Back\nframes 200\nexpect-scene Overland\ntap " + MAP + "Node\nframes 200\ntap " + MAP + "Node#2\nframes 200\nexpect-scene Conversation\n" + taps(2, 200)
b += "expect-scene Overland\ntap " + MAP + "Place#2\nframes 200\nexpect-scene Location\ntap Location/Canvas/Explore\nframes 200\nexpect-scene Conversation\n" + taps(2, 200) + "expect-scene Location\n"
b += "# Brann: asked who wanted the light doused, then left for another day.\ntap Location/Canvas/Characters/Character\nframes 200\n" + taps(3, 200) + resp("Response1", 200) + taps(1, 200) + resp("Response2", 200) + taps(1, 200) + "expect-scene Location\n"
b += "# Home by the standing stone on the cliff top.\ntap Location/Canvas/Back\nframes 200\nexpect-scene Overland\n" + "tap " + MAP + "Node#3\nframes 200\ntap " + MAP + "Place#3\nframes 300\nexpect-scene Overland\n"
b += "# Leave for the main menu.\ntap Overland/Canvas/MenuBar/Home\nframes 60\ntap Overland/Canvas/QuitDialog/Window/Yes\nframes 120\nexpect-scene MainMenu\n"


if __name__ == "__main__":
    with open(os.path.join(OUT, "episode_main_path.txt"), "w") as f:
        f.write(main)
    with open(os.path.join(OUT, "episode_branches.txt"), "w") as f:
        f.write(b)
