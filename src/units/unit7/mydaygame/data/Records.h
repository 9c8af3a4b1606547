#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/display/Geometry.h"

/// What a room of the day shows and says, as plain records of the scene file's pictures, lines
/// and film sections. A room builds them in its constructor; the room machine reads what they
/// hold ahead when the room is picked, loads it when the room starts and lets it go when the room
/// stops.
namespace units::unit7::mydaygame::data {

using AnimationRef = base::Ref<velbric::assets::Animation>;
using AudioRef = base::Ref<velbric::assets::Audio>;

/// What is done with a record's pictures and lines: read ahead on workers (a picture's atlas pages
/// read, a line checked), its lines decoded on workers (for their step, as it comes near: decoded
/// samples take heap until they play), loaded for the room, or let go of.
enum class Use : std::uint8_t { ReadAhead, Decode, Load, Unload };

/// Reads ahead, loads or lets go of one picture's atlas or one line; none is skipped.
void manage(const AnimationRef& picture, Use use);
void manage(const AudioRef& line, Use use);

/// The room's film and the lines that frame the visit.
struct Media {
    base::Ref<velbric::assets::VideoTexture> video;
    std::string videoOpen;                 ///< played when the room starts
    AudioRef audioOpen;                    ///< said 1 s after the opening section
    std::optional<std::string> videoRoom;  ///< the entrance, after the room's name
    AudioRef audioRoom;                    ///< the room's name, once its furniture stands
    std::string videoEnd;                  ///< the closing section; its end leaves the room
    AudioRef audioEnd;                     ///< the closing line; the machine does not say it
    AudioRef audioEndTimeout;              ///< introduces the end objects and prompts for them
    AnimationRef screenshot;               ///< the room as its film shows it, over everything at the reveal
    AnimationRef screenshot2;              ///< the furniture alone, faded in under the falling pieces

    /// The lines; the stills only to let them go, as they are read and loaded for the reveal alone.
    void manageResources(Use use) const;
    /// The two stills of the reveal.
    void manageStills(Use use) const;
};

/// One piece that falls into the room; a distractor belongs to another room and is tapped away.
struct Furniture {
    static constexpr int kTop = INT_MAX;

    AnimationRef rgb;
    AudioRef audio;
    bool distractor = false;
    int layer = kTop;  ///< where it goes among the real pieces already placed

    void manageResources(Use use) const;
};

/// One thing of the cupboard; the right one has the stage point it flies to.
struct SelectionItem {
    AnimationRef animation;
    AudioRef audio;
    std::optional<velbric::display::Point> target;
};

/// A question answered from the cupboard.
struct Selection {
    AudioRef audioIntro;
    std::string videoIdle;
    std::string videoCorrect;
    std::string videoFail;
    AudioRef audioTimeout1;
    AudioRef audioTimeout2;
    SelectionItem item;
    std::vector<SelectionItem> distractors;

    void manageResources(Use use) const;
};

/// A thing dragged onto its target, or only tapped when it has none.
struct Drag {
    AudioRef audioIntro;
    std::string videoIdle;
    std::optional<std::string> videoLoop;  ///< plays while the child rubs the thing over its target
    std::string videoCorrect;
    AudioRef audioTimeout1;
    AudioRef audioTimeout2;
    AnimationRef mask;   ///< the touch area, never shown
    AnimationRef glow;   ///< the pointer of a tapped thing
    AnimationRef ghost;  ///< what follows the finger
    bool centerGhost = false;
    std::vector<AnimationRef> targets;  ///< empty: a tapped thing

    void manageResources(Use use) const;
};

/// A talking spot of the room.
struct ExplorationItem {
    AnimationRef rgb;  ///< a picture over the film, or none
    AnimationRef mask;
    AnimationRef glow;
    std::string video;  ///< the section a tap plays
};

/// A thing that closes the room: tapped, or dragged onto its target.
struct ExplorationEnd {
    AnimationRef rgb;
    AnimationRef mask;
    AnimationRef glow;
    AnimationRef ghost;
    bool centerGhost = false;
    AnimationRef target;  ///< none: a tap ends the room
};

struct Exploration {
    std::string video;  ///< the idle pose of the exploration; a room may change it
    AudioRef audio;
    std::vector<ExplorationItem> items;
    std::vector<ExplorationEnd> ends;

    void manageResources(Use use) const;
};

}  // namespace units::unit7::mydaygame::data
