#pragma once
// Completers offer the candidate texts for a typed input; the console filters them by what has
// been typed so far. Registered under a name; prompts and argument types name the one they use.
#include <string>
#include <vector>

namespace Engine::Console {

class IConsoleCompleter {
 public:
  virtual ~IConsoleCompleter() = default;
  virtual std::vector<std::string> Candidates() const = 0;
};

// Offers the texts of a list it holds.
class ListCompleter : public IConsoleCompleter {
 public:
  ListCompleter() = default;
  explicit ListCompleter(std::vector<std::string> list) : _list(std::move(list)) {}
  void SetList(std::vector<std::string> list) { _list = std::move(list); }
  const std::vector<std::string>& List() const { return _list; }
  std::vector<std::string> Candidates() const override { return _list; }

 private:
  std::vector<std::string> _list;
};

}  // namespace Engine::Console
