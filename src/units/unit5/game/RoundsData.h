#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace velbric::assets {
class Animation;
class Audio;
class VideoTexture;
}  // namespace velbric::assets

namespace units::unit5::game {

class GameData;

/// One question of the friendship game: a moment between two friends, the friendly thing that
/// fits it and three that do not, with its lines, film and pictures. The records hold the scene's
/// own shared sounds and film, and pictures copied once for the life of the scene; nobody changes
/// them after `RoundsData::fillData`.
struct QuestionRecord {
    std::string target;                        ///< the action, also the tag of its cloud
    std::array<std::string, 3> distractors;    ///< the wrong clouds offered with it, in order
    base::Ref<velbric::assets::Audio> audio;   ///< Mippo names the action
    base::Ref<velbric::assets::Audio> audio2;  ///< the narrator tells the moment and asks
    base::Ref<velbric::assets::Audio> audio3;  ///< said on the right drop; hug and talk only
    base::Ref<velbric::assets::VideoTexture> video;
    base::Ref<velbric::assets::Animation> cloud;
    base::Ref<velbric::assets::Animation> firstFrame;
    base::Ref<velbric::assets::Animation> question;
};

using Round = std::vector<QuestionRecord>;

/// The game's whole content: thirteen actions in four rounds of 4, 3, 3 and 3 questions. Holds no
/// state.
class RoundsData {
public:
    static constexpr const char* SHARE = "share";
    static constexpr const char* FAIR = "fair";
    static constexpr const char* GENEROUS = "generous";
    static constexpr const char* COMFORT = "comfort";
    static constexpr const char* HUG = "hug";
    static constexpr const char* HELPFUL = "helpful";
    static constexpr const char* THOUGHTFUL = "thoughtful";
    static constexpr const char* ENCOURAGE = "encourage";
    static constexpr const char* COOPERATE = "cooperate";
    static constexpr const char* GIGGLE = "giggle";
    static constexpr const char* TALK = "talk";
    static constexpr const char* PLAY = "play";
    static constexpr const char* CELEBRATE = "celebrate";

    /// Appends the records of rounds 1 to 4, in the order they are asked, to the four lists
    /// (without emptying them first), taking every asset from `data`.
    static void fillData(Round& round1, Round& round2, Round& round3, Round& round4, const GameData& data);
};

}  // namespace units::unit5::game
