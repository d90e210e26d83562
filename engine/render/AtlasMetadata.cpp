/*
 * Converts atlas metadata to JSON and back. Writing copies the fields as they are; reading checks
 * them, and falls back to defaults or drops single entries so that one bad value does not cost the
 * whole atlas. The atlas size is read before the sprites because each region is tested against it.
 * A result can therefore come with a non-empty `error`, and only a document of the wrong kind
 * gives no result.
 */
#include "engine/render/AtlasMetadata.h"

#include <cmath>

#include "engine/core/JsonMembers.h"

namespace Engine {

// Floats are compared exactly, with no tolerance, so a NaN makes an entry unequal even to itself.
bool AtlasSpriteEntry::operator==(const AtlasSpriteEntry& o) const {
  for (int i = 0; i < 4; ++i) {
    if (border[i] != o.border[i]) return false;
  }
  return name == o.name && x == o.x && y == o.y && w == o.w && h == o.h && pivotX == o.pivotX && pivotY == o.pivotY &&
         pixelsPerUnit == o.pixelsPerUnit;
}

nlohmann::json WriteAtlasMetadata(const AtlasMetadata& atlas) {
  nlohmann::json doc = {
      {"kind", "SpriteAtlas"}, {"image", atlas.image}, {"width", atlas.width}, {"height", atlas.height}};
  nlohmann::json sprites = nlohmann::json::array();
  for (const AtlasSpriteEntry& s : atlas.sprites) {
    // In nlohmann's brace lists, a list made up of pairs that start with a string becomes an
    // object, while a plain list of numbers, as for pivot and border, becomes an array.
    sprites.push_back({{"name", s.name},
                       {"x", s.x},
                       {"y", s.y},
                       {"w", s.w},
                       {"h", s.h},
                       {"pivot", {s.pivotX, s.pivotY}},
                       {"ppu", s.pixelsPerUnit},
                       {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}});
  }
  doc["sprites"] = std::move(sprites);
  nlohmann::json clips = nlohmann::json::array();
  for (const AtlasClipEntry& c : atlas.clips) {
    nlohmann::json events = nlohmann::json::array();
    for (const AtlasClipEvent& e : c.events) events.push_back({{"time", e.time}, {"function", e.function}});
    clips.push_back({{"name", c.name}, {"fps", c.fps}, {"loop", c.loop}, {"frames", c.frames}, {"events", events}});
  }
  doc["clips"] = std::move(clips);
  // Left out for a single-page atlas; the reader takes a missing key as no pages.
  if (!atlas.pages.empty()) doc["pages"] = atlas.pages;
  return doc;
}

namespace {
// A whole number of pixels; 0 (no bound) when missing or not one.
int Dimension(const nlohmann::json& doc, const char* key) {
  const Json* v = FindMember(doc, key);
  if (v == nullptr || !v->is_number_integer()) return 0;
  const int64_t n = v->get<int64_t>();
  // The largest size accepted is 65536. A value such as 1024.0 is stored as a float and so counts
  // as no bound.
  return n > 0 && n <= (1 << 16) ? static_cast<int>(n) : 0;
}

bool ReadSprite(const nlohmann::json& j, AtlasSpriteEntry& s, int atlasW, int atlasH) {
  // The object test comes first because value() throws on other types. The string test also proves
  // the key is there, which the const operator[] on the next line requires.
  if (!j.is_object() || !j.value("name", nlohmann::json()).is_string()) return false;
  s.name = j["name"].get<std::string>();
  auto num = [&](const char* key, auto& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    // The limit keeps the cast to int defined and lets x + w and y + h be added without overflow.
    // On any refusal `out` keeps its earlier value.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return false;
    // Takes the type of the target, so int fields are cut towards zero: 3.9 becomes 3, and a width
    // of 0.5 becomes 0 and is refused below.
    out = static_cast<std::decay_t<decltype(out)>>(v);
    return true;
  };
  if (!num("x", s.x) || !num("y", s.y) || !num("w", s.w) || !num("h", s.h)) return false;
  if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0) return false;
  // In an atlas 1024 wide, a sprite at x 1000 with w 32 ends at 1032 and is refused. A width of 0
  // skips the test.
  if (atlasW > 0 && (s.x + s.w > atlasW || s.y + s.h > atlasH)) return false;
  // The result is ignored on purpose: a missing or unusable density leaves the default, and zero
  // or a negative one is replaced by 64.
  num("ppu", s.pixelsPerUnit);
  if (!(s.pixelsPerUnit > 0.0f)) s.pixelsPerUnit = 64.0f;
  if (const auto p = j.find("pivot");
      p != j.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
    // Read into locals first, so a pivot with one bad half changes neither.
    float x = s.pivotX, y = s.pivotY;
    if (Detail::ToFloat((*p)[0], x) && Detail::ToFloat((*p)[1], y)) {
      s.pivotX = x;
      s.pivotY = y;
    }
  }
  if (const auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4) {
    for (size_t i = 0; i < 4; ++i) {
      float inset = 0.0f;
      // Unlike the pivot, each side stands alone: an unreadable inset stays 0 and a negative one
      // becomes 0.
      if (Detail::ToFloat((*b)[i], inset)) s.border[i] = std::fmax(0.0f, inset);
    }
  }
  return true;
}
// Pages lie beside the first file: a name that could reach elsewhere (a
// folder, "..") or that names no metadata file is refused.
bool IsPlainPageName(const nlohmann::json& page) {
  if (!page.is_string()) return false;
  const std::string& name = page.get_ref<const std::string&>();
  // The leading dot test refuses ".." as well as hidden files.
  if (name.empty() || name.size() > 255 || name[0] == '.') return false;
  if (name.find_first_of("/\\:") != std::string::npos) return false;
  // The length test comes first, so size() - 5 cannot wrap round and a bare ".json" is refused.
  // The ending is case-sensitive.
  return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}
}  // namespace

