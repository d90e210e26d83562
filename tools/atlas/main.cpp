// atlas_packer: packs the rasterised art into atlas images (pages of at most
// 2048 pixels) and writes the metadata the game reads (regions, pivots, slice
// insets, clips, the further pages).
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

// Places pieces[first, last) in a square of `size`, writing their positions;
// false when they do not all fit (the positions are then meaningless).
bool Pack(std::vector<Piece>& pieces, size_t first, size_t last, int size) {
  std::vector<stbrp_rect> rects(last - first);
  for (size_t i = 0; i < rects.size(); ++i) {
    const Piece& p = pieces[first + i];
    rects[i].id = static_cast<int>(i);
    rects[i].w = p.image.w + 2 * PADDING;
    rects[i].h = p.image.h + 2 * PADDING;
  }
  std::vector<stbrp_node> nodes(static_cast<size_t>(size));
  stbrp_context ctx;
  stbrp_init_target(&ctx, size, size, nodes.data(), size);
  if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 0) return false;
  for (const stbrp_rect& r : rects) {
    Piece& p = pieces[first + static_cast<size_t>(r.id)];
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

// The smallest square that takes pieces[first, last) (their positions
// written), or 0 when even 2048 does not.
int PackedSize(std::vector<Piece>& pieces, size_t first, size_t last) {
  for (int size = 256; size <= 2048; size *= 2) {
    if (Pack(pieces, first, last, size)) return size;
  }
  return 0;
}

// How many pieces from `first` on fit one 2048 page (binary search: packing
// is monotone enough for a prefix, and exact for the answer it returns).
// Trials only write positions, which the page's own packing rewrites.
size_t LargestPackablePrefix(std::vector<Piece>& pieces, size_t first) {
  auto fits = [&](size_t count) { return PackedSize(pieces, first, first + count) != 0; };
  size_t low = 0, high = pieces.size() - first;
  if (fits(high)) return high;
  while (low + 1 < high) {
    const size_t mid = low + (high - low) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

bool WritePage(std::vector<Piece>& pieces, Engine::AtlasMetadata& meta, const std::filesystem::path& outDir) {
  const int size = pieces.empty() ? 256 : PackedSize(pieces, 0, pieces.size());
  if (size == 0) return Fail("a page of " + std::to_string(pieces.size()) + " sprites no longer packs");
  Image atlas{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
  for (const Piece& p : pieces) {
    Blit(atlas, p);
    meta.sprites.push_back(p.entry);
  }
  meta.width = size;
  meta.height = size;
  const std::string imagePath = (outDir / meta.image).string();
  if (stbi_write_png(imagePath.c_str(), size, size, 4, atlas.px.data(), size * 4) == 0) {
    return Fail("could not write '" + imagePath + "'");
  }
  const std::filesystem::path metaPath = outDir / (std::filesystem::path(meta.image).stem().string() + ".json");
  std::ofstream out(metaPath);
  out << Engine::WriteAtlasMetadata(meta).dump(1) << "\n";
  if (!out) return Fail("could not write '" + metaPath.string() + "'");
  std::printf("atlas_packer: %zu sprites, %zu clips in the %dx%d atlas %s\n", meta.sprites.size(), meta.clips.size(),
              size, size, meta.image.c_str());
  return true;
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
  // Pages of at most 2048 pixels, the largest texture every GL ES 3.0 device
  // must take. Sprites go in manifest order, so a sheet's frames and the art
  // drawn together share a page and draw in one batch.
  std::vector<std::vector<Piece>> pages;
  size_t next = 0;
  while (next < pieces.size()) {
    const size_t count = LargestPackablePrefix(pieces, next);
    if (count == 0) return Fail("sprite '" + pieces[next].entry.name + "' does not fit a 2048 atlas");
    pages.emplace_back(std::make_move_iterator(pieces.begin() + static_cast<std::ptrdiff_t>(next)),
                       std::make_move_iterator(pieces.begin() + static_cast<std::ptrdiff_t>(next + count)));
    next += count;
  }
  if (pages.empty()) pages.emplace_back();
  std::filesystem::create_directories(outDir);
  const std::string stem = std::filesystem::path(meta.image).stem().string();
  for (size_t i = 1; i < pages.size(); ++i) meta.pages.push_back(stem + "_" + std::to_string(i) + ".json");
  for (size_t i = 0; i < pages.size(); ++i) {
    Engine::AtlasMetadata page;
    if (i == 0) {
      page = meta;  // the clips and the list of pages
    } else {
      page.image = stem + "_" + std::to_string(i) + ".png";
    }
    if (!WritePage(pages[i], page, outDir)) return false;
  }
  // A page left over from a larger build would be stale art: remove it.
  for (size_t i = pages.size();; ++i) {
    std::error_code ec;
    const bool removedImage = std::filesystem::remove(outDir / (stem + "_" + std::to_string(i) + ".png"), ec);
    const bool removedMeta = std::filesystem::remove(outDir / (stem + "_" + std::to_string(i) + ".json"), ec);
    if (!removedImage && !removedMeta) break;
  }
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
