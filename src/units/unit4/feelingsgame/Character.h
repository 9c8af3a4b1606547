#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/SceneData.h"

namespace units::unit4::feelingsgame {

/// The friends behind the doors: who stands behind each door of a question and which feeling
/// each acts, where their movies and presents stand, and which voice line belongs to a feeling.
/// One per level start; `init` at the start of every question and present turn.
class Character {
public:
    struct Friend {
        std::string_view character;
        std::vector<std::string_view> emotions;
        std::pair<double, double> payoffPosition;
    };

    /// The fourteen feelings, in list order.
    static const std::array<std::string_view, 14> kEmotions;
    static const std::vector<Friend>& friends();
    /// Whether `a` and `b` are too close to be told apart in one question (either order).
    static bool ambiguous(std::string_view a, std::string_view b);

    /// Empties the distractor pool and the friends drawn.
    void init();
    /// Draws the friend and the feeling of `door` in a question whose right feeling is
    /// `correctEmotion`; `isCorrect` for the right door.
    void chooseCharacter(unsigned door, std::string_view correctEmotion, bool isCorrect);
    /// Draws the friend of `door` in a present turn: any friend not drawn yet.
    void choosePayoffCharacter(unsigned door);

    [[nodiscard]] const std::string& character() const { return _character; }
    [[nodiscard]] const std::string& emotion() const { return _emotion; }
    /// The friend behind `door` since `init`; none before its draw.
    [[nodiscard]] std::optional<std::string> getCharacter(unsigned door) const;

    [[nodiscard]] static unsigned getX(unsigned door);
    [[nodiscard]] static unsigned getY(unsigned door);
    [[nodiscard]] static std::optional<std::pair<double, double>> getPayoffPosition(std::string_view character);

    /// The narrator describes a feeling, Mippo names it, the narrator's waiting prompt (brave has
    /// its own beyond level 1); an unknown feeling speaks shy's description.
    [[nodiscard]] static base::Ref<velbric::assets::Audio> getEmotionAudio(std::string_view emotion,
                                                                           const velbric::core::SceneData& data);
    [[nodiscard]] static base::Ref<velbric::assets::Audio> getEmotionAudioMippo(std::string_view emotion,
                                                                                const velbric::core::SceneData& data);
    [[nodiscard]] static base::Ref<velbric::assets::Audio> getEmotionAudioIdle(std::string_view emotion,
                                                                               const velbric::core::SceneData& data,
                                                                               unsigned level);

private:
    /// Shuffles the candidates and takes the first not drawn yet in this question.
    bool takeFree(std::vector<std::string> candidates);

    std::vector<std::string> _emotionsTemp;
    std::vector<std::string> _charactersUsed;
    unsigned _door = 0;
    std::string _character;
    std::string _emotion;
};

}  // namespace units::unit4::feelingsgame
