// Reading and writing a save-sized configuration document of about 1 MiB.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/config/document.h"

namespace {

using namespace Engine::Config;

// Sections shaped like a save's: references, numbers, flags, quoted texts and lists.
Document MakeDocument(size_t targetBytes) {
  // Adds whole sections until the text reaches the target, so the result overshoots by less than
  // one section. The text is written anew for each size check, which is slow but stays outside the
  // timing.
  Document doc;
  const std::string guid = "0123456789abcdef0123456789abcdef";
  for (int i = 0; doc.ToText().size() < targetBytes; ++i) {
    // Counting from 100000 keeps the number six digits wide and every section name different.
    Section& s = doc[guid.substr(0, 24) + std::to_string(100000 + i)];
    for (int k = 0; k < 40; ++k) {
      s["DisplayName" + std::to_string(k)].SetValue("Harbour Master #" + std::to_string(k));
      // Runs from -500 at k = 0 to 943 at k = 39, so both signs are covered.
      s["CurrentHealth" + std::to_string(k)].SetValue(k * 37 - 500);
      s["Elapsed" + std::to_string(k)].SetValue(k * 1.25f);
      s["IsComplete" + std::to_string(k)].SetValue(k % 2 == 0);
      s["Characters" + std::to_string(k)].SetRawValue("2-" + guid + ";" + guid + ":Node;");
      // The last entry holds a semicolon, the character that separates entries in the raw list
      // above.
      s["UnlockedTasks" + std::to_string(k)].SetValue(std::vector<std::string>{"intro", "find the key", "x;y"});
      s["Location" + std::to_string(k)].SetRawValue(guid);
    }
  }
  return doc;
}

const std::string& DocumentText() {
  // Built on the first call and then shared by both benchmarks.
  static const std::string text = MakeDocument(1 << 20).ToText();
  return text;
}

void BM_ReadDocument(benchmark::State& state) {
  const std::string& text = DocumentText();
  for (auto _ : state) {
    ReadResult read = Document::Read(text);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_WriteDocument(benchmark::State& state) {
  // Parsed once outside the loop. The result must stay alive because doc refers into it.
  ReadResult read = Document::Read(DocumentText());
  const Document& doc = *read.document;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = doc.ToText();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

}  // namespace
