#pragma once
// Timeline assets: tracks of clips on a time line, read from content.
//
//   {"kind": "Timeline", "duration": 600,
//    "tracks": [{"type": "WaveTrack", "name": "Bats", "fields": {"enemyType": "Bat"},
//                "clips": [{"type": "BurstWave", "start": 0, "duration": 10,
//                           "fields": {"enemiesCount": 5}}]}]}
//
// Track and clip types belong to the game (waves, bosses, camera): each
// registers itself by name with TimelineTypes. A clip has a start and a
// duration on its track and its own authored fields (its Fields list); at
// graph build the track prepares each clip and the clip creates its runtime
// behaviour. Without a "duration" the timeline ends with its last clip.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/timeline/ClipBehaviour.h"

namespace Engine {

class TimelineTrack;

class TimelineClip {
 public:
  virtual ~TimelineClip();
  virtual std::string_view TypeName() const = 0;
  virtual void Fields(FieldVisitor& /*visitor*/) {}
  // After its fields are read: reports each value the clip cannot use
  // (through `ctx`, which stands at the clip's "fields") and puts back a
  // usable one. Content check lists what it reports.
  virtual void CheckFields(ReadContext& /*ctx*/) {}
  // A fresh behaviour with this clip's fields copied in; null: the clip does nothing at run time.
  virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(const TimelineTrack& track) = 0;
  // How long the clip would run by itself; unbounded unless the clip says.
  virtual double NominalDuration() const { return std::numeric_limits<double>::infinity(); }

  double start = 0.0;     // seconds on the timeline
  double duration = 1.0;  // seconds
  double End() const { return start + duration; }
};

class TimelineTrack {
 public:
  virtual ~TimelineTrack();
  virtual std::string_view TypeName() const = 0;
  virtual void Fields(FieldVisitor& /*visitor*/) {}
  // False refuses a clip type on this track (reported when the file is read).
  virtual bool Accepts(const TimelineClip& /*clip*/) const { return true; }
  // Called for each clip before it creates its behaviour (a wave track stamps its enemy type).
  virtual void PrepareClip(TimelineClip& /*clip*/) const {}

  std::string name;
  std::vector<std::unique_ptr<TimelineClip>> clips;  // sorted by start
};

struct TimelineAsset {
  static constexpr std::string_view KIND = "Timeline";
  double duration = 0.0;  // seconds
  std::vector<std::unique_ptr<TimelineTrack>> tracks;

  // Every track of type T, in track order.
  template <class T>
  void TracksOfType(std::vector<T*>& out) const {
    for (const auto& track : tracks) {
      if (auto* t = dynamic_cast<T*>(track.get())) out.push_back(t);
    }
  }
};

// The names timeline files may use for tracks and clips.
class TimelineTypes {
 public:
  static TimelineTypes& Instance();

  template <class T>
  void RegisterTrack() {
    tracks_[std::string(T::TYPE_NAME)] = [] { return std::unique_ptr<TimelineTrack>(new T()); };
  }
  template <class T>
  void RegisterClip() {
    clips_[std::string(T::TYPE_NAME)] = [] { return std::unique_ptr<TimelineClip>(new T()); };
  }
  std::unique_ptr<TimelineTrack> CreateTrack(std::string_view type) const;
  std::unique_ptr<TimelineClip> CreateClip(std::string_view type) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<TimelineTrack>()>, std::less<>> tracks_;
  std::map<std::string, std::function<std::unique_ptr<TimelineClip>()>, std::less<>> clips_;
};

// Reads a timeline file; problems are reported through `ctx`, bad entries skipped.
std::shared_ptr<TimelineAsset> ReadTimeline(const Json& file, ReadContext& ctx);
// Registers the "Timeline" content kind (RegisterEngineTypes calls it).
void RegisterTimelineKind();

}  // namespace Engine
