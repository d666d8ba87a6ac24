/*
 * Plays a text script against the running game, one command per line, and stops at the first that
 * fails. RunFile loads the text, Run cuts it into numbered lines, and RunLine acts on the first
 * word of each. Object paths are looked up afresh for each command, so no object pointer is kept
 * from line to line. Simulated input is followed by a frame, which lets the game react before the
 * next line runs. A failure's reason travels up in the why string, and Run adds the script name
 * and line number to it.
 */
#include "engine/platform/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Engine::Platform {

namespace {

// The result is a view into the caller's text, which must outlive it. A carriage return is dropped
// at the end only, which is what lets scripts with CRLF line endings work.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits off the first word.
std::string_view Word(std::string_view& rest) {
  // "tap  menu/Play x" yields "tap" and leaves "menu/Play x". Spacing inside the remainder is
  // untouched, and an empty input yields an empty word. Since paths are read as words, a name with
  // a space in it can't be part of one.
  rest = Trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string_view w = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return w;
}

// One step of a path: a name, or "name#N" for the N-th (from 1) of the siblings of that name.
SceneObject* FindChild(const std::vector<SceneObject*>& candidates, std::string_view part) {
  size_t nth = 1;
  // The last # counts, so a child really named "Slot#2" is reached as "Slot#2#1". The digits must
  // fill the rest of the part: "#", "#0" and "#2x" find nothing.
  if (size_t hash = part.rfind('#'); hash != std::string_view::npos) {
    std::string_view digits = part.substr(hash + 1);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), nth);
    if (ec != std::errc{} || p != digits.data() + digits.size() || nth == 0) return nullptr;
    part = part.substr(0, hash);
  }
  // nth drops only on a live sibling with the right name. For "Row#2" over Row, Icon, Row it goes
  // from 2 to 1 at the first Row, passes Icon by, and reaches 0 at the last.
  for (SceneObject* c : candidates)
    if (!c->IsDestroyed() && c->Name() == part && --nth == 0) return c;
  return nullptr;
}

// Walks down one path part at a time, replacing the candidates with the children of the object
// just found. A trailing slash is harmless: the remaining path is then empty and the last object
// found is returned.
SceneObject* FindInScene(const Scene& scene, std::string_view path) {
  std::vector<SceneObject*> candidates;
  for (auto& r : scene.Roots()) candidates.push_back(r.get());
  SceneObject* found = nullptr;
  while (!path.empty()) {
    size_t slash = path.find('/');
    found = FindChild(candidates, path.substr(0, slash));
    if (!found) return nullptr;
    candidates.clear();
    for (auto& c : found->Children()) candidates.push_back(c.get());
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return found;
}

// Returns null with the reason in why, or an object that is alive and active in its hierarchy.
// "menu/Panel/Play" looks for the loaded scene "menu", then for "Panel/Play" among its roots.
SceneObject* FindObject(Runtime& runtime, std::string_view path, std::string& why) {
  size_t slash = path.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 >= path.size()) {
    why = "a path is scene/root/...: " + std::string(path);
    return nullptr;
  }
  Scene* scene = runtime.Scenes().FindLoaded(std::string(path.substr(0, slash)));
  if (!scene) {
    why = "no loaded scene " + std::string(path.substr(0, slash));
    return nullptr;
  }
  SceneObject* o = FindInScene(*scene, path.substr(slash + 1));
  if (!o || o->IsDestroyed()) {
    why = "no object " + std::string(path);
    return nullptr;
  }
  if (!o->ActiveInHierarchy()) {
    why = "object is inactive: " + std::string(path);
    return nullptr;
  }
  return o;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, UI::UiSystem& ui, ScreenshotFn screenshot)
    : _runtime(runtime), _ui(ui), _screenshot(std::move(screenshot)) {}

int ScriptRunner::RunFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    _error = "cannot read the script " + path;
    Log::Error(_error);
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Run(ss.str(), path);
}

int ScriptRunner::Run(std::string_view script, std::string_view name) {
  _error.clear();
  int number = 0;
  while (!script.empty()) {
    size_t nl = script.find('\n');
    std::string_view line = script.substr(0, nl);
    script = nl == std::string_view::npos ? std::string_view{} : script.substr(nl + 1);
    // Counted before blank lines and comments are skipped, so the number in an error matches the
    // line in the file.
    ++number;
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == '#') continue;
    std::string why;
    if (!RunLine(t, why)) {
      // Reads like "demo.txt:3: frames x: frames takes a count from 0 to 1000000".
      _error = std::string(name) + ":" + std::to_string(number) + ": " + std::string(t) + ": " + why;
      Log::Error(_error);
      return 1;
    }
  }
  return 0;
}

void ScriptRunner::Frame() {
  if (_hooks.frame) _hooks.frame();
  else _runtime.Frame();
}

