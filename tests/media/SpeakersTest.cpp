/*
 * Has each listed speaker say one short line in English and in Spanish, and checks that the
 * rendered speech lasts between 1.0 and 3.2 seconds.
 */
#include "MediaTesting.h"

using namespace content::media;

namespace {

class SpeakersTest : public media_testing::MediaTest {};

TEST_F(SpeakersTest, EverySpeakerSpeaksBothLanguagesAtAPaceForChildren)
{
    for (const std::string& speaker : speakers()) {
        for (Language language : {Language::En, Language::Es}) {
            VoiceLine line{.id = "vo_" + speaker,
                           .text = language == Language::En ? "Look, a big red ball!" : "¡Mira, una pelota roja!",
                           .language = language,
                           .speaker = speaker};
            double seconds = renderVoice(line, options).duration;
            // Five or six short words: slower than a grown-up's chat, never a drawl.
            EXPECT_GT(seconds, 1.0) << speaker << " " << languageCode(language);
            EXPECT_LT(seconds, 3.2) << speaker << " " << languageCode(language);
        }
    }
    // The loop above would pass on an empty list, so the number of speakers is checked as well.
    EXPECT_GE(speakers().size(), 10u);
}

}  // namespace
