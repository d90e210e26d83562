// atlas_packer: packs the rasterised art into one atlas image and writes the
// metadata the game reads (regions, pivots, slice insets, clips).
//   atlas_packer MANIFEST RAW_DIR OUT_DIR
// MANIFEST lists every sheet: {"sheets": [{"name": "hero_walk_down", "frames": 4,
//   "pivot": [0.5, 0.1], "ppu": 96, "border": [l, b, r, t], "fps": 8, "loop": true,
//   "events": [{"time": 0.25, "function": "Footstep"}]}]}
// RAW_DIR/<name>.png holds the sheet; a sheet of N frames is N equal columns,
// packed as <name>_0 ... <name>_<N-1> and listed as the clip <name>.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/AtlasMetadata.h"

namespace {

constexpr int PADDING = 2;  // pixels around each region, filled by extruding its edge

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

struct Piece {
  Engine::AtlasSpriteEntry entry;
  Image image;
};

bool Fail(const std::string& message) {
  std::fprintf(stderr, "atlas_packer: %s\n", message.c_str());
  return false;
}

bool Pack(std::vector<Piece>& pieces, int size) {
  std::vector<stbrp_rect> rects(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = pieces[i].image.w + 2 * PADDING;
    rects[i].h = pieces[i].image.h + 2 * PADDING;
  }
  std::vector<stbrp_node> nodes(static_cast<size_t>(size));
  stbrp_context ctx;
  stbrp_init_target(&ctx, size, size, nodes.data(), size);
  if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 0) return false;
  for (const stbrp_rect& r : rects) {
    Piece& p = pieces[static_cast<size_t>(r.id)];
    p.entry.x = r.x + PADDING;
    p.entry.y = r.y + PADDING;
  }
  return true;
}

void Blit(Image& atlas, const Piece& p) {
  for (int y = -PADDING; y < p.image.h + PADDING; ++y) {
    for (int x = -PADDING; x < p.image.w + PADDING; ++x) {
      const int sx = std::clamp(x, 0, p.image.w - 1), sy = std::clamp(y, 0, p.image.h - 1);
      const int dx = p.entry.x + x, dy = p.entry.y + y;
      if (dx < 0 || dy < 0 || dx >= atlas.w || dy >= atlas.h) continue;
      std::memcpy(&atlas.px[(static_cast<size_t>(dy) * atlas.w + dx) * 4],
                  &p.image.px[(static_cast<size_t>(sy) * p.image.w + sx) * 4], 4);
    }
  }
}

// Reads one manifest's sheets into `pieces` and `meta`'s clips. Several
// manifests make one atlas, so each art script keeps a manifest of its own.
bool ReadManifest(const std::string& manifestPath, const std::filesystem::path& rawDir, Engine::AtlasMetadata& meta,
                  std::vector<Piece>& pieces, bool first) {
  std::ifstream in(manifestPath);
  if (!in) return Fail("manifest '" + manifestPath + "' not found");
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("sheets") || !manifest["sheets"].is_array()) {
    return Fail("manifest '" + manifestPath + "' has no \"sheets\" list");
  }
  if (first) meta.image = manifest.value("image", std::string("sprites.png"));
  for (const nlohmann::json& sheet : manifest["sheets"]) {
    const std::string name = sheet.value("name", std::string());
    const int frames = std::max(1, sheet.value("frames", 1));
    const std::string file = (rawDir / (name + ".png")).string();
    Image img;
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &img.w, &img.h, &channels, 4);
    if (data == nullptr) return Fail("sheet '" + file + "' could not be read");
    img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
    stbi_image_free(data);
    if (img.w % frames != 0)
      return Fail("sheet '" + name + "' is not " + std::to_string(frames) + " equal frames wide");
    const int fw = img.w / frames;
    Engine::AtlasClipEntry clip;
    clip.name = name;
    clip.fps = sheet.value("fps", 8.0f);
    clip.loop = sheet.value("loop", true);
    for (const nlohmann::json& e : sheet.value("events", nlohmann::json::array())) {
      clip.events.push_back({e.value("time", 0.0f), e.value("function", std::string())});
    }
    for (int f = 0; f < frames; ++f) {
      Piece p;
      p.entry.name = frames == 1 ? name : name + "_" + std::to_string(f);
      p.entry.w = fw;
      p.entry.h = img.h;
      const nlohmann::json pivot = sheet.value("pivot", nlohmann::json::array({0.5, 0.5}));
      p.entry.pivotX = pivot[0].get<float>();
      p.entry.pivotY = pivot[1].get<float>();
      p.entry.pixelsPerUnit = sheet.value("ppu", 96.0f);
      const nlohmann::json border = sheet.value("border", nlohmann::json::array({0, 0, 0, 0}));
      for (int i = 0; i < 4; ++i) p.entry.border[i] = border[static_cast<size_t>(i)].get<float>();
      p.image.w = fw;
      p.image.h = img.h;
      p.image.px.resize(static_cast<size_t>(fw) * img.h * 4);
      for (int y = 0; y < img.h; ++y) {
        std::memcpy(&p.image.px[static_cast<size_t>(y) * fw * 4],
                    &img.px[(static_cast<size_t>(y) * img.w + f * fw) * 4], static_cast<size_t>(fw) * 4);
      }
      clip.frames.push_back(p.entry.name);
      pieces.push_back(std::move(p));
    }
    if (frames > 1 || sheet.contains("fps")) meta.clips.push_back(std::move(clip));
  }
  return true;
}

bool Run(const std::vector<std::string>& manifestPaths, const std::filesystem::path& rawDir,
         const std::filesystem::path& outDir) {
  Engine::AtlasMetadata meta;
  std::vector<Piece> pieces;
  for (size_t m = 0; m < manifestPaths.size(); ++m) {
    if (!ReadManifest(manifestPaths[m], rawDir, meta, pieces, m == 0)) return false;
  }
  // A name in two manifests would leave one of the sprites unreachable.
  std::set<std::string> names;
  for (const Piece& p : pieces) {
    if (!names.insert(p.entry.name).second) return Fail("sprite '" + p.entry.name + "' is drawn twice");
  }
  // 2048 is the largest texture every GL ES 3.0 device must take.
  int size = 256;
  while (!Pack(pieces, size)) {
    size *= 2;
    if (size > 2048) return Fail("the art does not fit a 2048 atlas; split it into two atlases");
  }
  Image atlas{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  for (const Piece& p : pieces) {
    Blit(atlas, p);
    meta.sprites.push_back(p.entry);
  }
  meta.width = size;
  meta.height = size;
  std::filesystem::create_directories(outDir);
  const std::string imagePath = (outDir / meta.image).string();
  if (stbi_write_png(imagePath.c_str(), size, size, 4, atlas.px.data(), size * 4) == 0) {
    return Fail("could not write '" + imagePath + "'");
  }
  const std::filesystem::path metaPath = outDir / (std::filesystem::path(meta.image).stem().string() + ".json");
  std::ofstream out(metaPath);
  out << Engine::WriteAtlasMetadata(meta).dump(1) << "\n";
  if (!out) return Fail("could not write '" + metaPath.string() + "'");
  std::printf("atlas_packer: %zu sprites, %zu clips in a %dx%d atlas\n", meta.sprites.size(), meta.clips.size(), size,
              size);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: atlas_packer MANIFEST [MANIFEST...] RAW_DIR OUT_DIR\n");
    return 2;
  }
  const std::vector<std::string> manifests(argv + 1, argv + argc - 2);
  return Run(manifests, argv[argc - 2], argv[argc - 1]) ? 0 : 1;
}
