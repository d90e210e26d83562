#pragma once
// A reference from content to a data asset by its path under content/
// ("data/stages.json"). It always points at a valid asset: a file that fails
// to load gives a default-valued asset after one warning.
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/core/Fields.h"

namespace Engine {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string path, T* asset) : path_(std::move(path)), asset_(asset) {}

  T* Get() const { return asset_; }
  T* operator->() const { return asset_; }
  T& operator*() const { return *asset_; }
  explicit operator bool() const { return asset_ != nullptr; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  T* asset_ = nullptr;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static constexpr std::string_view NAME = "asset";
  static void Read(AssetRef<T>& f, const Json& v, ReadContext& ctx) {
    if (v.is_null()) {
      f = {};
      return;
    }
    if (!v.is_string()) {
      ctx.Problem("expected the path of a " + std::string(T::KIND) + " asset, got " + JsonTypeName(v));
      return;
    }
    if (ctx.Assets() == nullptr) {
      ctx.Problem("assets cannot be referenced here");
      return;
    }
    const std::string path = v.get<std::string>();
    f = AssetRef<T>(path, ctx.Assets()->template Load<T>(path, &ctx));
  }
  static void Write(const AssetRef<T>& f, Json& out) {
    out = f.Path().empty() ? Json(nullptr) : Json(f.Path());
  }
  static void Copy(AssetRef<T>& d, const AssetRef<T>& s, CloneContext&) { d = s; }
};

}  // namespace Engine
