/*
 * Casts the friends behind the doors: each draw picks a friend, in a question one that can act the
 * door's feeling, and static tables supply screen places and voice lines. `chooseCharacter`
 * gathers the friends who act a feeling and hands them to `takeFree`, which records its pick in
 * `_charactersUsed`, so no friend is drawn twice. That list and the pool of wrong feelings last
 * until the next `init`, which therefore has to come before the first draw of a question or
 * present turn.
 */
#include "units/unit4/feelingsgame/Character.h"

#include <algorithm>

#include "base/Error.h"
#include "velbric/math/MathUtil.h"

namespace units::unit4::feelingsgame {

using velbric::math::MathUtil;

const std::array<std::string_view, 14> Character::kEmotions{"sad",     "happy",       "scared",  "shy",       "angry",
                                                            "lonely",  "grouchy",     "proud",   "delighted", "brave",
                                                            "worried", "embarrassed", "excited", "kind"};

const std::vector<Character::Friend>& Character::friends()
{
    // Each feeling is listed for at least three friends (happy: bb, caterpillar, okki), so after
    // two draws one is still free for the right door. Removing an entry can break that and make
    // `chooseCharacter` throw.
    static const std::vector<Friend> table{
        {"bb", {"excited", "happy"}, {85, 257}},
        {"bommi",
         {"angry", "brave", "delighted", "embarrassed", "excited", "grouchy", "kind", "lonely", "proud", "sad",
          "scared", "shy", "worried"},
         {24, 80}},
        {"caterpillar", {"angry", "grouchy", "happy", "sad", "worried"}, {77, 229}},
        {"drakko",
         {"angry", "brave", "delighted", "embarrassed", "excited", "grouchy", "kind", "proud", "scared", "shy"},
         {26, 138}},
        {"okki",
         {"angry", "brave", "delighted", "embarrassed", "excited", "grouchy", "happy", "kind", "lonely", "proud", "sad",
          "scared", "shy", "worried"},
         {27, 130}},
        {"rufa", {"lonely", "sad"}, {34, 148}}};
    return table;
}

bool Character::ambiguous(std::string_view a, std::string_view b)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 16> pairs{{
        {"kind", "happy"},
        {"shy", "embarrassed"},
        {"delighted", "happy"},
        {"angry", "grouchy"},
        {"excited", "happy"},
        {"scared", "worried"},
        {"shy", "scared"},
        {"shy", "worried"},
        {"lonely", "sad"},
        {"worried", "embarrassed"},
        {"scared", "embarrassed"},
        {"delighted", "brave"},
        {"grouchy", "delighted"},
        {"happy", "angry"},
        {"sad", "worried"},
        {"sad", "shy"},
    }};
    return std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

void Character::init()
{
    _emotionsTemp.clear();
    _charactersUsed.clear();
}

// For a wrong door, feelings are drawn until one is not too close to the right one and has a free
// friend. With sad as the right feeling the pool starts with 13, and lonely, worried and shy are
// thrown away when they come up. Drawn feelings leave the pool, so two wrong doors get different
// ones as long as it is not refilled.
void Character::chooseCharacter(unsigned door, std::string_view correctEmotion, bool isCorrect)
{
    _door = door;
    for (;;) {
        std::string emotion;
        if (isCorrect) {
            emotion = correctEmotion;
        } else {
            // The pool leaves out only the feeling that is right when it is filled, so a new right
            // feeling needs `init` first.
            if (_emotionsTemp.empty()) {
                for (auto e : kEmotions) {
                    if (e != correctEmotion) {
                        _emotionsTemp.emplace_back(e);
                    }
                }
            }
            _emotionsTemp = MathUtil::randomizeArray(_emotionsTemp);
            emotion = _emotionsTemp.back();
            _emotionsTemp.pop_back();
        }
        std::vector<std::string> candidates;
        // A feeling too close to the right one leaves `candidates` empty, so `takeFree` fails and
        // the loop draws again.
        if (!ambiguous(emotion, correctEmotion) || isCorrect) {
            for (const auto& f : friends()) {
                if (std::find(f.emotions.begin(), f.emotions.end(), emotion) != f.emotions.end()) {
                    candidates.emplace_back(f.character);
                }
            }
        }
        if (takeFree(std::move(candidates))) {
            _emotion = emotion;
            return;
        }
        if (isCorrect) {  // The tables leave a free friend for every right feeling.
            throw base::Error("Character.chooseCharacter()", "no friend left for " + std::string(correctEmotion));
        }
    }
}

// Draws only a friend; `_emotion` keeps its value from the last `chooseCharacter`.
void Character::choosePayoffCharacter(unsigned door)
{
    _door = door;
    std::vector<std::string> candidates;
    for (const auto& f : friends()) {
        candidates.emplace_back(f.character);
    }
    takeFree(std::move(candidates));
}

// Works through its own shuffled copy from the back; on false, `_character` and the used list are
// unchanged.
bool Character::takeFree(std::vector<std::string> candidates)
{
    candidates = MathUtil::randomizeArray(candidates);
    while (!candidates.empty()) {
        std::string pick = candidates.back();
        candidates.pop_back();
        if (std::find(_charactersUsed.begin(), _charactersUsed.end(), pick) == _charactersUsed.end()) {
            _character = pick;
            _charactersUsed.push_back(pick);
            return true;
        }
    }
    return false;
}

std::optional<std::string> Character::getCharacter(unsigned door) const
{
    if (door >= _charactersUsed.size()) {
        return std::nullopt;
    }
    // The index follows the order of the draws, not the `door` passed to them, so doors have to be
    // drawn as 0, 1, 2 for this to match.
    return _charactersUsed[door];
}

unsigned Character::getX(unsigned door)
{
    static constexpr std::array<unsigned, 3> xs{248, 505, 764};
    // `at` throws std::out_of_range from door 3 on, which `getY` relies on.
    return xs.at(door);
}

unsigned Character::getY(unsigned door)
{
    (void)getX(door);  // Only doors 0 to 2 have a place.
    return 195;
}

// A name outside the friends table, such as mippo, gives nothing.
std::optional<std::pair<double, double>> Character::getPayoffPosition(std::string_view character)
{
    for (const auto& f : friends()) {
        if (f.character == character) {
            return f.payoffPosition;
        }
    }
    return std::nullopt;
}

namespace {

bool known(std::string_view emotion)
{
    return std::find(Character::kEmotions.begin(), Character::kEmotions.end(), emotion) != Character::kEmotions.end();
}

base::Ref<velbric::assets::Audio> line(const velbric::core::SceneData& data, const std::string& id)
{
    return base::cast<velbric::assets::Audio>(data.getAudioById(id));
}

}  // namespace

base::Ref<velbric::assets::Audio> Character::getEmotionAudio(std::string_view emotion,
                                                             const velbric::core::SceneData& data)
{
    // The feeling is part of the line's id: sad gives vo_fg_saddesc.
    return line(data, "vo_fg_" + std::string(known(emotion) ? emotion : "shy") + "desc");
}

base::Ref<velbric::assets::Audio> Character::getEmotionAudioMippo(std::string_view emotion,
                                                                  const velbric::core::SceneData& data)
{
    return line(data, "mvo_fg_" + std::string(known(emotion) ? emotion : "shy") + "desc");
}

base::Ref<velbric::assets::Audio> Character::getEmotionAudioIdle(std::string_view emotion,
                                                                 const velbric::core::SceneData& data, unsigned level)
{
    if (!known(emotion)) {
        return line(data, "vo_fg_shydesc");
    }
    // At level 1 brave takes the ordinary id, vo_fg_braveidle.
    if (emotion == "brave" && level != 1) {
        return line(data, "vo_fg_braveidle_like_mippo");
    }
    return line(data, "vo_fg_" + std::string(emotion) + "idle");
}

}  // namespace units::unit4::feelingsgame
