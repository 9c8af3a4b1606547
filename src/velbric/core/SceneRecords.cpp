#include "velbric/core/SceneRecords.h"

namespace velbric::core {
namespace {

struct Makers {
    SceneAssetMakers::AnimationMaker animation;
    SceneAssetMakers::SequenceMaker sequence;
    SceneAssetMakers::VideoMaker video;
    SceneAssetMakers::AudioMaker audio;
};

Makers& makers()
{
    static Makers m;
    return m;
}

}  // namespace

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
    return base::make<SceneRecordAsset<AnimationRecord>>(record);
}

base::Ref<assets::Asset> SceneAssetMakers::makeSequence(const SequenceRecord& record)
{
    if (makers().sequence) {
        return makers().sequence(record);
    }
    return base::make<SceneRecordAsset<SequenceRecord>>(record);
}

base::Ref<assets::Asset> SceneAssetMakers::makeVideo(const VideoRecord& record)
{
    if (makers().video) {
        return makers().video(record);
    }
    return base::make<SceneRecordAsset<VideoRecord>>(record);
}

base::Ref<assets::Asset> SceneAssetMakers::makeAudio(const AudioRecord& record)
{
    if (makers().audio) {
        return makers().audio(record);
    }
    return base::make<SceneRecordAsset<AudioRecord>>(record);
}

}  // namespace velbric::core
