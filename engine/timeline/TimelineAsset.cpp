/*
 * Turns timeline JSON into an asset of tracks and clips, creating each by its type name through
 * the TimelineTypes registry. ReadTimeline reads the tracks and each track reads its clips; a null
 * result at either level means the entry is skipped while its siblings are kept. ReadContext
 * carries the position in the file, so each Push needs its Pop for later problems to be placed
 * correctly. Types have to be registered before a file that names them is read.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"

namespace Engine {

TimelineClip::~TimelineClip() = default;
TimelineTrack::~TimelineTrack() = default;

TimelineTypes& TimelineTypes::Instance() {
  // Built on first use, so registering during static initialisation does not depend on the order
  // of source files.
  static TimelineTypes types;
  return types;
}

std::unique_ptr<TimelineTrack> TimelineTypes::CreateTrack(std::string_view type) const {
  // The maps use std::less<>, so a string_view is looked up without building a string.
  auto it = tracks_.find(type);
  return it != tracks_.end() ? it->second() : nullptr;
}

std::unique_ptr<TimelineClip> TimelineTypes::CreateClip(std::string_view type) const {
  auto it = clips_.find(type);
  return it != clips_.end() ? it->second() : nullptr;
}

namespace {

// Reports members of `entry` other than `known`.
void ReportUnknownMembers(const Json& entry, std::initializer_list<std::string_view> known, ReadContext& ctx) {
  // Unknown members are only reported; reading goes on.
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      ctx.Push(it.key());
      ctx.Problem("unknown member \"" + it.key() + "\"");
      ctx.Pop();
    }
  }
}

// Without "fields" the target keeps its defaults and nothing is reported.
template <class T>
void ReadAuthoredFields(const Json& entry, T& target, ReadContext& ctx) {
  auto it = entry.find("fields");
  if (it == entry.end()) return;
  ctx.Push("fields");
  if (!it->is_object()) {
    ctx.Problem("expected an object, got " + JsonTypeName(*it));
  } else {
    JsonReadVisitor reader(*it, ctx);
    target.Fields(reader);
    reader.ReportUnknown();
  }
  ctx.Pop();
}

// A finite, non-negative number of seconds, or `fallback` after a problem.
double ReadSeconds(const Json& entry, const char* key, double fallback, bool allowZero, ReadContext& ctx) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  ctx.Push(key);
  double value = fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    ctx.Problem("expected a number of seconds, got " + Excerpt(*it) + "; using " + std::to_string(fallback));
  } else if (it->get<double>() < 0.0 || (!allowZero && it->get<double>() == 0.0)) {
    // For a clip, a "duration" of 0 arrives here and becomes 1, while a "start" of 0 is accepted.
    ctx.Problem(std::string(key) + " " + Excerpt(*it) + " must be " + (allowZero ? "0 or more" : "above 0") +
                "; using " + std::to_string(fallback));
  } else {
    value = it->get<double>();
  }
  ctx.Pop();
  return value;
}

// The type comes first because it decides which object to create and so which fields exist. A clip
// the track refuses is dropped before its other members are read, so they add no further problems.
std::unique_ptr<TimelineClip> ReadClip(const Json& entry, const TimelineTrack& track, ReadContext& ctx) {
  if (!entry.is_object()) {
    ctx.Problem("expected a clip object, got " + JsonTypeName(entry));
    return nullptr;
  }
  const Json type = entry.value("type", Json());
  if (!type.is_string()) {
    ctx.Problem("a clip needs a \"type\"; skipped");
    return nullptr;
  }
  auto clip = TimelineTypes::Instance().CreateClip(type.get<std::string>());
  if (clip == nullptr) {
    ctx.Push("type");
    ctx.Problem("unknown clip type " + Excerpt(type) + "; skipped");
    ctx.Pop();
    return nullptr;
  }
  if (!track.Accepts(*clip)) {
    ctx.Push("type");
    ctx.Problem("a " + std::string(track.TypeName()) + " does not take " + Excerpt(type) + " clips; skipped");
    ctx.Pop();
    return nullptr;
  }
  ReportUnknownMembers(entry, {"type", "start", "duration", "fields"}, ctx);
  clip->start = ReadSeconds(entry, "start", 0.0, true, ctx);
  clip->duration = ReadSeconds(entry, "duration", 1.0, false, ctx);
  ReadAuthoredFields(entry, *clip, ctx);
  // CheckFields expects the context at "fields", which ReadAuthoredFields has already popped. It
  // runs even when the file gives no fields, so defaults are checked too.
  ctx.Push("fields");
  clip->CheckFields(ctx);
  ctx.Pop();
  return clip;
}

std::unique_ptr<TimelineTrack> ReadTrack(const Json& entry, ReadContext& ctx) {
  if (!entry.is_object()) {
    ctx.Problem("expected a track object, got " + JsonTypeName(entry));
    return nullptr;
  }
  const Json type = entry.value("type", Json());
  if (!type.is_string()) {
    ctx.Problem("a track needs a \"type\"; skipped");
    return nullptr;
  }
  auto track = TimelineTypes::Instance().CreateTrack(type.get<std::string>());
  if (track == nullptr) {
    ctx.Push("type");
    ctx.Problem("unknown track type " + Excerpt(type) + "; skipped");
    ctx.Pop();
    return nullptr;
  }
  ReportUnknownMembers(entry, {"type", "name", "fields", "clips"}, ctx);
  if (auto name = entry.find("name"); name != entry.end()) {
    if (name->is_string()) {
      track->name = name->get<std::string>();
    } else {
      ctx.Push("name");
      ctx.Problem("expected a string, got " + JsonTypeName(*name));
      ctx.Pop();
    }
  }
  // Read before the clips, so a track's Accepts can depend on its own fields.
  ReadAuthoredFields(entry, *track, ctx);
  if (auto clips = entry.find("clips"); clips != entry.end()) {
    ctx.Push("clips");
    if (!clips->is_array()) {
      ctx.Problem("expected a list of clips, got " + JsonTypeName(*clips));
    } else {
      for (size_t i = 0; i < clips->size(); ++i) {
        // The index pushed is the position in the file, which skipped entries do not shift.
        ctx.Push(i);
        if (auto clip = ReadClip((*clips)[i], *track, ctx)) track->clips.push_back(std::move(clip));
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  // Clips starting at the same time keep their file order.
  std::stable_sort(track->clips.begin(), track->clips.end(),
                   [](const auto& a, const auto& b) { return a->start < b->start; });
  return track;
}

}  // namespace

std::shared_ptr<TimelineAsset> ReadTimeline(const Json& file, ReadContext& ctx) {
  auto asset = std::make_shared<TimelineAsset>();
  // The result is not null even here: callers get an empty asset of duration 0.
  if (!file.is_object()) return asset;
  ReportUnknownMembers(file, {"kind", "duration", "tracks"}, ctx);
  const double authored = ReadSeconds(file, "duration", 0.0, true, ctx);
  if (auto tracks = file.find("tracks"); tracks != file.end()) {
    ctx.Push("tracks");
    if (!tracks->is_array()) {
      ctx.Problem("expected a list of tracks, got " + JsonTypeName(*tracks));
    } else {
      for (size_t i = 0; i < tracks->size(); ++i) {
        ctx.Push(i);
        if (auto track = ReadTrack((*tracks)[i], ctx)) asset->tracks.push_back(std::move(track));
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  // Clips are sorted by start, not by end, so each one is looked at: 0 to 30 outlasts 5 to 10.
  double lastEnd = 0.0;
  for (const auto& track : asset->tracks) {
    for (const auto& clip : track->clips) lastEnd = std::max(lastEnd, clip->End());
  }
  // An authored 0 counts as absent, so clips ending at 10 and 20 give 20. A positive value wins
  // even when clips run past it.
  asset->duration = authored > 0.0 ? authored : lastEnd;
  return asset;
}

void RegisterTimelineKind() {
  // The shared_ptr<void> still deletes a TimelineAsset, since the deleter is kept from its
  // creation.
  TypeRegistry::Instance().RegisterAssetKind(
      {.name = std::string(TimelineAsset::KIND),
       .load = [](const Json& file, ReadContext& ctx) -> std::shared_ptr<void> { return ReadTimeline(file, ctx); },
       .owner = std::string(QualifiedTypeName<TimelineAsset>())});
}

}  // namespace Engine