bool ScriptRunner::RunLine(std::string_view line, std::string& why) {
  std::string_view rest = line;
  std::string_view cmd = Word(rest);
  if (cmd == "frames") {
    std::string_view n = Word(rest);
    int count = -1;
    auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
    // Comparing p with the end rejects "10x", which from_chars would otherwise accept as 10.
    if (ec != std::errc{} || p != n.data() + n.size() || count < 0 || count > MAX_FRAMES_PER_LINE || !rest.empty()) {
      why = "frames takes a count from 0 to " + std::to_string(MAX_FRAMES_PER_LINE);
      return false;
    }
    // A quit request ends the loop early, and the command still passes.
    for (int i = 0; i < count && !_runtime.QuitRequested(); ++i) Frame();
    return true;
  }
  if (cmd == "tap" || cmd == "drag") {
    // Brings the layout up to date first, because the centres read below depend on it.
    _ui.LayoutNow();
    SceneObject* from = FindObject(_runtime, Word(rest), why);
    if (!from) return false;
    // The centre is copied before any frame runs; a frame may move or destroy the object, and the
    // release must land where the press did.
    Vector2 a = UI::WorldCenter(*from);
    if (cmd == "tap") {
      if (!rest.empty()) {
        why = "tap takes one path";
        return false;
      }
      _ui.PointerDown(a);
      Frame();
      _ui.PointerUp(a);
      Frame();
      return true;
    }
    // Both paths and the argument count are checked before the press, so a bad line never leaves
    // the pointer held down.
    SceneObject* to = FindObject(_runtime, Word(rest), why);
    if (!to) return false;
    if (!rest.empty()) {
      why = "drag takes two paths";
      return false;
    }
    Vector2 b = UI::WorldCenter(*to);
    _ui.PointerDown(a);
    Frame();
    constexpr int STEPS = 10;
    for (int i = 1; i <= STEPS; ++i) {
      // From x 100 to 200 the moves go to 110, 120 and so on up to 200, one frame each. The last
      // is at the target, before the release.
      _ui.PointerMove(a + (b - a) * (static_cast<float>(i) / STEPS));
      Frame();
    }
    _ui.PointerUp(b);
    Frame();
    return true;
  }
  if (cmd == "type") {
    if (!_ui.FocusedInputField()) {
      why = "no input field has the focus";
      return false;
    }
    // The line was trimmed, so spaces at either end of the text are not typed; those inside it
    // are.
    _ui.TextInput(std::string(rest));
    Frame();
    return true;
  }
  if (cmd == "key") {
    std::string_view k = Word(rest);
    if (k == "backspace") _ui.KeyPress(UI::Key::BACKSPACE);
    else if (k == "return") _ui.KeyPress(UI::Key::RETURN);
    else if (k == "escape") _ui.KeyPress(UI::Key::ESCAPE);
    else if (k == "grave") _ui.KeyPress(UI::Key::GRAVE);
    else {
      why = "key is backspace, return, escape or grave";
      return false;
    }
    Frame();
    return true;
  }
  if (cmd == "expect-scene") {
    std::string name(rest);
    if (!_runtime.Scenes().FindLoaded(name)) {
      why = "scene not loaded";
      return false;
    }
    return true;
  }
  if (cmd == "expect-text") {
    SceneObject* o = FindObject(_runtime, Word(rest), why);
    if (!o) return false;
    UI::Text* text = o->GetComponent<UI::Text>();
    // The object's own Text comes first; only without one is a child's used, so a button can be
    // named by its own path.
    if (!text) text = o->GetComponentInChildren<UI::Text>();
    std::string actual;
    // An input field on the object takes precedence over any Text found above.
    if (auto* field = o->GetComponent<UI::InputField>()) actual = field->GetText();
    else if (text) actual = text->GetText();
    else {
      why = "the object shows no text";
      return false;
    }
    if (actual != rest) {
      why = "the text is \"" + actual + "\"";
      return false;
    }
    return true;
  }
  if (cmd == "screenshot") {
    std::string path(rest);
    if (path.empty()) {
      why = "screenshot takes a file name";
      return false;
    }
    if (!_screenshot || !_screenshot(path)) {
      why = "cannot save the screenshot";
      return false;
    }
    return true;
  }
  if (cmd == "idle") {
    std::string text(Word(rest));
    char* end = nullptr;
    double seconds = std::strtod(text.c_str(), &end);
    // Written as !(seconds >= 0) so that "nan", which strtod accepts, is refused too.
    if (text.empty() || end != text.c_str() + text.size() || !(seconds >= 0) || seconds > MAX_IDLE_SECONDS ||
        !rest.empty()) {
      why = "idle takes seconds from 0 to " + std::to_string(static_cast<int>(MAX_IDLE_SECONDS));
      return false;
    }
    if (_hooks.idle) {
      _hooks.idle(seconds);
    } else {
      Clock& clock = _runtime.GetClock();
      // Rounds up so that at least the asked time passes: 1 s at a step of 0.4 s is 3 frames. The
      // floor of 1e-3 prevents a division by zero and keeps the longest idle at about 3.6 million
      // frames, which fits an int.
      int count = static_cast<int>(std::ceil(seconds / std::max(clock.ManualStep(), 1e-3f)));
      _runtime.RunFrames(count);
    }
    return true;
  }
  if (cmd == "stats") {
    std::string label(Word(rest));
    if (label.empty() || !rest.empty()) {
      why = "stats takes one label";
      return false;
    }
    // Without a stats hook the command fails rather than passing silently.
    if (!_hooks.stats || !_hooks.stats(label)) {
      why = "cannot write the stats";
      return false;
    }
    return true;
  }
  why = "unknown command";
  return false;
}

}  // namespace Engine::Platform
