#include "units/unit7/mydaygame/data/Records.h"

namespace units::unit7::mydaygame::data {

void manage(const AnimationRef& picture, bool load)
{
    if (!picture) {
        return;
    }
    if (load) {
        picture->loadResources();
    } else {
        picture->unloadResources();
    }
}

void manage(const AudioRef& line, bool load)
{
    if (!line) {
        return;
    }
    if (load) {
        line->loadResources();
    } else {
        line->unloadResources();
    }
}

void Media::manageResources(bool load) const
{
    for (const auto* line : {&audioOpen, &audioRoom, &audioEnd, &audioEndTimeout}) {
        manage(*line, load);
    }
    manage(screenshot, load);
    manage(screenshot2, load);
}

void Furniture::manageResources(bool load) const
{
    manage(rgb, load);
    manage(audio, load);
}

void Selection::manageResources(bool load) const
{
    for (const auto* line : {&audioIntro, &audioTimeout1, &audioTimeout2}) {
        manage(*line, load);
    }
    manage(item.animation, load);
    manage(item.audio, load);
    for (const auto& wrong : distractors) {
        manage(wrong.animation, load);
        manage(wrong.audio, load);
    }
}

void Drag::manageResources(bool load) const
{
    for (const auto* line : {&audioIntro, &audioTimeout1, &audioTimeout2}) {
        manage(*line, load);
    }
    for (const auto* picture : {&mask, &glow, &ghost}) {
        manage(*picture, load);
    }
    for (const auto& target : targets) {
        manage(target, load);
    }
}

void Exploration::manageResources(bool load) const
{
    manage(audio, load);
    for (const auto& item : items) {
        for (const auto* picture : {&item.rgb, &item.mask, &item.glow}) {
            manage(*picture, load);
        }
    }
    for (const auto& end : ends) {
        for (const auto* picture : {&end.rgb, &end.mask, &end.glow, &end.ghost, &end.target}) {
            manage(*picture, load);
        }
    }
}

}  // namespace units::unit7::mydaygame::data
