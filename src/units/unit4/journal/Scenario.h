#pragma once

#include <vector>

#include "base/Ref.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/ScreenPictures.h"
#include "units/unit4/journal/TriggerBox.h"
#include "units/unit4/journal/TriggerEasel.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit4::journal {

/// Mippo shows his own page of the feeling before the child makes one: on the editor's page his
/// picture comes into the frame, the baby bird brings three of the feeling's stickers into the
/// boxes, each told, and the pencil draws a heart over the picture; then the child's turn, in the
/// page editor with the child's own page. Shown once a run, the first time the editor opens; the
/// skip button goes to the editor at once. The child's page is never touched here. Made by the
/// booth or the book with the journal's content, which it hands on.
class Scenario : public units::unit4::KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(Scenario, "units.unit4.journal::Scenario")
public:
    /// Seconds a sticker takes to fly from the dock into its box.
    static constexpr double kStickerFlight = 0.6;
    /// Seconds the pencil takes for the heart.
    static constexpr double kDrawing = 1.6;

    /// Whether the editor should open with Mippo's page first: until it has been shown in the run.
    [[nodiscard]] static bool show();
    /// The editor for `feeling`'s page: Mippo's page first while `show` holds, else the editor.
    [[nodiscard]] static base::Ref<kidora::KidoraScene> editor(base::Ref<JournalExtendedData> data, Feeling& feeling,
                                                               bool fromBooth);

    /// An empty copy, as the node classes make one; never shown.
    Scenario();
    Scenario(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromBooth);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

    // What Mippo's page shows, for its tests.
    [[nodiscard]] Feeling& feeling() const noexcept { return *_feeling; }
    [[nodiscard]] TriggerBox& box(std::size_t i) const { return *_boxes.at(i); }
    [[nodiscard]] TriggerEasel& easel() const { return *_easel; }
    [[nodiscard]] velbric::ui::AnimationNode& picture() const { return *_picture; }
    [[nodiscard]] bool playing() const;

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    void build();
    void drawHeart(common::Script& s);
    void toEditor();

    base::Ref<JournalExtendedData> _data;
    ScreenPictures _pictures;  // What this screen draws of the journal's atlases.
    Feeling* _feeling = nullptr;
    bool _fromBooth = false;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::ui::AnimationNode> _picture;
    base::Ref<TriggerEasel> _easel;
    base::Ref<velbric::ui::SequenceNode> _bird;
    std::vector<base::Ref<TriggerBox>> _boxes;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _stickers;
    std::vector<std::string> _stickerNames;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _script;
};

}  // namespace units::unit4::journal
