// The shop over a conversation: tabs by kind, rows grouped by item, prices at the shop's rates,
// buying and selling through the detail panel, the gold counter and closing back to the story.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/fake_asset_loader.h"
#include "narrative/conversation_views/conversation_view.h"
#include "screens/framework/scene_building.h"
#include "screens/shop/shop_view.h"
#include "tests/screens/screens_fixture.h"
#include "tests/screens/widgets_test_support.h"
#include "tests/world/world_test_support.h"

namespace {

using namespace ScreensTest;
using namespace Vardune;
using namespace Vardune::Shops;
using namespace Vardune::Shops::UI;
using VarduneTest::FieldValues;
using VarduneTest::Guid;
using VarduneTest::Make;
using VarduneTest::Ref;

using Vardune::UI::Building::Borrow;

// Fills the restorer slot of the PlayerInventory constructor. It restores nothing and returns a
// Loadout built from the index alone, so no saved state reaches a test.
class NoSave : public SaveLoad::IInventoryRestorer {
 public:
  bool DeserializeWorldObject(PlayerInventory&) override { return false; }
  Inventory::Loadout DeserializedLoadout(int32_t index) override { return Inventory::Loadout(index); }
};

// Counts only the animated gold updates. The immediate ones are accepted and dropped, so the count
// of 2 expected after two purchases cannot include them.
class PanelRecorder : public Locations::UI::ICharacterStatusDisplay {
 public:
  int goldAnimations = 0;
  void DoGoldUpdateAnim() override { ++goldAnimations; }
  void UpdateGoldImmediate() override {}
  void UpdateAttributesImmediate() override {}
};

// Markup that follows a price with no space between. Button and counter texts are compared whole,
// so this has to match what ConstructValueString appends.
const std::string GOLD = "<sprite name=\"Icon_Gold_Currency\" tint>";

// Puts a conversation area under a canvas and binds the world, player and inventory the shop works
// on. Declaration order matters: inventory is built from references to player, restorer and world,
// which stand before it and so are destroyed after it.
class ShopTest : public ScreensFixture {
 protected:
  const std::string potion = Guid(1), elixir = Guid(2), water = Guid(3), cardA = Guid(4), sword = Guid(5),
                    plate = Guid(6), shopGuid = Guid(7);
  // At half price the potion's 15 is 7.5, so a sale at 8 shows the rounding up. At full price 15
  // gold buys it and 14 does not.
  std::unique_ptr<Consumables::Consumable> potionRecord =
      Make<Consumables::Consumable>({{"_displayName", std::string("Potion")}, {"value", 15}});
  std::unique_ptr<Consumables::Consumable> elixirRecord =
      Make<Consumables::Consumable>({{"_displayName", std::string("Elixir")}, {"value", 1}});
  std::unique_ptr<Consumables::Consumable> waterRecord =
      Make<Consumables::Consumable>({{"_displayName", std::string("Water")}, {"value", 0}});
  std::unique_ptr<RuneCard> cardRecord = Make<RuneCard>({{"_displayName", std::string("Spark")}, {"value", 10}});
  std::unique_ptr<Weapon> swordRecord = Make<Weapon>({{"_displayName", std::string("Sword")}, {"value", 20}});
  std::unique_ptr<Armor> plateRecord = Make<Armor>({{"_displayName", std::string("Plate")}, {"value", 30}});
  std::unique_ptr<PlayerCharacter> player = Make<PlayerCharacter>({});

  VarduneTest::FakeWorld world;
  NoSave restorer;
  std::unique_ptr<PlayerInventory> inventory;
  std::shared_ptr<FakeAssetLoader> loader = std::make_shared<FakeAssetLoader>();
  OneShotRecorder audio;
  std::shared_ptr<Vardune::Audio::AudioManifest> manifest = TestManifest();
  std::shared_ptr<NonSellableItems> nonSellable = std::make_shared<NonSellableItems>();
  std::shared_ptr<Conversations::ConversationStartParams> startParams =
      std::make_shared<Conversations::ConversationStartParams>();

  Scene& scene = runtime.Scenes().CreateScene("Conversation");
  SceneObject& root = scene.CreateRoot("Canvas");
  PanelGroup* conversationGroup = nullptr;
  int closed = 0;

