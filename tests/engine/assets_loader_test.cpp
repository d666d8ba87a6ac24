/*
 * Checks the references that name assets and the two loaders that turn them into handles: a fake
 * whose outcome a test can choose, and the real one on top of a ContentDatabase. A load returns a
 * handle at once; pending loads finish when ProcessCompletions runs, which also calls the
 * callbacks. A handle stays open until it is released, whether the load succeeded or not, and the
 * counts in the loader are how the tests find leaks. Copies of a handle share one load.
 */
#include <gtest/gtest.h>

#include "engine/assets/content_asset_loader.h"
#include "engine/assets/fake_asset_loader.h"
#include "engine/core/log.h"

using namespace Engine;

namespace {

struct Card : DataAssetOf<Card> {
  int32_t value = 0;
  std::vector<int32_t> runtimeList;
  // Only value is visited, so runtimeList takes no part in reading the JSON.
  void Describe(Data::FieldVisitor& v) override { v.Field("value", value); }
};
// A second type, for loads that ask for the wrong one and for assets that need a mode of their
// own.
struct Shield : DataAssetOf<Shield> {};

const AssetReference kCard("11111111111111111111111111111111");
const AssetReference kShield("22222222222222222222222222222222");
// No test adds an asset under this key, so loading it fails.
const AssetReference kMissing("33333333333333333333333333333333");

// Makes a new asset for each call, since the loader takes ownership of what it is given.
std::unique_ptr<Card> MakeCard(int value) {
  auto card = std::make_unique<Card>();
  card->value = value;
  return card;
}

}  // namespace

// A GUID is valid with exactly 32 hex digits in either case; the cases try 31 digits, 33, a "g",
// hyphens and nothing at all.
TEST(AssetReference, RuntimeKeysAndValidity) {
  struct Case {
    std::string guid, sub, key;
    bool valid;
  } cases[] = {
      {"0123456789abcdefABCDEF0123456789", "", "0123456789abcdefABCDEF0123456789", true},
      {"0123456789abcdefABCDEF0123456789", "ford", "0123456789abcdefABCDEF0123456789[ford]", true},
      {"0123456789abcdefABCDEF012345678", "", "0123456789abcdefABCDEF012345678", false},
      {"0123456789abcdefABCDEF01234567890", "", "0123456789abcdefABCDEF01234567890", false},
      {"0123456789abcdefABCDEF012345678g", "x", "0123456789abcdefABCDEF012345678g[x]", false},
      {"01234567-89ab-cdef-0123-456789abcdef", "", "01234567-89ab-cdef-0123-456789abcdef", false},
      {"", "", "", false},
  };
  for (const auto& c : cases) {
    AssetReference ref(c.guid, c.sub);
    // The key is put together even from an invalid GUID, and taking it apart must give the same
    // reference back, with its upper and lower case kept.
    EXPECT_EQ(ref.RuntimeKey(), c.key);
    EXPECT_EQ(ref.RuntimeKeyIsValid(), c.valid) << c.key;
    EXPECT_EQ(AssetReference::FromRuntimeKey(c.key), ref) << c.key;
  }
}

