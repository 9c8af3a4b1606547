#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace units::unit2::weathersequence {

/// How a weather story's clips and lines are named after the story: its base id is the id of
/// its picture in the catalogue, which copies carry with "#" and a number after it. Clips number
/// their steps with two digits ("_01"), lines with one ("_1"); levels 1 and 2 play the clips made
/// to go with the spoken step ("_sync"), level 3 the plain ones.
struct StoryMedia {
    /// The story's base id from the id of a picture or of a copy of it.
    [[nodiscard]] static std::string_view baseId(std::string_view id);
    [[nodiscard]] static std::string clip(std::string_view base, int step, int level);
    [[nodiscard]] static std::string stepLine(std::string_view base, int step);
    [[nodiscard]] static std::string question(std::string_view base);
    [[nodiscard]] static std::string name(std::string_view base);
    /// The step a clip shows, read back from its id; none for an id of another form.
    [[nodiscard]] static std::optional<int> stepOfClip(std::string_view clip);
};

/// Who speaks over clip `step` of a crossing: a step line, the story's name, a connecting word
/// ("first", "next", "then", "last") or nobody.
struct CrossingVoice {
    enum class Kind : std::uint8_t { None, StepLine, StoryName, Word };
    Kind kind = Kind::None;
    std::string_view word;  ///< the connecting word's line, for `Word`

    friend bool operator==(const CrossingVoice&, const CrossingVoice&) = default;
};
/// `tutorial` is the guided crossing of the tutorial's first or third step.
[[nodiscard]] CrossingVoice crossingVoice(int level, int round, bool tutorial, int slots, int step);

}  // namespace units::unit2::weathersequence
