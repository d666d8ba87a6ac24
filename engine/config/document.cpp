/*
 * Turns config text into sections of settings and back. Parse goes line by line, cuts comments and
 * files each setting under the section opened last; Read stops at the first bad line, while
 * Salvage notes it and carries on. ToText writes the same form and leaves out names that the
 * parser would cut or split differently, so the name checks, AppendValue and Parse have to change
 * together. Lookups scan in order and ignore letter case, so the earliest of several equal names
 * wins.
 */
#include "engine/config/document.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/files.h"

namespace Engine::Config {

namespace {

constexpr size_t MAX_LOGGED_TEXT = 80;

// Keeps log lines short when a damaged file yields a huge name or value: 100 bytes become the
// first 80 and "...", while 80 or fewer stay whole.
std::string Shortened(std::string_view s) {
  if (s.size() <= MAX_LOGGED_TEXT) return std::string(s);
  return std::string(s.substr(0, MAX_LOGGED_TEXT)) + "...";
}

template <class List>
auto* FindByName(List& list, std::string_view name) {
  for (auto& item : list) {
    if (Text::EqualsIgnoreCase(item.Name(), name)) return &item;
  }
  // front() is only named inside decltype and never run, so an empty list is fine here. The cast
  // gives both returns the same pointer type, const for a const list.
  return static_cast<decltype(&list.front())>(nullptr);
}

// Where a comment starts: the first '#' or ';' outside double quotes and not right after a
// backslash. Inside quotes a backslash escapes the next character, so an escaped quote does
// not end the quoted run.
size_t CommentStart(std::string_view line) {
  // In a="x;y" ;note the ';' at index 4 is inside quotes and passed over, and the one at index 8
  // is returned. A quote that is never closed hides the rest of the line, so no comment is found.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    bool escaped = i > 0 && line[i - 1] == '\\';
    if (c == '"' && !escaped) {
      quoted = true;
    } else if ((c == '#' || c == ';') && !escaped) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Names match without regard to ASCII letter case.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool HasEdgeSpace(std::string_view s) { return !s.empty() && (Text::IsSpace(s.front()) || Text::IsSpace(s.back())); }

// Text already in quotes or braces goes out untouched, so a quoted value that is read and written
// again does not gain a second pair. Otherwise a space, '#' or ';' calls for quotes: a;b is
// written as "a;b", because a bare ';' would start a comment on reading.
void AppendValue(std::string& out, std::string_view raw) {
  if (raw.find_first_of("\n\r") != std::string_view::npos) {
    // A line break would end the line early; keep the value on one line.
    out += Text::QuoteEscaped(raw);
    return;
  }
  bool asIs = (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') || Text::IsBraced(raw) ||
              raw.find_first_of(" #;") == std::string_view::npos;
  if (asIs) {
    out += raw;
  } else {
    out += '"';
    out += raw;
    out += '"';
  }
}

ReadResult Failure(int line, std::string message) {
  ReadResult r;
  r.error = {line, std::move(message)};
  return r;
}

}  // namespace

void Setting::WarnUnreadable(std::string_view kind) const {
  Log::Warning("Setting '" + Shortened(_name) + "' holds \"" + Shortened(_rawValue) + "\", which is not a valid " +
               std::string(kind) + "; the default is used.");
}

void Setting::ErrorNoConverter(const std::type_info& type) const {
  Log::Error("Setting '" + Shortened(_name) + "': no converter is registered for type '" + TypeName(type) + "'.");
}

// This lookup can change the document: a setting it adds is written by ToText as a name with
// nothing after the '='. Use FindSetting to look without adding.
Setting& Section::GetSetting(std::string_view name) {
  if (Setting* s = FindSetting(name)) return *s;
  return AddSetting(std::string(name));
}

Setting* Section::FindSetting(std::string_view name) { return FindByName(_settings, name); }
const Setting* Section::FindSetting(std::string_view name) const { return FindByName(_settings, name); }

// Elements of a deque stay in place when more are appended, which keeps the returned reference
// valid; a vector would not.
Setting& Section::AddSetting(std::string name, std::string rawValue) {
  return _settings.emplace_back(std::move(name), std::move(rawValue));
}

std::string ParseError::ToString() const {
  return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

Section& Document::GetSection(std::string_view name) {
  if (Section* s = FindSection(name)) return *s;
  return AddSection(std::string(name));
}

Section* Document::FindSection(std::string_view name) { return FindByName(_sections, name); }
const Section* Document::FindSection(std::string_view name) const { return FindByName(_sections, name); }
Section& Document::AddSection(std::string name) { return _sections.emplace_back(std::move(name)); }

// Mirrors what Parse does to a header: the first ']' ends the name, '#' or ';' starts a comment, a
// quote can hide a later comment sign, a line break ends the line, and edge spaces are trimmed. An
// empty name passes, since "[]" reads as one.
bool Document::IsWritableSectionName(std::string_view name) {
  return name.find_first_of("]#;\"\n\r") == std::string_view::npos && !HasEdgeSpace(name);
}

// Stricter than for sections: the first '=' ends the name, a leading '[' would make the line a
// header, and Parse refuses an empty name.
bool Document::IsWritableSettingName(std::string_view name) {
  return !name.empty() && name.front() != '[' && name.find_first_of("=#;\"\n\r") == std::string_view::npos &&
         !HasEdgeSpace(name);
}

std::string Document::ToText() const {
  size_t estimate = 0;
  for (const Section& section : _sections) {
    // The 4 covers the brackets, the line break and the blank line between sections. For a setting
    // below it covers '=', the line break and two quotes. Escaping can need more, and then the
    // string just grows.
    estimate += section.Name().size() + 4;
    for (const Setting& s : section.Settings()) estimate += s.Name().size() + s.RawValue().size() + 4;
  }
  std::string out;
  out.reserve(estimate);
  bool first = true;
  for (const Section& section : _sections) {
    if (!IsWritableSectionName(section.Name())) {
      Log::Error("Config section '" + Shortened(section.Name()) + "' has a name that cannot be read back; not written.");
      continue;
    }
    if (!first) out += '\n';
    // Cleared only once a section is really written, so a skipped first section leaves no blank
    // line at the top.
    first = false;
    out += '[';
    out += section.Name();
    out += "]\n";
    for (const Setting& s : section.Settings()) {
      if (!IsWritableSettingName(s.Name())) {
        Log::Error("Config setting '" + Shortened(s.Name()) + "' in section '" + Shortened(section.Name()) +
                   "' has a name that cannot be read back; not written.");
        continue;
      }
      out += s.Name();
      out += '=';
      AppendValue(out, s.RawValue());
      out += '\n';
    }
  }
  return out;
}

ReadResult Document::Read(std::string_view text) { return Parse(text, false); }
ReadResult Document::Salvage(std::string_view text) { return Parse(text, true); }

ReadResult Document::Parse(std::string_view text, bool salvage) {
  // Drops a UTF-8 byte order mark, which would otherwise sit before the '[' of the first header
  // and stop it from being seen as one.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Document doc;
  Section* current = nullptr;
  bool skippingSection = false;  // under a header that did not read
  // For noting repeats without a quadratic search in large files (salvage only).
  std::unordered_set<std::string> sectionNames;
  std::unordered_set<std::string> settingNames;
  int lineNumber = 0;
  size_t pos = 0;
  // In salvage mode a bad line is noted and skipped; otherwise it fails the whole read.
  auto bad = [&](std::string message) -> bool {
    if (!salvage) return false;
    doc._readProblems.push_back({lineNumber, std::move(message)});
    return true;
  };
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;

    // Tested before comments are cut, so a NUL inside a comment drops the line too.
    if (salvage && line.find('\0') != std::string_view::npos) {
      bad("a NUL byte");
      continue;
    }
    line = Text::Trim(line.substr(0, CommentStart(line)));
    if (line.empty()) continue;

    if (line.front() == '[') {
      size_t close = line.find(']');
      std::string message;
      if (close == std::string_view::npos) message = "section header without a closing ']'";
      else if (close + 1 < line.size()) message = "text after the closing ']' of a section header";
      if (!message.empty()) {
        if (!bad(message + "; its settings are skipped")) return Failure(lineNumber, message);
        // current still points to the section before the bad header; without this flag the
        // following settings would be filed there.
        skippingSection = true;
        continue;
      }
      std::string name(Text::Trim(line.substr(1, close - 1)));
      if (salvage) {
        // The repeated section is still added with its own settings, so nothing is lost from
        // Sections(), but a lookup by name stops at the earlier one.
        if (!sectionNames.insert(LowerAscii(name)).second)
          bad("section '" + Shortened(name) + "' appears again; the first one is read");
        // Repeats count within one section only; the same setting name under two headers is
        // normal.
        settingNames.clear();
      }
      current = &doc.AddSection(std::move(name));
      skippingSection = false;
      continue;
    }
    if (skippingSection) {
      bad("a line under a section header that does not read");
      continue;
    }
    // Only the first '=' splits, so a=b=c is the setting a with the value b=c.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      if (bad("a line that is neither a section nor a setting")) continue;
      return Failure(lineNumber, "a line that is neither a section nor a setting");
    }
    if (!current) {
      if (bad("a setting before the first section")) continue;
      return Failure(lineNumber, "a setting before the first section");
    }
    std::string_view name = Text::Trim(line.substr(0, eq));
    if (name.empty()) {
      if (bad("a setting without a name")) continue;
      return Failure(lineNumber, "a setting without a name");
    }
    // Exact repeats only: state ids that differ in letter case are written as separate settings.
    if (salvage && !settingNames.insert(std::string(name)).second) {
      bad("setting '" + Shortened(name) + "' appears again in section '" + Shortened(current->Name()) +
          "'; the first one is read");
    }
    // Quotes stay in the raw value, and it may be empty. Decoding waits until a typed accessor
    // asks for it.
    current->AddSetting(std::string(name), std::string(Text::Trim(line.substr(eq + 1))));
  }
  ReadResult r;
  r.document = std::move(doc);
  return r;
}

// True means the text reached the file, even if ToText left out entries with unwritable names;
// those are only logged.
bool Document::WriteFile(const std::string& path) const {
  std::string error;
  if (Files::WriteFileAtomically(path, ToText(), &error)) return true;
  Log::Error("Could not write '" + path + "': " + error);
  return false;
}

ReadResult Document::ReadFile(const std::string& path) {
  auto text = Files::ReadText(path);
  if (!text) return Failure(0, "could not read '" + path + "'");
  return Read(*text);
}

ReadResult Document::SalvageFile(const std::string& path) {
  auto text = Files::ReadText(path);
  if (!text) return Failure(0, "could not read '" + path + "'");
  return Salvage(*text);
}

}  // namespace Engine::Config
