#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "base/Object.h"
#include "base/Ref.h"
#include "units/shared/Film.h"
#include "units/shared/game/Delays.h"
#include "units/unit0/common/CommonData.h"
#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/ai/AIObject.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit0::exploration {

class ExplorationMap;
namespace iso {
class IsoObject;
}

/// The people at work whom the town's cut-scenes show, one cut-scene each.
enum class Subject : std::uint8_t {
    Ambulance,
    Veterinarian,
    School,
    Firefighter,
    RefuseCollector,
    Police,
    CrossingGuard,
    Postman,
    Scaffold,
    Fountain,
    Pothole,
};

/// What a cut-scene says and shows of its subject: its name for errors, the line before the
/// action and the one after it, and for a subject with an inside, the building's video with its
/// ambient sound and the line said in there, with the seconds into the inside at which the line
/// inside and the line after come.
struct SubjectRow {
    using Line = base::Ref<velbric::assets::Audio> (ExplorationData::*)() const;
    using Inside = base::Ref<velbric::assets::VideoTexture> (ExplorationData::*)() const;

    std::string_view name;
    Line before = nullptr;
    Line after = nullptr;
    Inside inside = nullptr;
    Line ambient = nullptr;
    Line during = nullptr;
    double duringAt = 0;
    double afterAt = 0;
};

/// A cut-scene of the town: people at work. A tap on one of its places starts it; it takes
/// control of the town (the map stops its hints and music and takes no touches), moves the camera,
/// drives agents through its script with lines and sounds, may show the inside of a building as a
/// video between two dips to white with a back button, and hands control back. Each one finds its
/// agents on the map in `config`. Owned by the map, which steps it every frame.
class Animatic : public base::Object, public velbric::ui::ActionListener {
public:
    static constexpr double kDip = 0.5;       ///< Seconds of each half of a dip to white.
    static constexpr double kScriptWait = 1;  ///< Seconds from a camera glide to the script.
    static constexpr double kIdleEnd = 5;     ///< Seconds of an interior's "idle" before it ends.

    void setData(base::Ref<common::CommonData> commonData, base::Ref<ExplorationData> data);
    [[nodiscard]] ExplorationData& data() const { return *_data; }
    [[nodiscard]] ExplorationMap& map() const;
    void setMap(ExplorationMap* map);

    /// Finds the cut-scene's agents and places on the map.
    virtual void config();
    /// A tap on a map object: an offer to start, or a tap while this one runs.
    virtual void onObjectTouchEvent(iso::IsoObject& /*object*/) {}
    /// Every frame while this cut-scene is the map's running one, before the map's objects.
    virtual void update(double /*elapsed*/) {}
    /// Hands control back to the map, through the dip out of a video when one shows.
    virtual void stop();

    /// The cut-scene's own delays, stepped by the map every frame whether it runs or not.
    void advance(double elapsed) { _delays.advance(elapsed); }
    [[nodiscard]] bool running() const;
    /// The interior video now showing, or none.
    [[nodiscard]] velbric::assets::VideoTexture* video() const { return _video.get(); }
    [[nodiscard]] velbric::ui::Button* backButton() const { return _btnBack.get(); }
    /// Whether the end of an interior's "idle" is still to come.
    [[nodiscard]] bool idleEndArmed() const { return _delays.pending(_idleEnd); }

    void onActionEvent(const velbric::ui::ActionEvent& event) override;

protected:
    explicit Animatic(Subject subject);

    /// The subject's row of the cut-scenes' table.
    [[nodiscard]] const SubjectRow& subject() const { return _subject; }
    /// The subject's line before the action, and the one after it.
    void sayBefore() const;
    void sayAfter() const;
    /// Into the subject's building: the video dips in with its ambient sound, and the line inside
    /// and the line after follow at their seconds. `stop` silences both.
    void goInside();

    /// Takes control; the camera follows `follow` when given, and the script runs at once, or
    /// a second later when the camera glides first.
    void start(iso::IsoObject* follow = nullptr, double followOffsetX = 0, double followOffsetY = 0);
    /// What the cut-scene does once started.
    virtual void script();
    /// A walk or drive of the script: `agent` shows `state` from its start and goes along `path`,
    /// with its `steps` looping when given (the script stops them); `then` runs on arrival.
    static void walk(ai::AIObject& agent, int state, std::initializer_list<iso::PathCell> path,
                     ai::AIObject::Callback then);
    static void walk(ai::AIObject& agent, int state, std::initializer_list<iso::PathCell> path,
                     const base::Ref<velbric::assets::Audio>& steps, ai::AIObject::Callback then);
    /// Dips to white into `video` (with its ambient sound), or out of the one showing with none.
    void setVideo(velbric::assets::VideoTexture* video, velbric::assets::Audio* audio = nullptr);
    void playSection(const std::string& section, velbric::assets::VideoTexture& video, int loops = 0);

    shared::game::Delays& delays() { return _delays; }
    [[nodiscard]] common::CommonData& commonData() const { return *_commonData; }

    void onDispose() override;

private:
    void enterVideo(velbric::assets::VideoTexture& video, velbric::assets::Audio* audio);
    void leaveVideo();
    void onSectionEnd();
    velbric::core::NodeGroup& scene() const;
    velbric::ui::ImageNode& addWhite();
    void removeWhite();
    void giveBack();

    const SubjectRow& _subject;
    std::string _name;
    base::Ref<common::CommonData> _commonData;
    base::Ref<ExplorationData> _data;
    base::Weak<ExplorationMap> _map;
    base::Ref<velbric::assets::VideoTexture> _video;
    base::Ref<velbric::assets::Audio> _videoAudio;
    base::Ref<velbric::ui::Button> _btnBack;
    base::Ref<shared::Film> _videoNode;
    base::Ref<velbric::ui::ImageNode> _white;
    shared::game::Delays _delays{*this};
    shared::game::Delays::Id _idleEnd = 0;
};

}  // namespace units::unit0::exploration