TEST(FakeAssetLoader, CompletesAtOnceLaterOrFailsAndCountsHandles) {
  FakeAssetLoader loader;
  loader.Add(kCard, MakeCard(7));
  loader.Add(kShield, std::make_unique<Shield>());

  // At once: the callback runs inside Completed.
  auto now = loader.LoadAssetAsync<Card>(kCard);
  EXPECT_TRUE(now.Succeeded());
  int calls = 0;
  now.Completed([&](AssetHandle<Card> h) {
    ++calls;
    EXPECT_EQ(h.Result()->value, 7);
  });
  EXPECT_EQ(calls, 1);

  // Later: pending until the next ProcessCompletions.
  loader.SetMode(kShield, FakeAssetLoader::Mode::LATER);
  auto later = loader.LoadAssetAsync<Shield>(kShield);
  // Adds 10 where the first callback added 1, so the total of 11 shows that each ran exactly once.
  later.Completed([&](AssetHandle<Shield> h) { calls += h.Succeeded() ? 10 : 0; });
  EXPECT_FALSE(later.IsDone());
  EXPECT_EQ(calls, 1);
  loader.ProcessCompletions();
  EXPECT_EQ(calls, 11);
  EXPECT_NE(later.Result(), nullptr);

  // Failures: forced, missing asset, wrong type.
  loader.SetMode(kCard, FakeAssetLoader::Mode::FAIL);
  // The mode applies to loads started from now on; the handle from the first load keeps its
  // result.
  auto failed = loader.LoadAssetAsync<Card>(kCard);
  auto missing = loader.LoadAssetAsync<Card>(kMissing);
  loader.SetMode(kShield, FakeAssetLoader::Mode::AT_ONCE);
  // The shield exists and loads at once, but it is asked for as a Card, so the load fails instead
  // of giving a pointer of the wrong type.
  auto wrongType = loader.LoadAssetAsync<Card>(kShield);
  for (auto* h : {&failed, &missing, &wrongType}) {
    EXPECT_EQ(h->Status(), AsyncOperationStatus::FAILED);
    EXPECT_EQ(h->Result(), nullptr);
  }

  // Failed loads count too: now, later, failed, missing and wrongType make five. For kCard it is
  // two, now and failed.
  EXPECT_EQ(loader.OpenHandleCount(), 5);
  EXPECT_EQ(loader.ReferenceCount(kCard), 2);
  // Copying a handle does not start another load, so the count of kCard stays at two until the
  // release below.
  AssetHandle<Card> copy = now;
  now.Release();
  copy.Release();  // the same load: released once
  EXPECT_FALSE(copy.IsValid());
  EXPECT_EQ(copy.Result(), nullptr);
  EXPECT_EQ(loader.ReferenceCount(kCard), 1);
  later.Release();
  failed.Release();
  missing.Release();
  // One line for each load in the order of release: now, later, failed, missing. The second
  // release through copy adds none.
  EXPECT_EQ(loader.Releases(), (std::vector<std::string>{kCard.RuntimeKey(), kShield.RuntimeKey(),
                                                         kCard.RuntimeKey(), kMissing.RuntimeKey()}));
  EXPECT_EQ(loader.OpenHandleCount(), 1);  // wrongType leaked: it shows
}

TEST(FakeAssetLoader, ReleasedBeforeCompletionNeverCallsBack) {
  FakeAssetLoader loader;
  loader.Add(kCard, MakeCard(1));
  loader.SetDefaultMode(FakeAssetLoader::Mode::LATER);
  auto h = loader.LoadAssetAsync<Card>(kCard);
  bool called = false;
  h.Completed([&](AssetHandle<Card>) { called = true; });
  // Releasing a pending load cancels its callback, so an owner that is going away can release its
  // handle and not be called afterwards.
  h.Release();
  loader.ProcessCompletions();
  EXPECT_FALSE(called);
  EXPECT_EQ(loader.OpenHandleCount(), 0);

  // Given back once done instead: open while in flight, then released without a callback.
  auto pending = loader.LoadAssetAsync<Card>(kCard);
  pending.Completed([&](AssetHandle<Card>) { called = true; });
  // Differs from Release in its timing: the handle counts as open until the load completes, which
  // the checks before and after ProcessCompletions show.
  pending.ReleaseWhenDone();
  EXPECT_EQ(loader.OpenHandleCount(), 1);
  loader.ProcessCompletions();
  EXPECT_FALSE(called);
  EXPECT_FALSE(pending.IsValid());
  EXPECT_EQ(loader.OpenHandleCount(), 0);
  EXPECT_EQ(loader.Releases(), (std::vector<std::string>{kCard.RuntimeKey(), kCard.RuntimeKey()}));
}

