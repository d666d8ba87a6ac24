#pragma once
// Things that draw: images (a sprite simple, nine-sliced or filled, or flat colour), images
// showing a texture (render textures: video), and the rectangular mask that clips what lies
// below it. Every graphic can take taps when it is a raycast target.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/layout.h"

namespace Engine {
class IFontMetrics;
}

namespace Engine::UI {

struct GraphicContext {
  Affine2 toScreen;  // from the graphic's local space to screen pixels (y down)
  float alpha = 1;   // the product of the groups above
  const IFontMetrics* font = nullptr;
  ISpriteProvider* sprites = nullptr;  // sprites named by labels and images
  // Screen pixels per canvas unit without the objects' own scales: pictures are drawn at the
  // size layout gives them, so a tween that scales one draws it from the same pixels throughout.
  float pixelsPerUnit = 1;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Engine::Color GetColor() const { return color; }
  void SetColor(Engine::Color c) { color = c; }
  virtual void Populate(DrawList& out, const GraphicContext& context) = 0;

 protected:
  // The quad of the local rectangle r with uv rectangle uv (u right, v down) in colour c.
  static void AddRectQuad(DrawList& out, const GraphicContext& context, const Texture* texture, Rect r, Rect uv,
                          Engine::Color c);
};

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { SIMPLE = 0, SLICED = 1, FILLED = 2 };
  enum class FillMethod { HORIZONTAL = 0, VERTICAL = 1, RADIAL_360 = 2 };
  // Where a radial fill starts.
  enum class RadialOrigin { BOTTOM = 0, RIGHT = 1, TOP = 2, LEFT = 3 };

  Type type = Type::SIMPLE;
  FillMethod fillMethod = FillMethod::RADIAL_360;
  RadialOrigin fillOrigin = RadialOrigin::TOP;
  bool fillClockwise = true;
  // Shapes of a simple or filled image whose rectangle has another shape than its sprite:
  // preserveAspect fits the whole sprite inside the rectangle; cover fills the rectangle and crops
  // what overflows, evenly on both sides (cover wins when both are set).
  bool preserveAspect = false;
  bool cover = false;

  const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }
  // A sprite of the content by name, shown while no sprite is set; looked up when first drawn.
  const std::string& SpriteName() const { return _spriteName; }
  void SetSpriteName(std::string name);
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

  void Populate(DrawList& out, const GraphicContext& context) override;
  float PreferredWidth() const override { return Shown() ? Shown()->rect.width : 0; }
  float PreferredHeight() const override { return Shown() ? Shown()->rect.height : 0; }

 private:
  // The sprite set (or the content's sprite a stand-in names), else the one named by SetSpriteName.
  const Sprite* Shown() const;
  void LookUpNamed(ISpriteProvider& sprites);
  void PopulateSliced(DrawList& out, const GraphicContext& context, const Sprite& sprite, Engine::Color c);
  void PopulateRadial(DrawList& out, const GraphicContext& context, const Texture* texture, Rect uv, Engine::Color c,
                      Rect r);
  bool PopulateBand(DrawList& out, const GraphicContext& context, const Texture* texture, Rect uv, Engine::Color c,
                    Rect r, float start, float sweep);

  std::shared_ptr<const Sprite> _sprite;
  std::string _spriteName;
  std::shared_ptr<const Sprite> _named;
  bool _namedLookedUp = false;
  std::shared_ptr<const Sprite> _standInFor;  // the stand-in _resolved was looked up for
  std::shared_ptr<const Sprite> _resolved;
  float _fillAmount = 1;
};

// Shows a whole texture, or the part uvRect names (0..1, v from the bottom).
class RawImage : public Graphic {
 public:
  Rect uvRect{0, 0, 1, 1};
  const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
  void SetTexture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
  void Populate(DrawList& out, const GraphicContext& context) override;

 private:
  std::shared_ptr<const Texture> _texture;
};

// Clips everything below its object (not the object's own graphic) to its rectangle, both
// in drawing and in hit tests.
class RectMask : public Component {};

}  // namespace Engine::UI
