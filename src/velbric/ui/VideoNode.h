#pragma once

#include "base/Ref.h"
#include "velbric/assets/Video.h"
#include "velbric/core/Node.h"

namespace velbric::ui {

/// A node that hosts a video's native video object in its native container, for scenes on the
/// native path. The video must be in software mode; its playback is the application's. The
/// node shows nothing on the GPU path. Owned by its parent group; the video by its scene data.
class VideoNode : public core::Node {
    VELBRIC_NODE(VideoNode, "velbric.ui::VideoNode")
public:
    explicit VideoNode(base::Ref<assets::Video> video = nullptr) : _video(std::move(video)) {}

    [[nodiscard]] assets::Video* video() const noexcept { return _video.get(); }
    void setVideo(base::Ref<assets::Video> video);

protected:
    void duplicateProperties(Node& copy) const override;
    void render() override;
    void createGpu() override {}
    void disposeGpu() override {}
    void createNative() override {}
    void disposeNative() override {}

private:
    base::Ref<assets::Video> _video;
};

}  // namespace velbric::ui
