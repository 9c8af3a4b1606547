/*
 * Turns the records read from a scene file into assets. For each kind, an installed maker takes
 * precedence and its result is returned as it is; without one, the record is converted into the
 * matching class of the assets library. The makers are shared by the whole process, so they must
 * be installed before the scene files they should affect are read.
 */
#include "velbric/core/SceneRecords.h"

#include <memory>

#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/Video.h"
#include "velbric/assets/VideoTexture.h"

namespace velbric::core {
namespace {

struct Makers {
    SceneAssetMakers::AnimationMaker animation;
    SceneAssetMakers::SequenceMaker sequence;
    SceneAssetMakers::VideoMaker video;
    SceneAssetMakers::AudioMaker audio;
};

// Built on first use, so a setter can run during static initialisation elsewhere. There is no
// lock: setters must not overlap with loading on another thread.
Makers& makers()
{
    static Makers m;
    return m;
}

}  // namespace

// Replaces the previous maker; passing an empty function brings back the built-in conversion.
void SceneAssetMakers::setAnimationMaker(AnimationMaker maker)
{
    makers().animation = std::move(maker);
}
void SceneAssetMakers::setSequenceMaker(SequenceMaker maker)
{
    makers().sequence = std::move(maker);
}
void SceneAssetMakers::setVideoMaker(VideoMaker maker)
{
    makers().video = std::move(maker);
}
void SceneAssetMakers::setAudioMaker(AudioMaker maker)
{
    makers().audio = std::move(maker);
}

base::Ref<assets::Asset> SceneAssetMakers::makeAnimation(const AnimationRecord& record)
{
    if (makers().animation) {
        return makers().animation(record);
    }
    return base::make<assets::Animation>(record.id, record.tag, record.frames, record.pivotX, record.pivotY,
                                         record.speed);
}

base::Ref<assets::Asset> SceneAssetMakers::makeSequence(const SequenceRecord& record)
{
    if (makers().sequence) {
        return makers().sequence(record);
    }
    std::vector<base::Ref<assets::SequenceState>> states;
    states.reserve(record.states.size());
    for (const auto& s : record.states) {
        std::vector<base::Ref<assets::Animation>> animations;
        animations.reserve(s.animations.size());
        for (const auto& a : s.animations) {
            // The cast gives null for an entry that is not an Animation. One such entry turns the
            // whole sequence into a record, and the states built so far are dropped.
            auto animation = base::cast<assets::Animation>(a);
            if (!animation) {
                // The animation table holds records of another maker: keep the sequence as a record too.
                return base::make<SceneRecordAsset<SequenceRecord>>(record);
            }
            animations.push_back(std::move(animation));
        }
        // Animations and speeds stay parallel: speed i belongs to animation i, so neither list may
        // be filtered or reordered alone.
        states.push_back(base::make<assets::SequenceState>(s.name, std::move(animations),
                                                           std::vector<double>(s.speeds.begin(), s.speeds.end())));
    }
    return base::make<assets::Sequence>(record.id, record.tag, std::move(states), record.speed);
}

base::Ref<assets::Asset> SceneAssetMakers::makeVideo(const VideoRecord& record)
{
    if (makers().video) {
        return makers().video(record);
    }
    assets::VideoLocales locales;
    for (const auto& l : record.locales) {
        // Creates the locale's entry on first use; the map is keyed by locale name, so the file's
        // locale order is not what finds it.
        assets::VideoLocale& v = locales[l.locale];
        v.file = l.file;
        v.width = l.width;
        v.height = l.height;
        v.fps = l.fps;
        v.duration = l.duration;
        // A locale without a section list keeps the optional empty, which stays distinct from a
        // list with no sections.
        if (l.sections) {
            v.sections.emplace();
            for (const auto& s : *l.sections) {
                v.sections->push_back(std::make_shared<const assets::VideoSection>(s.name, s.start, s.end));
            }
        }
    }
    if (record.texture) {  // Exported as a video texture: shown through a texture node.
        return base::make<assets::VideoTexture>(record.id, record.tag, std::move(locales), record.locale);
    }
    return base::make<assets::Video>(record.id, record.tag, std::move(locales), record.locale);
}

base::Ref<assets::Asset> SceneAssetMakers::makeAudio(const AudioRecord& record)
{
    if (makers().audio) {
        return makers().audio(record);
    }
    assets::AudioLocales locales;
    for (const auto& l : record.locales) {
        // If a locale name occurs twice, the later record replaces the earlier one.
        locales[l.locale] = assets::AudioLocale{.file = l.file, .duration = l.duration};
    }
    // The full locale map goes in along with the locale in force.
    return base::make<assets::Audio>(record.id, record.tag, std::move(locales), record.locale, record.type,
                                     record.streaming);
}

}  // namespace velbric::core
