/*
 * Drives one friend's sequence node through its four looks and keeps the count of its hats. The
 * node's id selects a row of the table, which gives the state positions and the head height. The
 * object listens to its own node, so the end of a played look brings the friend back to waiting.
 * For a round, setTotalHats() comes first and setNumHats() then counts up; wear() keeps the hats
 * themselves and does not change the count.
 */
#include "units/unit13/game/CharacterSecuence.h"

#include <array>
#include <stdexcept>

#include "units/unit13/game/GameData.h"
#include "units/unit13/game/Hat.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit13::game {

namespace {

using D = GameData;

// Shared by both Mippo rows, so his hats sit equally high with and without the costume.
constexpr float kMippoHatSeat = 168;

// The state positions of each friend's sequence; the costumed friends and the duck keep their
// looks in the other order.
constexpr std::array<CharacterSecuence::Looks, 8> kLooks{{
    {"drakko", D::SEQUENCE_DRAKKO_STATE_WATING, D::SEQUENCE_DRAKKO_STATE_SMILING, D::SEQUENCE_DRAKKO_STATE_SAD,
     D::SEQUENCE_DRAKKO_STATE_DANCING, 175},
    {"drakko_clown", D::SEQUENCE_DRAKKO_CLOWN_STATE_WATING, D::SEQUENCE_DRAKKO_CLOWN_STATE_SMILING,
     D::SEQUENCE_DRAKKO_CLOWN_STATE_SAD, D::SEQUENCE_DRAKKO_CLOWN_STATE_DANCING, 175},
    // Mippo's head is short above his eyes: his hats rest on his ears, a little above the 159 of
    // his figure, so that the first one leaves his eyes free.
    {"mippo", D::SEQUENCE_MIPPO_STATE_WAITING, D::SEQUENCE_MIPPO_STATE_SMILING, D::SEQUENCE_MIPPO_STATE_SAD,
     D::SEQUENCE_MIPPO_STATE_DANCING, kMippoHatSeat},
    {"mippo_policeman", D::SEQUENCE_MIPPO_POLICEMAN_STATE_WAITING, D::SEQUENCE_MIPPO_POLICEMAN_STATE_SMILING,
     D::SEQUENCE_MIPPO_POLICEMAN_STATE_SAD, D::SEQUENCE_MIPPO_POLICEMAN_STATE_DANCING, kMippoHatSeat},
    {"bommi", D::SEQUENCE_BOMMI_STATE_WATING, D::SEQUENCE_BOMMI_STATE_SMILING, D::SEQUENCE_BOMMI_STATE_SAD,
     D::SEQUENCE_BOMMI_STATE_DANCING, 165},
    {"bommi_firefighter", D::SEQUENCE_BOMMI_FIREFIGHTER_STATE_WAITING, D::SEQUENCE_BOMMI_FIREFIGHTER_STATE_SMILING,
     D::SEQUENCE_BOMMI_FIREFIGHTER_STATE_SAD, D::SEQUENCE_BOMMI_FIREFIGHTER_STATE_DANCING, 165},
    {"rufa", D::SEQUENCE_RUFA_STATE_WAITNG, D::SEQUENCE_RUFA_STATE_SMILING, D::SEQUENCE_RUFA_STATE_SAD,
     D::SEQUENCE_RUFA_STATE_DANCING, 135},
    {"okki", D::SEQUENCE_PULPO_STATE_WATING, D::SEQUENCE_PULPO_STATE_SMILING, D::SEQUENCE_PULPO_STATE_SAD,
     D::SEQUENCE_PULPO_STATE_DANCING, 158},
}};

// A node's id up to a "#" is the friend's tag.
std::string friendId(const std::string& id)
{
    // "mippo#2" gives "mippo"; an id without "#" is returned whole.
    return id.substr(0, id.find('#'));
}

}  // namespace

// Needs an exact match. The reference points into a constant table, so an object may keep it for
// life.
const CharacterSecuence::Looks& CharacterSecuence::looksOf(std::string_view tag)
{
    for (const auto& looks : kLooks) {
        if (looks.tag == tag) {
            return looks;
        }
    }
    throw std::out_of_range("CharacterSecuence.looksOf(): no such friend - " + std::string(tag));
}

CharacterSecuence::CharacterSecuence(base::Ref<velbric::ui::SequenceNode> node)
    : _node(std::move(node)), _looks(looksOf(friendId(_node->id()))), _id(friendId(_node->id()))
{
    // Reached only for a known tag: looksOf() throws earlier, before the node has a listener.
    _node->setSequenceListener(this);
    goIdle();
}

void CharacterSecuence::goIdle()
{
    _node->setState(_looks.waiting, -1);
}

void CharacterSecuence::smiling()
{
    // Played with 0 loops; its FINISH event leads back to goIdle().
    _node->setState(_looks.smiling, 0);
}

void CharacterSecuence::sadCharacter()
{
    _node->setState(_looks.sad, 0);
}

void CharacterSecuence::goCelebrate()
{
    _node->setState(_looks.dancing, -1);
}

// Adds to the count instead of setting it. With a total of 3, two calls with 1 leave one hat
// missing, and a third makes checkCharacter() true.
void CharacterSecuence::setNumHats(int more)
{
    _numHats += more;
}

// Starts the count again at 0 but keeps the hats already worn; reset() is what drops those.
void CharacterSecuence::setTotalHats(int total)
{
    _totalHats = total;
    _numHats = 0;
}

float CharacterSecuence::getPositionCharacter() const
{
    // The y axis points down, so the head lies at a smaller y: feet at 600 and a head of 135 give
    // 465.
    return _node->y() - _looks.head;
}

// With both counts at 0, checkCharacter() is true until a new total is set.
void CharacterSecuence::reset()
{
    _numHats = 0;
    _totalHats = 0;
    _hats.clear();
    goIdle();
}

void CharacterSecuence::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() == velbric::assets::SequenceEvent::FINISH) {
        goIdle();
    }
}

void CharacterSecuence::onDispose()
{
    // The node is shared and may live on, so it must not go on reporting to this object.
    _node->setSequenceListener(nullptr);
    _hats.clear();
    base::Object::onDispose();
}

}  // namespace units::unit13::game