TEST(ContentAssetLoader, LoadsFromTheDatabaseOnALaterFrameAndCopies) {
  Data::TypeRegistry types;
  types.Register<Card>("Card");
  ContentDatabase db(types);
  db.AddAssetText("card.json", R"({"guid": "11111111111111111111111111111111", "type": "Card", "value": 4})");
  db.ResolveReferences();
  ContentAssetLoader loader(db);
  // Catches the message about the missing asset, which is checked below for the key.
  LogCapture log;

  auto h = loader.LoadAssetAsync<Card>(kCard);
  auto gone = loader.LoadAssetAsync<Card>(kMissing);
  std::vector<std::string> order;
  h.Completed([&](AssetHandle<Card>) {
    order.push_back("card");
    // A load started from a callback completes on the next frame.
    auto again = loader.LoadAssetAsync<Card>(kCard);
    // A load started during the pass is not finished in the same pass. Otherwise a callback that
    // keeps loading could hold ProcessCompletions in a loop.
    EXPECT_FALSE(again.IsDone());
    again.Release();
  });
  gone.Completed([&](AssetHandle<Card> done) { order.push_back(done.Succeeded() ? "?" : "failed"); });
  EXPECT_FALSE(h.IsDone());
  loader.ProcessCompletions();
  // Callbacks run in the order the loads were started, and a failed load calls back as well.
  EXPECT_EQ(order, (std::vector<std::string>{"card", "failed"}));
  EXPECT_TRUE(log.Contains("33333333333333333333333333333333"));

  std::unique_ptr<Card> copy = h.CopyResult();
  ASSERT_NE(copy, nullptr);
  copy->value = 99;
  EXPECT_EQ(h.Result()->value, 4);
  // The result is the object in the database itself, shared by all who load it. CopyResult is the
  // way to get one that can be changed, as the 99 above shows.
  EXPECT_EQ(h.Result(), db.Find(kCard));
  h.Release();
  gone.Release();
  EXPECT_EQ(loader.OpenHandleCount(), 0);
}

// Enough loads to make the loader sweep finished ones: released and dropped loads leave the
// counts, kept ones and pending ones the loader still holds stay, and handles outliving the
// loader stay safe.
TEST(FakeAssetLoader, CountsStayRightAcrossManyLoadsAndOutliveTheLoader) {
  // Declared outside the block so that these handles are still there after the loader has been
  // destroyed.
  std::vector<AssetHandle<Card>> kept;
  AssetHandle<Card> waiting;
  int calls = 0;
  {
    FakeAssetLoader loader;
    loader.Add(kCard, MakeCard(1));
    loader.SetMode(kShield, FakeAssetLoader::Mode::LATER);
    // Four ways to treat a handle, taken in turn, which gives 100 loads of each.
    for (int i = 0; i < 400; ++i) {
      switch (i % 4) {
        case 0: kept.push_back(loader.LoadAssetAsync<Card>(kCard)); break;
        case 1: loader.LoadAssetAsync<Card>(kCard).Release(); break;
        case 2: loader.LoadAssetAsync<Card>(kCard); break;    // done and dropped: nothing holds it
        case 3: loader.LoadAssetAsync<Card>(kShield); break;  // dropped while pending: a leak shows
      }
    }
    // The 100 kept cards and the 100 pending shields. Loads that were released, or finished and
    // dropped, no longer count.
    EXPECT_EQ(loader.OpenHandleCount(), 200);
    EXPECT_EQ(loader.ReferenceCount(kCard), 100);
    EXPECT_EQ(loader.ReferenceCount(kShield), 100);
    // Releasing 40 of the kept cards takes the total from 200 to 160 and the cards from 100 to 60.
    for (size_t i = 0; i < 40; ++i) kept[i].Release();
    EXPECT_EQ(loader.OpenHandleCount(), 160);
    EXPECT_EQ(loader.ReferenceCount(kCard), 60);
    // Shields are set to complete later and ProcessCompletions is not called, so this load is
    // still pending when the block ends.
    waiting = loader.LoadAssetAsync<Card>(kShield);
    waiting.Completed([&](AssetHandle<Card>) { ++calls; });
  }
  // The loader is gone: its pending load never completes, and releasing handles is harmless.
  EXPECT_EQ(calls, 0);
  waiting.Release();
  for (auto& h : kept) h.Release();
  EXPECT_FALSE(waiting.IsValid());
  EXPECT_FALSE(kept.back().IsValid());
}
