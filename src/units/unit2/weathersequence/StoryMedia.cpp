/*
 * Builds the media ids of a story from its base id and chooses what is spoken over each clip of a
 * crossing. The id builders only format strings, and stepOfClip undoes clip for steps 1 to 9.
 * crossingVoice settles the kind of voice alone: the caller turns a step line or a name into an
 * id, while a word already is one.
 */
#include "units/unit2/weathersequence/StoryMedia.h"

#include <fmt/format.h>

namespace units::unit2::weathersequence {

namespace {

constexpr std::string_view kSync = "_sync";
constexpr std::string_view kFirst = "mvo_wb_first";
constexpr std::string_view kNext = "mvo_wb_next";
constexpr std::string_view kThen = "mvo_wb_then";
constexpr std::string_view kLast = "mvo_wb_last";

// True when id[at] is a digit from 1 to 9 behind "_0"; `at` must lie inside the id, and the test
// for 2 keeps the look back inside it.
bool isStep(std::string_view id, std::size_t at)
{
    return at >= 2 && id[at] >= '1' && id[at] <= '9' && id[at - 1] == '0' && id[at - 2] == '_';
}

}  // namespace

std::string_view StoryMedia::baseId(std::string_view id)
{
    return id.substr(0, id.find('#'));
}

std::string StoryMedia::clip(std::string_view base, int step, int level)
{
    // The zero is literal, so step must stay below 10: step 2 gives "_02", but 10 would give
    // "_010".
    return fmt::format("{}_0{}{}", base, step, level < 3 ? kSync : "");
}

std::string StoryMedia::stepLine(std::string_view base, int step)
{
    return fmt::format("{}_{}", base, step);
}

std::string StoryMedia::question(std::string_view base)
{
    return fmt::format("vo_question_{}", base);
}

std::string StoryMedia::name(std::string_view base)
{
    return fmt::format("mvo_seq_name_{}", base);
}

std::optional<int> StoryMedia::stepOfClip(std::string_view clip)
{
    if (clip.ends_with(kSync)) {
        clip.remove_suffix(kSync.size());
    }
    // With the suffix gone, "x_02_sync" and "x_02" both end in the digit and give 2.
    if (clip.empty() || !isStep(clip, clip.size() - 1)) {
        return std::nullopt;
    }
    return clip.back() - '0';
}

CrossingVoice crossingVoice(int level, int round, bool tutorial, int slots, int step)
{
    using Kind = CrossingVoice::Kind;
    if (tutorial && level == 1) {
        return {step <= 2 ? Kind::StepLine : Kind::None};
    }
    if (tutorial && level == 2) {
        constexpr std::string_view kWords[] = {kFirst, kNext, kLast};
        return step <= 3 ? CrossingVoice{Kind::Word, kWords[step - 1]} : CrossingVoice{};
    }
    if (level < 3) {
        if (round == 1) {
            return {step == 1 ? Kind::StoryName : Kind::None};
        }
        return {Kind::StepLine};
    }
    if (slots == 3) {
        constexpr std::string_view kWords[] = {kFirst, kThen, kLast};
        return step <= 3 ? CrossingVoice{Kind::Word, kWords[step - 1]} : CrossingVoice{};
    }
    if (slots == 4) {
        constexpr std::string_view kWords[] = {kFirst, kNext, kThen, kLast};
        return step <= 4 ? CrossingVoice{Kind::Word, kWords[step - 1]} : CrossingVoice{};
    }
    return {};  // level 3 says nothing over a bridge of two
}

}  // namespace units::unit2::weathersequence