  void SetUp() override {
    root.AddComponent<Canvas>();
    world.player = player.get();
    world.Add(potion, *potionRecord);
    world.Add(elixir, *elixirRecord);
    world.Add(water, *waterRecord);
    world.Add(cardA, *cardRecord);
    world.Add(sword, *swordRecord);
    world.Add(plate, *plateRecord);
    PlayerInventory::Settings settings{1, 3, 0, 10, {}};
    inventory = std::make_unique<PlayerInventory>(*player, restorer, settings, world, nullptr);
    manifest->invalidAction = Clip('5');
    manifest->goldAdded = Clip('6');
    manifest->goldRemoved = Clip('7');
    runtime.ProjectContext().Bind<IAssetLoader>().FromInstance(std::static_pointer_cast<IAssetLoader>(loader));
    // All of this is bound before the conversation view is instantiated and injected at the end of
    // SetUp, because injection takes its dependencies from this container. World, player,
    // inventory and audio stay owned by the fixture and therefore go in through Borrow.
    DiContainer& c = scene.Container();
    c.Bind<IWorld>().FromInstance(Borrow<IWorld>(world));
    c.Bind<PlayerCharacter>().FromInstance(Borrow(*player));
    c.Bind<PlayerInventory>().FromInstance(Borrow(*inventory));
    c.Bind<NonSellableItems>().FromInstance(nonSellable);
    c.Bind<Vardune::Audio::IAudioManager>().FromInstance(Borrow<Vardune::Audio::IAudioManager>(audio));
    c.Bind<Vardune::Audio::AudioManifest>().FromInstance(manifest);
    c.Bind<Conversations::ConversationStartParams>().FromInstance(startParams);

    // The conversation the shop covers: its area fades out while the shop is open.
    SceneObject& area = root.CreateChild("Conversation");
    // The fader sits on the same object, so the alpha read through conversationGroup shows its
    // work: 0 while the shop is open, 1 when the conversation is visible.
    conversationGroup = &area.AddComponent<PanelGroup>();
    auto& fader = area.AddComponent<Copperloom::Utilities::UI::PanelFader>();
    auto& view = c.InstantiateComponent<Conversations::UI::ConversationView>(area);
    view._conversationCanvasFader = &fader;
    c.InjectObjectTree(area);
  }

  // Registers a shop under shopGuid. An empty set of values gives a shop without stock, which is
  // enough for selling, since those rows come from the inventory. With FAIL the reference is known
  // but its load does not succeed.
  void AddShop(const FieldValues& values, FakeAssetLoader::Mode mode = FakeAssetLoader::Mode::AT_ONCE) {
    loader->Add(Shop::AssetReference(shopGuid), Make<Shop>(values));
    loader->SetMode(Shop::AssetReference(shopGuid), mode);
  }

  // Makes the view without opening it. A test that expects the shop to close at once needs this
  // gap to take the destroyed flag before OpenShop can lead to the view's end.
  ShopView& Create() {
    ShopViewFactory factory{ShopViewTemplate()};
    // Made inside the conversation's area, as the conversation view makes it.
    auto* view = dynamic_cast<ShopView*>(factory.Create(scene.Container(), *root.Find("Conversation")));
    EXPECT_NE(view, nullptr);
    return *view;
  }
  ShopView& Open(Shop::Mode mode, Shop::AssetReference shop) {
    ShopView& view = Create();
    view.OpenShop(shop, mode, [this] { ++closed; });
    Advance(0.3);
    return view;
  }
  ShopView& OpenTobin(Shop::Mode mode) { return Open(mode, Shop::AssetReference(shopGuid)); }

