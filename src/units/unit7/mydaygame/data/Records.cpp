/*
 * Applies one use to the pictures and lines that a room's records hold. Each record's
 * manageResources walks its own members and hands them to the two manage overloads, where the use
 * becomes a call on the asset itself. A picture or line added to a record must be added to its
 * walk as well, or it is neither loaded nor let go of. The film in Media is not touched by these
 * walks.
 */
#include "units/unit7/mydaygame/data/Records.h"

namespace units::unit7::mydaygame::data {

void manage(const AnimationRef& picture, Use use)
{
    // Empty references are normal, such as the null rgb of a talking spot, so the walks pass their
    // members on unchecked.
    if (!picture) {
        return;
    }
    switch (use) {
        case Use::ReadAhead:
            picture->prefetch();
            break;
        // Pictures have nothing to decode; the empty case lets a Decode pass run over whole
        // records and act on their lines alone.
        case Use::Decode:
            break;
        case Use::Load:
            picture->loadResourcesAside();  // Its pages go to the GPU on the upload worker.
            break;
        case Use::Unload:
            picture->unloadResources();
            break;
    }
}

void manage(const AudioRef& line, Use use)
{
    if (!line) {
        return;
    }
    switch (use) {
        case Use::ReadAhead:
            line->prefetch();
            break;
        case Use::Decode:
            line->decodeAside();  // Its first play, within a frame, then decodes nothing.
            break;
        case Use::Load:
            line->loadResources();
            break;
        case Use::Unload:
            line->unloadResources();
            break;
    }
}

void Media::manageResources(Use use) const
{
    // The list holds addresses, so walking it copies no reference.
    for (const auto* line : {&audioOpen, &audioRoom, &audioEnd, &audioEndTimeout}) {
        manage(*line, use);
    }
    if (use == Use::Unload) {
        manageStills(use);
    }
}

void Media::manageStills(Use use) const
{
    manage(screenshot, use);
    manage(screenshot2, use);
}

void Furniture::manageResources(Use use) const
{
    manage(rgb, use);
    manage(audio, use);
}

void Selection::manageResources(Use use) const
{
    for (const auto* line : {&audioIntro, &audioTimeout1, &audioTimeout2}) {
        manage(*line, use);
    }
    manage(item.animation, use);
    manage(item.audio, use);
    for (const auto& wrong : distractors) {
        manage(wrong.animation, use);
        manage(wrong.audio, use);
    }
}

void Drag::manageResources(Use use) const
{
    for (const auto* line : {&audioIntro, &audioTimeout1, &audioTimeout2}) {
        manage(*line, use);
    }
    for (const auto* picture : {&mask, &glow, &ghost}) {
        manage(*picture, use);
    }
    for (const auto& target : targets) {
        manage(target, use);
    }
}

void Exploration::manageResources(Use use) const
{
    manage(audio, use);
    for (const auto& item : items) {
        for (const auto* picture : {&item.rgb, &item.mask, &item.glow}) {
            manage(*picture, use);
        }
    }
    for (const auto& end : ends) {
        for (const auto* picture : {&end.rgb, &end.mask, &end.glow, &end.ghost, &end.target}) {
            manage(*picture, use);
        }
    }
}

}  // namespace units::unit7::mydaygame::data
