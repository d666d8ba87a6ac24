// Layout of about 100 KB of tagged text, as long journal or conversation texts carry.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

namespace {

// Repeats the pieces in turn until the text has at least the asked number of bytes. Whole pieces
// are added, so no tag or UTF-8 sequence is cut in half, and the result may run over by less than
// one piece.
std::string TaggedText(size_t bytes) {
  // In the last piece the literal is split before "3", because a hex escape takes every hex digit
  // that follows and would swallow it.
  const std::string pieces[] = {
      "The harbour master looks up from his ledger. ",
      "<color=#A0FFDB>+5</color> ",
      "<b>Might</b> <sprite name=\"Icon_Might\" tint> ",
      "<size=120%>Gold</size> 25<sprite name=\"Icon_Gold_Currency\" tint>\n",
      "<line-height=70%><size=120%><sup><b>Ana</b></sup></size>\n</line-height>",
      "Caf\xC3\xA9 au lait, \xE2\x82\xAC" "3. ",
  };
  std::string s;
  for (size_t i = 0; s.size() < bytes; ++i) s += pieces[i % std::size(pieces)];
  return s;
}

void BM_ParseAndLayout100KB(benchmark::State& state) {
  const std::string text = TaggedText(100 * 1024);
  Engine::MonospaceFontMetrics metrics;
  Engine::TextLayoutSettings settings;
  settings.fontSize = 28;
  settings.boxSize = {900, 0};
  settings.horizontal = Engine::HorizontalAlignment::CENTER;
  // One layout serves every round, so the loop times filling it and not constructing it.
  Engine::TextLayout layout;
  for (auto _ : state) {
    Engine::RichText rich = Engine::RichText::Parse(text);
    Engine::LayoutText(rich, metrics, settings, layout);
    benchmark::DoNotOptimize(layout.quads.data());
  }
  // Counts the real length of the text, which can be slightly more than 100 KB.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndLayout100KB)->Unit(benchmark::kMillisecond);

void BM_Layout100KBParsedOnce(benchmark::State& state) {
  // Parsed before the loop, so the figure leaves out the cost of reading the tags.
  const Engine::RichText rich = Engine::RichText::Parse(TaggedText(100 * 1024));
  Engine::MonospaceFontMetrics metrics;
  Engine::TextLayoutSettings settings;
  settings.fontSize = 28;
  settings.boxSize = {900, 0};
  Engine::TextLayout layout;
  for (auto _ : state) {
    Engine::LayoutText(rich, metrics, settings, layout);
    benchmark::DoNotOptimize(layout.quads.data());
  }
}
BENCHMARK(BM_Layout100KBParsedOnce)->Unit(benchmark::kMillisecond);

}  // namespace
