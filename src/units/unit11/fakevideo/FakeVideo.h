#pragma once

#include "base/Ref.h"
#include "units/unit11/KidoraScene.h"
#include "units/unit11/fakevideo/FakeVideoData.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class Video;
}
namespace velbric::core {
class NodeGroup;
}

namespace units::unit11::fakevideo {

/// Unit 11's counting film: the friends count ten big buttons up and back down. It plays once
/// from the stage's corner under the home button; its end, or home, goes back to the unit's menu
/// once. The scene owns its bindings and the node that holds the film's picture; it listens to
/// the film and to the home button.
class FakeVideo : public units::unit11::KidoraScene,
                  public velbric::ui::ActionListener,
                  public velbric::assets::VideoListener {
    VELBRIC_NODE(FakeVideo, "units.unit11.fakevideo::FakeVideo")
public:
    /// Seconds of the film's stream before its sound is turned up, so that the start does not crackle.
    static constexpr double kSilent = 0.1;

    FakeVideo();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;

    [[nodiscard]] FakeVideoData& data() const { return *_data; }

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;

private:
    base::Ref<FakeVideoData> _data;
    base::Ref<velbric::core::NodeGroup> _videoNode;
    base::Ref<velbric::assets::Video> _video;
    bool _turnedUp = false;
};

}  // namespace units::unit11::fakevideo
