#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/TextureAtlas.h"

namespace velbric::core {

/// The records of a scene file whose asset classes live outside the reader (frame animations,
/// sequences, videos, audios), exactly as the file gives them, with indexes already resolved
/// and checked. `SceneAssetMakers` turns them into assets.
struct AnimationRecord {
    std::string id;
    std::string tag;  ///< Empty for none.
    base::Ref<assets::TextureAtlas> atlas;
    base::Ref<assets::TextureAtlasAnimation> frames;  ///< The named frame list of that atlas.
    int pivotX = 0;
    int pivotY = 0;
    float speed = 1;
};

struct SequenceStateRecord {
    std::string name;  ///< As stored; the state lower-cases it.
    /// Copies of the named animation-table entries, in the order given.
    std::vector<base::Ref<assets::Asset>> animations;
    /// The speeds of those entries.
    std::vector<float> speeds;
};

struct SequenceRecord {
    std::string id;
    std::string tag;
    std::vector<SequenceStateRecord> states;
    float speed = 1;
};

struct VideoSectionRecord {
    std::string name;
    float start = 0;  ///< Seconds of the video file.
    float end = 0;
};

struct VideoLocaleRecord {
    std::string locale;
    std::string file;  ///< Resolved against the scene file's folder.
    int width = 0;
    int height = 0;
    int fps = 0;
    float duration = 0;
    /// None when the locale has no section list (see the reader's carrying rule).
    std::optional<std::vector<VideoSectionRecord>> sections;
};

struct VideoRecord {
    std::string id;
    std::string tag;
    bool texture = false;                    ///< Plays into a GPU texture (`VideoTexture`).
    std::vector<VideoLocaleRecord> locales;  ///< In the file's locale order.
    std::string locale;                      ///< The locale in force.
};

struct AudioLocaleRecord {
    std::string locale;
    std::string file;  ///< Resolved against the scene file's folder.
    float duration = 0;
};

struct AudioRecord {
    std::string id;
    std::string tag;
    std::vector<AudioLocaleRecord> locales;
    std::string locale;
    int type = 1;            ///< 1 effect, 2 music, 4 voice; the reader refuses any other.
    bool streaming = false;  ///< Only ever true for music.
};

/// Where the asset classes of frame animations, sequences, videos and audios plug into the scene
/// file reader: one maker per kind, set once at start-up by the layer that owns the class. A kind
/// without a maker is kept as a `SceneRecordAsset` holding its record, so a scene file always
/// reads whole; its entry then loads nothing.
class SceneAssetMakers {
public:
    using AnimationMaker = std::function<base::Ref<assets::Asset>(const AnimationRecord&)>;
    using SequenceMaker = std::function<base::Ref<assets::Asset>(const SequenceRecord&)>;
    using VideoMaker = std::function<base::Ref<assets::Asset>(const VideoRecord&)>;
    using AudioMaker = std::function<base::Ref<assets::Asset>(const AudioRecord&)>;

    static void setAnimationMaker(AnimationMaker maker);
    static void setSequenceMaker(SequenceMaker maker);
    static void setVideoMaker(VideoMaker maker);
    static void setAudioMaker(AudioMaker maker);

    static base::Ref<assets::Asset> makeAnimation(const AnimationRecord& record);
    static base::Ref<assets::Asset> makeSequence(const SequenceRecord& record);
    static base::Ref<assets::Asset> makeVideo(const VideoRecord& record);
    static base::Ref<assets::Asset> makeAudio(const AudioRecord& record);
};

/// An entry of a kind that has no maker yet: its record, loading nothing; copies share nothing
/// but the record. Also what tests read back.
template <class Record>
class SceneRecordAsset : public assets::Asset {
public:
    explicit SceneRecordAsset(Record record) : Asset(record.id, record.tag), _record(std::move(record)) {}

    [[nodiscard]] const Record& record() const noexcept { return _record; }
    void loadResources() override {}
    void unloadResources() override {}
    [[nodiscard]] base::Ref<assets::Asset> duplicate() const override { return base::make<SceneRecordAsset>(_record); }
    void setLocale(std::string_view locale) override
    {
        if constexpr (requires { _record.locale; }) {
            _record.locale = std::string(locale);
        }
    }
    [[nodiscard]] bool streaming() const override
    {
        if constexpr (requires { _record.streaming; }) {
            return _record.streaming;
        } else {
            return false;
        }
    }
    [[nodiscard]] std::string_view className() const override { return "velbric.core::SceneRecordAsset"; }

private:
    Record _record;
};

}  // namespace velbric::core