std::optional<AtlasMetadata> ReadAtlasMetadata(const nlohmann::json& doc, std::string& error) {
  error.clear();
  if (!IsKind(doc, "SpriteAtlas")) {
    error = "not a sprite atlas (kind must be \"SpriteAtlas\")";
    return std::nullopt;
  }
  AtlasMetadata atlas;
  atlas.image = StringOr(doc, "image", std::string());
  atlas.width = Dimension(doc, "width");
  atlas.height = Dimension(doc, "height");
  if (const auto it = doc.find("sprites"); it != doc.end() && it->is_array()) {
    for (size_t i = 0; i < it->size(); ++i) {
      AtlasSpriteEntry s;
      if (ReadSprite((*it)[i], s, atlas.width, atlas.height)) {
        atlas.sprites.push_back(std::move(s));
      } else {
        // The number is the place in the file's list, which differs from the index in
        // atlas.sprites once an entry has been dropped.
        error += "sprite " + std::to_string(i) + " has a bad region; ";
      }
    }
  }
  if (const auto it = doc.find("clips"); it != doc.end() && it->is_array()) {
    for (const nlohmann::json& j : *it) {
      if (!j.is_object() || !j.value("name", nlohmann::json()).is_string()) continue;
      AtlasClipEntry c;
      c.name = j["name"].get<std::string>();
      const auto fps = j.find("fps");
      // A rate outside 0 to 1000, both ends excluded, leaves the default of 8.
      if (fps != j.end() && fps->is_number() && fps->get<double>() > 0.0 && fps->get<double>() < 1000.0)
        c.fps = fps->get<float>();
      if (const auto loop = j.find("loop"); loop != j.end() && loop->is_boolean()) c.loop = loop->get<bool>();
      if (const auto f = j.find("frames"); f != j.end() && f->is_array()) {
        for (const nlohmann::json& name : *f) {
          // Names are not looked up among the sprites read here, since a clip may use frames from
          // another page.
          if (name.is_string()) c.frames.push_back(name.get<std::string>());
        }
      }
      if (const auto e = j.find("events"); e != j.end() && e->is_array()) {
        for (const nlohmann::json& ev : *e) {
          float time = 0.0f;
          const Json* function = FindMember(ev, "function");
          const Json* at = FindMember(ev, "time");
          if (function != nullptr && function->is_string() && at != nullptr && Detail::ToFloat(*at, time)) {
            c.events.push_back({time, function->get<std::string>()});
          }
        }
      }
      atlas.clips.push_back(std::move(c));
    }
  }
  if (const auto it = doc.find("pages"); it != doc.end() && it->is_array()) {
    for (const nlohmann::json& page : *it) {
      if (IsPlainPageName(page)) {
        atlas.pages.push_back(page.get<std::string>());
      } else {
        error += "a page is not a plain file name beside the atlas; ";
      }
    }
  }
  return atlas;
}

}  // namespace Engine
