#pragma once
// Asynchronous typed loads of content assets. A load returns a handle; its completion
// callback runs on the main thread, at once when the load is already done or later from the
// loader's ProcessCompletions, which the frame loop calls once a frame. Whoever starts a load
// keeps the handle and releases it when the asset is no longer shown; the loader counts the
// handles that are not released, so a leak shows.
//
//   AssetHandle<Location> h = loader.LoadAssetAsync<Location>(ref);
//   h.Completed([](AssetHandle<Location> done) { if (done.Succeeded()) Show(*done.Result()); });
//   ...
//   h.Release();
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/data/data_asset.h"

namespace Engine {

enum class AsyncOperationStatus { NONE = 0, SUCCEEDED = 1, FAILED = 2 };

class IAssetLoader;

// The shared state of one load; handles are views of it.
struct LoadOperation : std::enable_shared_from_this<LoadOperation> {
  using Callback = std::function<void(LoadOperation&)>;

  AssetReference reference;
  AsyncOperationStatus status = AsyncOperationStatus::NONE;
  DataAsset* result = nullptr;
  std::string error;
  bool released = false;
  // Released as soon as it completes, running no callbacks (its owner went away meanwhile).
  bool releaseWhenDone = false;
  IAssetLoader* loader = nullptr;
  bool (*accepts)(const DataAsset&) = nullptr;
  // Run in the order added; nearly every load has one, kept apart so it needs no list. They
  // get the operation when run, so they hold no pointer to it of their own.
  Callback callback;
  std::vector<Callback> moreCallbacks;

  void AddCallback(Callback run) {
    if (!callback) {
      callback = std::move(run);
    } else {
      moreCallbacks.push_back(std::move(run));
    }
  }
  void ClearCallbacks() {
    callback = nullptr;
    moreCallbacks.clear();
  }
};

class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;

  template <class T>
  class Handle;

  template <class T>
  Handle<T> LoadAssetAsync(AssetReference reference) {
    auto op = std::make_shared<LoadOperation>();
    op->reference = std::move(reference);
    op->loader = this;
    op->accepts = [](const DataAsset& a) {
      if constexpr (std::is_same_v<T, DataAsset>) {
        return true;
      } else {
        return dynamic_cast<const T*>(&a) != nullptr;
      }
    };
    StartLoad(op);
    return Handle<T>(op);
  }

  // Completes the loads that became ready, running their callbacks. Called once a frame.
  virtual void ProcessCompletions() = 0;
  // Handles given out and not yet released: all of them, or those of one reference.
  virtual int OpenHandleCount() const = 0;
  virtual int ReferenceCount(const AssetReference& reference) const = 0;
  // Releases the load behind a handle; further releases of it do nothing.
  virtual void Release(LoadOperation& op) = 0;

 protected:
  virtual void StartLoad(std::shared_ptr<LoadOperation> op) = 0;
};

template <class T>
class IAssetLoader::Handle {
 public:
  Handle() = default;

  // Issued and not yet released.
  bool IsValid() const { return _op && !_op->released; }
  AsyncOperationStatus Status() const { return _op ? _op->status : AsyncOperationStatus::NONE; }
  bool IsDone() const { return Status() != AsyncOperationStatus::NONE; }
  bool Succeeded() const { return Status() == AsyncOperationStatus::SUCCEEDED; }
  const std::string& Error() const {
    static const std::string none;
    return _op ? _op->error : none;
  }
  const AssetReference& Reference() const {
    static const AssetReference none;
    return _op ? _op->reference : none;
  }
  // The loaded asset, until the handle is released.
  T* Result() const { return IsValid() && Succeeded() ? dynamic_cast<T*>(_op->result) : nullptr; }
  // A private copy of the loaded asset, or null.
  std::unique_ptr<T> CopyResult() const {
    T* r = Result();
    if (!r) return nullptr;
    std::unique_ptr<DataAsset> copy = r->Clone();
    T* typed = dynamic_cast<T*>(copy.get());
    if (!typed) return nullptr;
    copy.release();
    return std::unique_ptr<T>(typed);
  }

  // Runs callback once the load is done: at once when it already is, else from
  // ProcessCompletions. Not run once the handle is released.
  // Any callable taking the handle; kept as it is, so a small one (a pointer or two, trivially
  // copyable) costs no allocation.
  template <class F>
  void Completed(F&& callback) {
    static_assert(std::is_invocable_v<F&, Handle<T>>, "a completion callback takes the handle");
    if (!IsValid()) return;
    if (IsDone()) {
      callback(*this);
      return;
    }
    _op->AddCallback([callback = std::decay_t<F>(std::forward<F>(callback))](LoadOperation& op) mutable {
      callback(Handle<T>(op.shared_from_this()));
    });
  }

  // For an owner that goes away while the load may still be in flight: drops the callbacks and
  // gives the handle back once the load completes (at once when it already has).
  void ReleaseWhenDone() {
    if (!IsValid()) return;
    if (IsDone() || !_op->loader) {
      Release();
      return;
    }
    _op->ClearCallbacks();
    _op->releaseWhenDone = true;
  }

  void Release() {
    if (!IsValid()) return;
    if (_op->loader) {
      _op->loader->Release(*_op);
    } else {
      _op->released = true;
    }
  }

 private:
  friend class IAssetLoader;
  explicit Handle(std::shared_ptr<LoadOperation> op) : _op(std::move(op)) {}
  std::shared_ptr<LoadOperation> _op;
};

template <class T>
using AssetHandle = IAssetLoader::Handle<T>;

// Shared bookkeeping of loaders: open handles, reference counts, completing operations.
class AssetLoaderBase : public IAssetLoader {
 public:
  ~AssetLoaderBase() override;
  int OpenHandleCount() const override;
  int ReferenceCount(const AssetReference& reference) const override;
  void Release(LoadOperation& op) override;

 protected:
  // Tracks a new operation (call from StartLoad).
  void Track(const std::shared_ptr<LoadOperation>& op);
  // Completes with the asset (failed when null or not of the asked type) and runs callbacks.
  static void Complete(LoadOperation& op, DataAsset* asset, std::string error = {});
  virtual void OnReleased(LoadOperation&) {}

 private:
  // Operations issued and perhaps still open. Finished ones are swept out only once the list
  // has doubled since the last sweep, so tracking stays amortised constant per load.
  std::vector<std::weak_ptr<LoadOperation>> _open;
  size_t _sweepAt = 64;
};

}  // namespace Engine
