/*
 * Switches groups of nodes on and off, turns a snapshot into a texture, and deals out three lines
 * in rotation, keeping that rotation's only state in a run-wide record found by name.
 */
#include "units/unit4/journal/JournalUtil.h"

#include <string>

#include "render/Texture.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/RunRecord.h"
#include "velbric/core/Node.h"
#include "velbric/display/BitmapData.h"
#include "velbric/math/MathUtil.h"

namespace units::unit4::journal {

void JournalUtil::nodesVisibility(std::initializer_list<velbric::core::Node*> shown,
                                  std::initializer_list<velbric::core::Node*> hidden)
{
    for (velbric::core::Node* node : shown) {
        node->setVisible(true);
    }
    // Hiding runs last, so a node named in both lists ends up hidden.
    for (velbric::core::Node* node : hidden) {
        node->setVisible(false);
    }
}

base::Ref<render::Texture> JournalUtil::photoTexture(const velbric::display::BitmapData& photo)
{
    return shared::stillTexture(photo);
}

unsigned JournalUtil::nextOfThree(std::string_view name)
{
    // The record keeps the next line plus one, so that 0 says none was drawn yet.
    auto& record = shared::game::RunRecord::of(4, std::string(name).c_str());
    if (record.counter == 0) {
        record.counter = static_cast<unsigned>(velbric::math::MathUtil::random(0, 2)) + 1;
    }
    const unsigned which = record.counter - 1;
    // Wraps after the third line: with `which` at 2 this stores 3 % 3 + 1 = 1, so the next call
    // returns 0.
    record.counter = (which + 1) % 3 + 1;
    return which;
}

}  // namespace units::unit4::journal
