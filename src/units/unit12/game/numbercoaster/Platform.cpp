/*
 * Shows the station around a question: one of four track pictures, and a row of waiting martians,
 * each built from two picture layers. init() has to come first, because the other members work on
 * the data and layout it stores. wait() throws the row away and builds a new one, while pose()
 * changes the row that stands there, so positions reached by a tween survive a change of pose.
 */
#include "units/unit12/game/numbercoaster/Platform.h"

#include "velbric/ui/SequenceNode.h"

namespace units::unit12::game::numbercoaster {

namespace {

// Martians stand 46 units apart on the platform, from its left end.
constexpr float kMartianStep = 46;

}  // namespace

// Data and layout are stored before wait(0, 0), which already reaches through _layout to empty the
// container.
void Platform::init(NumberCoasterData& data, base::Ref<numbercoasterdata_layouts::layout_S_game> layout)
{
    _data = &data;
    _layout = std::move(layout);
    _track = Track::Normal;
    wait(0, 0);
    auto tracks = _layout->tracks();
    tracks->normal()->setVisible(true);
    tracks->single_loop()->setVisible(false);
    tracks->double_loop()->setVisible(false);
    tracks->big_drop()->setVisible(false);
}

void Platform::changeTracks()
{
    // The remainder closes the circle: BigDrop is 3, and (3 + 1) % 4 gives 0, Normal again. The 4
    // must match the number of Track values.
    _track = static_cast<Track>((static_cast<int>(_track) + 1) % 4);
    auto tracks = _layout->tracks();
    tracks->normal()->setVisible(_track == Track::Normal);
    tracks->single_loop()->setVisible(_track == Track::SingleLoop);
    tracks->double_loop()->setVisible(_track == Track::DoubleLoop);
    tracks->big_drop()->setVisible(_track == Track::BigDrop);
}

base::Ref<velbric::core::NodeGroup> Platform::martian(NumberCoasterData& data, std::int32_t state)
{
    auto group = base::make<velbric::core::NodeGroup>();
    auto mask = base::make<velbric::ui::SequenceNode>(data.sequence_alien_mask());
    auto ghost = base::make<velbric::ui::SequenceNode>(data.sequence_alien_ghost());
    group->addNode(mask);
    group->addNode(ghost);
    group->setTouchable(false);
    // Both layers get the same state, so that mask and figure show the same pose.
    mask->setState(state, -1);
    ghost->setState(state, -1);
    return group;
}

void Platform::pose(velbric::core::NodeGroup& martian, std::int32_t state)
{
    for (int i = 0; i < martian.nodeCount(); ++i) {
        // Children that are not sequence nodes are passed over, so a martian group from the layout
        // can be posed too.
        if (auto* layer = dynamic_cast<velbric::ui::SequenceNode*>(&martian.getNodeAt(i))) {
            layer->setState(state, -1);
        }
    }
}

void Platform::wait(int count, std::int32_t state)
{
    auto container = _layout->platform()->aliens_container();
    container->removeNodes(true);
    _martians.clear();
    for (int i = 0; i < count; ++i) {
        auto m = martian(*_data, state);
        m->setPosition(static_cast<float>(i) * kMartianStep, 0);
        container->addNode(m);
        _martians.push_back(m);
    }
}

void Platform::pose(std::int32_t state)
{
    for (auto& m : _martians) {
        pose(*m, state);
    }
}

}  // namespace units::unit12::game::numbercoaster