  // The page index counts kinds, not visible tabs: 0 consumables, 1 rune cards, 2 weapons, 3
  // armor. TRow has to be a component the row really carries, because the lookup result is
  // dereferenced directly.
  template <class TRow>
  static TRow& Row(ShopView& view, size_t page, size_t index) {
    return *view.Pages()[page]->Rows()[index]->GetComponent<TRow>();
  }
  static std::string Title(ShopItemView& row) { return row.Object().Find("Title")->GetComponent<Text>()->GetText(); }
  // Raises the click event itself instead of sending a pointer through the UI, so position,
  // overlap and hit testing play no part.
  static void Press(Component& c) { c.Object().GetComponent<Vardune::UI::TapReceiver>()->PointerClick.Raise(); }
  static ShopDetailView& Detail(ShopView& view) { return *view.Object().GetComponentInChildren<ShopDetailView>(true); }
  static Vardune::UI::TapReceiver& Button(ShopView& view, const char* name) {
    return *Detail(view).Object().Find(std::string("Box/") + name)->GetComponent<Vardune::UI::TapReceiver>();
  }
};

// The result is base times rate, rounded up, with 0 as the floor. 15 at 0.5 is 7.5 and costs 8,
// while 14 at 0.5 is exactly 7 and stays 7. For -1 at 0.5 rounding alone already gives 0; -1 at
// 1.0 is the case that needs the floor.
TEST(ShopPrices, ArePricedUpToTheNextWholeGoldPieceAndNeverBelowZero) {
  struct Case {
    int32_t base;
    float rate;
    int32_t price;
  } cases[] = {{15, 0.5f, 8}, {1, 0.5f, 1}, {0, 0.5f, 0}, {14, 0.5f, 7}, {10, 1.5f, 15},
               {-1, 0.5f, 0}, {-1, 1.0f, 0}, {20, 1.0f, 20}, {3, 0.0f, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(ShopItemView::AdjustedValue(c.base, c.rate), c.price) << c.base << " at " << c.rate;
  EXPECT_EQ(ShopItemView::ConstructValueString(8), "8" + GOLD);
}

TEST(ShopRuneCardFrames, FollowTheAttributeTheCardAsksMostOf) {
  auto might = std::make_shared<Sprite>(), arcane = std::make_shared<Sprite>(), ruse = std::make_shared<Sprite>();
  // The highest minimum wins, and a tie goes to the later one in the order might, arcane, ruse: 2,
  // 2, 1 gives arcane and 1, 1, 1 gives ruse.
  struct Case {
    int m, a, r;
    std::shared_ptr<Sprite> frame;
  } cases[] = {{2, 2, 1, arcane}, {1, 1, 1, ruse}, {3, 1, 2, might}, {3, 1, 4, ruse}, {0, 2, 1, arcane}};
  for (const Case& c : cases) {
    auto card = Make<RuneCard>({{"_minimumMight", c.m}, {"_minimumArcane", c.a}, {"_minimumRuse", c.r}});
    EXPECT_EQ(ShopRuneCardView::ChooseFrame(*card, might, arcane, ruse), c.frame) << c.m << c.a << c.r;
  }
}

TEST_F(ShopTest, BuyingListsTheShopsStockByKindAndOpensOnTheFirstShownTab) {
  // The potion is listed twice with the elixir between, so three entries have to end up as two
  // rows.
  AddShop({{"consumables", std::vector<Ref>{{potion}, {elixir}, {potion}}},
           {"weapons", std::vector<Ref>{{sword}}},
           {"armor", std::vector<Ref>{{plate}}}});
  // 18 gold lies between the potion's 15 and the plate's 30, which brings out both price colours
  // in one shop.
  player->SetCurrency(18);
  ShopView& view = OpenTobin(Shop::Mode::BUY);

  EXPECT_FLOAT_EQ(conversationGroup->Alpha(), 0);
  // Create asked for the view inside the Conversation area, whose group is now at alpha 0. By this
  // time it has to hang directly under the canvas.
  EXPECT_EQ(view.Object().Parent(), &root) << "the shop does not fade out with the conversation";
  const auto& tabs = view.Tabs();
  // Four tabs exist whatever the stock. A kind without goods has its tab hidden, not removed, so
  // an index means the same kind in Tabs and in Pages.
  ASSERT_EQ(tabs.size(), 4u);
  EXPECT_EQ(tabs[0]->Object().Find("Title")->GetComponent<Text>()->GetText(), "Consumables");
  EXPECT_EQ(tabs[3]->Object().Find("Title")->GetComponent<Text>()->GetText(), "Armor");
  // No rune cards in stock: no rune card tab.
  EXPECT_TRUE(tabs[0]->Object().ActiveSelf());
  EXPECT_FALSE(tabs[1]->Object().ActiveSelf());
  EXPECT_TRUE(tabs[2]->Object().ActiveSelf());
  EXPECT_TRUE(tabs[0]->IsSelected());
  EXPECT_TRUE(view.Pages()[0]->IsPageActive());
  EXPECT_FALSE(view.Pages()[2]->IsPageActive());

  // Equal items share a row, in order of first appearance; a buyer sees no copy count.
  ASSERT_EQ(view.Pages()[0]->Rows().size(), 2u);
  auto& potionRow = Row<ShopConsumableView>(view, 0, 0);
  EXPECT_EQ(Title(potionRow), "Potion");
  EXPECT_EQ(potionRow.Price(), 15);
  EXPECT_EQ(Row<ShopConsumableView>(view, 0, 1).Price(), 1);
  EXPECT_EQ(Row<ShopArmorView>(view, 3, 0).Price(), 30);
  EXPECT_EQ(potionRow.Object().Find("Price")->GetComponent<Text>()->GetColor(),
            potionRow._validPurchaseTextColor);
  EXPECT_EQ(Row<ShopArmorView>(view, 3, 0).Object().Find("Price")->GetComponent<Text>()->GetColor(),
            potionRow._invalidPurchaseTextColor);

  tabs[2]->OnPointerClick();
  EXPECT_TRUE(tabs[2]->IsSelected());
  EXPECT_FALSE(tabs[0]->IsSelected());
  EXPECT_TRUE(view.Pages()[2]->IsPageActive());
  EXPECT_FALSE(view.Pages()[0]->IsPageActive());
}

TEST_F(ShopTest, BuyingWithExactlyThePriceSucceedsAndOneGoldShortIsRefused) {
  AddShop({{"consumables", std::vector<Ref>{{potion}}}});
  player->SetCurrency(15);
  ShopView& view = OpenTobin(Shop::Mode::BUY);
  int rejected = 0, completed = 0;
  // Both events belong to the class, not to this view, and the handlers capture the counters by
  // reference. The subscriptions are held in locals declared after the counters, so they end
  // first.
  auto r = ShopDetailView::TransactionRejected.Subscribe([&] { ++rejected; });
  auto d = ShopDetailView::TransactionCompleted.Subscribe([&] { ++completed; });
  auto& row = Row<ShopConsumableView>(view, 0, 0);
  ShopDetailView& detail = Detail(view);

  Press(row);
  EXPECT_TRUE(detail.ButtonIsActive());
  EXPECT_EQ(detail._transactionButtonText->GetText(), "Buy: 15" + GOLD);
  // Cleared after the row press so that the exact comparison below sees only the sound of the
  // purchase.
  audio.played.clear();
  Button(view, "Transaction").PointerClick.Raise();
  EXPECT_EQ(player->Currency(), 0);
  EXPECT_EQ(inventory->allConsumables.size(), 1u);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(audio.played, std::vector<std::string>{manifest->goldRemoved.RuntimeKey()});
  // The row follows the new gold.
  EXPECT_EQ(row.Object().Find("Price")->GetComponent<Text>()->GetColor(), row._invalidPurchaseTextColor);

  player->SetCurrency(14);
  Press(row);
  EXPECT_FALSE(detail.ButtonIsActive());
  EXPECT_EQ(detail._transactionButtonText->GetColor(), detail._invalidTransactionTextColor);
  audio.played.clear();
  // An inactive button still receives the click. The refusal is the answer to it: no gold or item
  // moves, and the rejection event and sound are raised instead.
  Button(view, "Transaction").PointerClick.Raise();
  EXPECT_EQ(rejected, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(player->Currency(), 14);
  EXPECT_EQ(inventory->allConsumables.size(), 1u);
  EXPECT_EQ(audio.played, std::vector<std::string>{manifest->invalidAction.RuntimeKey()});
  // The button shakes and comes back to where it stood.
  Vector2 rest = detail._transactionButtonTransform->Transform().anchoredPosition;
  // No frame has run since the click, so rest was read before the shake could move the button.
  EXPECT_TRUE(tweens.IsTweening(detail._transactionButtonTransform));
  Advance(0.3);
  EXPECT_EQ(detail._transactionButtonTransform->Transform().anchoredPosition, rest);
}

TEST_F(ShopTest, RefusalsInQuickSuccessionLeaveTheButtonAndTheGoldCounterWhereTheyStood) {
  AddShop({{"weapons", std::vector<Ref>{{sword}}}});
  player->SetCurrency(5);
  ShopView& view = OpenTobin(Shop::Mode::BUY);
  ShopDetailView& detail = Detail(view);
  SceneObject& button = *detail._transactionButtonTransform;
  SceneObject& funds = view.Object().GetComponentInChildren<AvailableFundsView>()->Object();
  Press(Row<ShopWeaponView>(view, 2, 0));
  Advance(0.3);
  Vector2 buttonRest = button.Transform().anchoredPosition, fundsRest = funds.Transform().anchoredPosition;
  // The taps come 0.05 s apart, sooner than a shake ends, so later refusals start while the button
  // is displaced. A shake that took the displaced position as its home would leave the button
  // further off after each tap.
  for (int tap = 0; tap < 4; ++tap) {
    Button(view, "Transaction").PointerClick.Raise();
    Advance(0.05);
  }
  EXPECT_NE(button.Transform().anchoredPosition, buttonRest) << "still shaking";
  Advance(0.5);
  EXPECT_EQ(button.Transform().anchoredPosition, buttonRest);
  EXPECT_EQ(funds.Transform().anchoredPosition, fundsRest);
}

TEST_F(ShopTest, GoodsThatDoNotResolveAreNotOfferedAndAKindWithNothingElseHasNoTab) {
  const std::string lost = Guid(90);
  AddShop({{"consumables", std::vector<Ref>{{lost}, {potion}}}, {"weapons", std::vector<Ref>{{lost}}}});
  ShopView& buying = OpenTobin(Shop::Mode::BUY);
  ASSERT_EQ(buying.Pages()[0]->Rows().size(), 1u);
  EXPECT_EQ(Title(Row<ShopConsumableView>(buying, 0, 0)), "Potion");
  EXPECT_FALSE(buying.Tabs()[2]->Object().ActiveSelf());
  EXPECT_TRUE(buying.Pages()[2]->Rows().empty());

  // Selling follows the same rule: owned armor that finds no record hides its tab. Armor that
  // resolves but may not be sold keeps the tab, as the next test shows.
  inventory->allArmor = {Armor::AssetReference(lost)};
  ShopView& selling = OpenTobin(Shop::Mode::SELL);
  EXPECT_FALSE(selling.Tabs()[3]->Object().ActiveSelf());
  EXPECT_TRUE(selling.Pages()[3]->Rows().empty());
}

TEST_F(ShopTest, SellingCountsDownOneRowOfCopiesAndLeavesOutWhatTheShopWillNotBuy) {
  AddShop({});
  inventory->allConsumables = {Consumables::Consumable::AssetReference(potion),
                               Consumables::Consumable::AssetReference(elixir),
                               Consumables::Consumable::AssetReference(potion),
                               Consumables::Consumable::AssetReference(potion)};
  inventory->allArmor = {Armor::AssetReference(plate)};
  nonSellable->keys = {elixir, plate};
  player->SetCurrency(0);
  ShopView& view = OpenTobin(Shop::Mode::SELL);

  // A tab whose items are all kept back still shows, with an empty page.
  EXPECT_TRUE(view.Tabs()[3]->Object().ActiveSelf());
  EXPECT_TRUE(view.Pages()[3]->Rows().empty());
  EXPECT_FALSE(view.Tabs()[2]->Object().ActiveSelf());
  ASSERT_EQ(view.Pages()[0]->Rows().size(), 1u);
  auto& row = Row<ShopConsumableView>(view, 0, 0);
  EXPECT_EQ(Title(row), "Potion (x3)");
  EXPECT_EQ(row.Price(), 8);

  // The third sale takes the last copy. The row is then hidden rather than given a new title, so
  // it still reads Potion.
  const char* titles[] = {"Potion (x2)", "Potion", "Potion"};
  for (int sale = 0; sale < 3; ++sale) {
    Press(row);
    EXPECT_EQ(Detail(view)._transactionButtonText->GetText(), "Sell: 8" + GOLD);
    Button(view, "Transaction").PointerClick.Raise();
    EXPECT_EQ(player->Currency(), 8 * (sale + 1));
    EXPECT_EQ(Title(row), titles[sale]);
  }
  EXPECT_FALSE(row.Object().ActiveSelf());
  EXPECT_EQ(inventory->allConsumables, std::vector<Consumables::Consumable::AssetReference>{
                                           Consumables::Consumable::AssetReference(elixir)});
}

TEST_F(ShopTest, ASaleNeverCarriesTheGoldPastTheMostThereCanBe) {
  // At half price this sells for 1000000000. Added to the 2000000000 already held it makes
  // 3000000000, beyond the 2147483647 an int32_t can hold, so the gold has to stop at that limit.
  potionRecord->value = 2000000000;
  AddShop({});
  inventory->allConsumables = {Consumables::Consumable::AssetReference(potion)};
  player->SetCurrency(2000000000);
  ShopView& view = OpenTobin(Shop::Mode::SELL);

  Press(Row<ShopConsumableView>(view, 0, 0));
  Button(view, "Transaction").PointerClick.Raise();
  EXPECT_EQ(player->Currency(), std::numeric_limits<int32_t>::max());
}

TEST_F(ShopTest, AShopThatCannotBeShownClosesAtOnceAndTheConversationGoesOn) {
  AddShop({}, FakeAssetLoader::Mode::FAIL);
  for (bool missing : {true, false}) {
    closed = 0;
    ShopView& view = Create();
    // Taken before opening, because the view is destroyed during the wait and can no longer be
    // asked.
    auto gone = view.Object().DestroyedFlag();
    view.OpenShop(missing ? Shop::AssetReference() : Shop::AssetReference(shopGuid), Shop::Mode::BUY,
                  [this] { ++closed; });
    Advance(0.3);
    EXPECT_EQ(closed, 1) << missing;
    EXPECT_TRUE(*gone);
    EXPECT_FLOAT_EQ(conversationGroup->Alpha(), 1);
  }
  EXPECT_EQ(loader->OpenHandleCount(), 0);
}

TEST_F(ShopTest, LeavingSlidesTheBarOutShowsTheConversationAndContinuesOnce) {
  AddShop({{"consumables", std::vector<Ref>{{potion}}}});
  ShopView& view = OpenTobin(Shop::Mode::BUY);
  auto gone = view.Object().DestroyedFlag();
  SceneObject& back = *view.Object().Find("SafeArea/Back");
  audio.played.clear();
  back.GetComponent<Vardune::UI::TapReceiver>()->PointerClick.Raise();
  // A second tap while the bar slides out must change nothing: one callback and one cancel sound
  // are expected further down.
  back.GetComponent<Vardune::UI::TapReceiver>()->PointerClick.Raise();
  EXPECT_EQ(closed, 0);
  EXPECT_FLOAT_EQ(conversationGroup->Alpha(), 0);
  Advance(0.3);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(*gone);
  EXPECT_FLOAT_EQ(conversationGroup->Alpha(), 1);
  EXPECT_EQ(audio.played, std::vector<std::string>{manifest->cancel.RuntimeKey()});
  EXPECT_EQ(loader->OpenHandleCount(), 0);
}

TEST_F(ShopTest, TheGoldCountersCountOnFromWhatTheyShowWhenTradesFollowQuickly) {
  AddShop({{"consumables", std::vector<Ref>{{potion}}}});
  player->SetCurrency(100);
  ShopView& view = OpenTobin(Shop::Mode::BUY);
  PanelRecorder panel;
  // Attached after the shop has opened, so the recorder sees the two trades and nothing from the
  // opening.
  view.Object().GetComponent<UpdateGoldOnPurchase>()->_characterDisplay = &panel;
  auto& funds = *view.Object().GetComponentInChildren<AvailableFundsView>();
  EXPECT_EQ(funds.ShownFunds(), 100);
  EXPECT_EQ(funds._fundsText->GetText(), "100" + GOLD);
  auto& row = Row<ShopConsumableView>(view, 0, 0);

  Press(row);
  Button(view, "Transaction").PointerClick.Raise();
  Advance(0.2);
  int halfway = funds.ShownFunds();
  EXPECT_LT(halfway, 100);
  EXPECT_GT(halfway, 85);
  Press(row);
  Button(view, "Transaction").PointerClick.Raise();
  Frame();
  // The second count goes from the number on display towards 70; starting again from 100 would
  // fail here. Equality is allowed because one frame may be too short to move a whole gold piece.
  EXPECT_LE(funds.ShownFunds(), halfway);
  Advance(0.6);
  EXPECT_EQ(funds.ShownFunds(), 70);
  EXPECT_FALSE(funds.IsCounting());
  // The player's own panel counts along after each trade.
  EXPECT_EQ(panel.goldAnimations, 2);
}

}  // namespace
