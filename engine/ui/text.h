#pragma once
// A label: rich text laid out in its rectangle (wrapping, alignment, letter-by-letter reveal, on a
// circle or turned on its side) and drawn glyph by glyph. Its preferred size feeds layout.
#include <optional>
#include <string>

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace Engine::UI {

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  float FontSize() const { return _settings.fontSize; }
  void SetFontSize(float size);
  HorizontalAlignment GetHorizontalAlignment() const { return _settings.horizontal; }
  VerticalAlignment GetVerticalAlignment() const { return _settings.vertical; }
  void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
  bool Wrap() const { return _settings.wrap; }
  void SetWrap(bool wrap);
  // -1 shows every character.
  int MaxVisibleCharacters() const { return _settings.maxVisibleCharacters; }
  void SetMaxVisibleCharacters(int count);
  const std::optional<TextCurve>& Curve() const { return _settings.curve; }
  void SetCurve(std::optional<TextCurve> curve);
  bool Turned90() const { return _settings.turned90; }
  void SetTurned90(bool turned);

  // Characters shown when fully revealed (sprites, spaces and line breaks included).
  int CharacterCount() const { return _rich.CharacterCount(); }
  // Lays the label out now in its current rectangle, e.g. before the first frame.
  void ForceMeshUpdate();
  const TextLayout& GetLayout();
  // The font to measure with; the UI sets its own, a label without falls back to fixed widths.
  void SetFontMetrics(const IFontMetrics* metrics);

  void Populate(DrawList& out, const GraphicContext& context) override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float PreferredWidth() const override { return _preferred.x; }
  float PreferredHeight() const override { return _preferred.y; }

 private:
  const IFontMetrics& Metrics() const;
  void Relayout(Vector2 box);

  std::string _text;
  RichText _rich;
  TextLayoutSettings _settings;
  TextLayout _layout;
  const IFontMetrics* _metrics = nullptr;
  bool _dirty = true;
  Vector2 _laidOutBox{-1, -1};
  const IFontMetrics* _laidOutMetrics = nullptr;
  Vector2 _preferred;
};

}  // namespace Engine::UI
