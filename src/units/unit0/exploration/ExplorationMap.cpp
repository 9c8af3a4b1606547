/*
 * Builds the town from fixed tables of ground, furniture, agents and cut-scenes, then runs its
 * camera, drag, idle hints and tap marks from one step per frame. The camera has a single degree
 * of freedom: x is chosen and y is derived from it, whether a glide, a hint's slide, a follow or a
 * finger moves it. Two idle timers drive the spoken hints and the tap marks; a touch or a
 * cut-scene stops them and its end starts them afresh. `_animatic` decides who has control: while
 * it is set, taps go to that cut-scene alone and the idle timers stay stopped.
 */
#include "units/unit0/exploration/ExplorationMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Log.h"
#include "render/CompressedTexture.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/unit0/exploration/ai/AIObject.h"
#include "units/unit0/exploration/ai/Ambulancia.h"
#include "units/unit0/exploration/ai/AvatarAlumno.h"
#include "units/unit0/exploration/ai/AvatarBus.h"
#include "units/unit0/exploration/ai/AvatarCaminante.h"
#include "units/unit0/exploration/ai/AvatarGrill.h"
#include "units/unit0/exploration/ai/AvatarPaseadorPerro.h"
#include "units/unit0/exploration/ai/Barbacoa.h"
#include "units/unit0/exploration/ai/Basura.h"
#include "units/unit0/exploration/ai/Bomberos.h"
#include "units/unit0/exploration/ai/Bus.h"
#include "units/unit0/exploration/ai/Coche.h"
#include "units/unit0/exploration/ai/ColegioPuerta.h"
#include "units/unit0/exploration/ai/Correos.h"
#include "units/unit0/exploration/ai/Crossing.h"
#include "units/unit0/exploration/ai/Obras.h"
#include "units/unit0/exploration/ai/Pajaro.h"
#include "units/unit0/exploration/ai/Policia.h"
#include "units/unit0/exploration/animatics/AnimaticAmbulancia.h"
#include "units/unit0/exploration/animatics/AnimaticBasurero.h"
#include "units/unit0/exploration/animatics/AnimaticBomberos.h"
#include "units/unit0/exploration/animatics/AnimaticCartero.h"
#include "units/unit0/exploration/animatics/AnimaticColegio.h"
#include "units/unit0/exploration/animatics/AnimaticCrossing.h"
#include "units/unit0/exploration/animatics/AnimaticObras.h"
#include "units/unit0/exploration/animatics/AnimaticPolicia.h"
#include "units/unit0/exploration/animatics/AnimaticVeterinario.h"
#include "units/unit0/exploration/furnitures/ArbolAvatar.h"
#include "units/unit0/exploration/furnitures/BancoParque.h"
#include "units/unit0/exploration/furnitures/BuzonCorreos.h"
#include "units/unit0/exploration/furnitures/ClinicaVeterinaria.h"
#include "units/unit0/exploration/furnitures/Colegio.h"
#include "units/unit0/exploration/furnitures/ColegioEntrada.h"
#include "units/unit0/exploration/furnitures/CuboBasura.h"
#include "units/unit0/exploration/furnitures/EdificioConstruccion.h"
#include "units/unit0/exploration/furnitures/Furniture.h"
#include "units/unit0/exploration/furnitures/HumoChimenea.h"
#include "units/unit0/exploration/furnitures/Marquesina.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Align.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/io/IOUtil.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ImageNode.h"

namespace units::unit0::exploration {

using base::make;
using base::Ref;
using velbric::assets::Animation;

namespace {

// Holds and hand times are seconds from the start of the hint, speeds are units per second along
// the slide. A slide of 200 by 100 is about 223.6 long, so the welcome's takes about 1.5 seconds
// after its hold and ends near 4.6; an idle hint's takes about 2.2 and ends near 3.6. The hand
// arrives before that and waits, as the end of the slide is what hides it.
constexpr double kWelcomeHold = 3.1;
constexpr double kWelcomeSpeed = 150;
constexpr double kWelcomeHandShows = 2.7;
constexpr double kWelcomeHandArrives = 3.2;
constexpr double kHintHold = 1.4;
constexpr double kHintSpeed = 100;
constexpr double kHintHandShows = 1;
constexpr double kHintHandArrives = 1.5;
constexpr double kSlideX = 200;
constexpr double kSlideY = 100;
constexpr double kHandDriftX = 30;
constexpr double kHandDriftY = 15;
constexpr double kHandTurn = 60;
// Seconds from the end of a touch to the restart of the idle timers: the long one when the camera
// is following something by then, the short one otherwise.
constexpr double kAfterFollow = 10;
constexpr double kAfterTouch = 0.001;

/// The line of the camera: the map's y follows its x.
double lineY(double x)
{
    // Cut toward zero to a whole unit: an x of 101 gives -50, not -50.5.
    return std::trunc(-x / 2);
}

/// What the town remembers for the run: the idle line that plays next.
struct TownRecord {
    int nextLine = -1;  ///< -1 until the first visit draws one.
};

}  // namespace

// Tells the line without moving on; `swipeHint` stores the one after it. The record belongs to the
// run and not to the map, so a later visit goes on where the last one stopped and only the first
// draws at random.
int ExplorationMap::nextLine()
{
    auto& record = shared::RunMemory::of(0).get<TownRecord>();
    if (record.nextLine < 0) {
        record.nextLine = velbric::math::MathUtil::random(0, kIdleLines - 1);
    }
    return record.nextLine;
}

// The order of the pair matters: `addGround` places the halves by index, the first at the left and
// the second 2048 further right.
std::array<std::string, 2> ExplorationMap::groundFiles(const ExplorationData& data)
{
    // Compressed for the GPU in the form the device takes.
    if (velbric::core::Capabilities::iOS()) {
        return {data.file_suelo_izquierda_pvrtc()->file(), data.file_suelo_derecha_pvrtc()->file()};
    }
    return {data.file_suelo_izquierda_dxt()->file(), data.file_suelo_derecha_dxt()->file()};
}

// Touches no map, so it can run on a worker before one exists. It yields blocks in memory only;
// the textures are made from them in `addGround`.
ExplorationMap::Ground ExplorationMap::readGround(const std::array<std::string, 2>& files)
{
    Ground ground;
    for (std::size_t i = 0; i < files.size(); ++i) {
        ground.at(i) = render::CompressedTexture::read(velbric::io::IOUtil::readFile(files.at(i)).bytes());
    }
    return ground;
}

ExplorationMap::ExplorationMap(Ref<common::CommonData> commonData, Ref<ExplorationData> data, Ground ground)
    : _commonData(std::move(commonData)), _data(std::move(data))
{
    buildTown(std::move(ground));
    // The welcome and the idle hints start within a frame (the fade's end, the idle timer): their
    // samples are decoded beside the loop from now, not on the main thread in that frame.
    _data->audio_vo_ce_welcome()->decodeAside();
    for (int i = 0; i < kIdleLines; ++i) {
        idleLine(i)->decodeAside();
    }
}

void ExplorationMap::onDispose()
{
    // The pending delays go first, as their callbacks hold a bare pointer to this map. The
    // cut-scenes are disposed from a copy of the list, so that a change to the list meanwhile
    // cannot upset the loop, and the base class comes last, while the objects that carry the
    // ghosts are still in place for `clearGhosts`.
    _delays.cancelAll();
    clearGhosts();
    for (const auto& animatic : std::vector<Ref<Animatic>>(_animatics)) {
        animatic->dispose();
    }
    _animatics.clear();
    IsoMap::onDispose();
}

void ExplorationMap::buildTown(Ground ground)
{
    // The order counts: a cut-scene looks up its agents on the map in `config`, so all agents must
    // have been added before `placeAnimatics` runs.
    addGround(std::move(ground));
    placeFurniture();
    placeAgents();
    placeAnimatics();
    // Last, so that the hand lies above every layer.
    _hand = _commonData->reference_tutorial_mippo_hand();
    _hand->setRotation(kHandTurn);
    _hand->setTouchable(false);
    _hand->setVisible(false);
    addNode(_hand);
}

void ExplorationMap::addGround(Ground halves)
{
    // Two halves of the ground, shown as they are: no smoothing, no blending.
    auto half = [&](render::CompressedTexture::Blocks& blocks, float x, float y) {
        // The blocks are moved into the texture, so each half can be used once.
        auto node = make<velbric::ui::TextureNode>(render::CompressedTexture::fromBlocks(std::move(blocks)));
        node->setSmoothing(false);
        node->setPosition(x, y);
        node->setTouchable(true);
        return node;
    };
    auto ground = make<velbric::core::NodeGroup>();
    ground->addNode(half(halves[0], 0, 257));
    ground->addNode(half(halves[1], 2048, 0));
    // With this shift the left half starts at x -3072 and the right one at -1024, so the town lies
    // mostly at negative x and the camera shows more of it as its own x grows from 0.
    ground->setPosition(-3072, 0);
    setBackground(ground);
}

void ExplorationMap::placeFurniture()
{
    using furnitures::Furniture;
    auto& d = *_data;
    // For pieces that need no more than an animation and a cell; those with a class of their own
    // go through `place`.
    auto put = [&](Ref<Animation> animation, Furniture::Piece piece) {
        auto f = make<Furniture>(_data, std::move(animation), piece);
        addObject(*f);
    };
    auto place = [&](const Ref<iso::IsoObject>& o) { addObject(*o); };
    place(make<furnitures::BancoParque>(_data, 6, 13));
    place(make<furnitures::BancoParque>(_data, 7, 68));
    place(make<furnitures::BancoParque>(_data, 10, 68));
    place(make<furnitures::CuboBasura>(_data, 7, 35));
    place(make<furnitures::CuboBasura>(_data, 13, 35));
    place(make<furnitures::BuzonCorreos>(_data, 19, 32));
    place(make<furnitures::Hospital>(_data, d.animation_hospital_mask_s(), 20, 2));
    place(make<furnitures::Marquesina>(_data, 20, 3));
    place(make<furnitures::ClinicaVeterinaria>(_data, 16, 13));
    // Two straight runs of wall share the loop: one along y 66 from x 0 to 16, the other along x
    // 19 from y 77 to 93. The single pieces below join them by a corner and leave an opening of
    // four cells, y 72 to 75, between the end pieces at 71 and 76.
    for (int i = 0; i <= 16; ++i) {
        put(d.animation_muro_ladrillo_con_verja_s(), {.x = static_cast<double>(i), .y = 66, .width = 1, .height = 1});
        put(d.animation_muro_ladrillo_con_verja_w(), {.x = 19, .y = 77.0 + i, .width = 1, .height = 1});
    }
    put(d.animation_muro_ladrillo_con_verja_esquina_s(), {.x = 17, .y = 66, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_w(), {.x = 17, .y = 67, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_w(), {.x = 17, .y = 68, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_bloque_s(), {.x = 17, .y = 69, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_s(), {.x = 18, .y = 69, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_esquina_s(), {.x = 19, .y = 69, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_w(), {.x = 19, .y = 70, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_fin_r_s(), {.x = 19, .y = 71, .width = 1, .height = 1});
    put(d.animation_muro_ladrillo_con_verja_fin_l_s(), {.x = 19, .y = 76, .width = 1, .height = 1});
    put(d.animation_arbol01_n(), {.x = 18, .y = 60, .width = 1, .height = 1});
    put(d.animation_arbol02_s(), {.x = 7, .y = 49, .width = 1, .height = 1});
    put(d.animation_arbol03_w(), {.x = 8, .y = 43, .width = 1, .height = 1});
    put(d.animation_arbol01_e(), {.x = 10, .y = 26, .width = 1, .height = 1});
    put(d.animation_arbol02_w(), {.x = 4, .y = 24, .width = 1, .height = 1});
    put(d.animation_arbol03_s(), {.x = 3, .y = 15, .width = 1, .height = 1});
    put(d.animation_arbol01_w(), {.x = 4, .y = 19, .width = 1, .height = 1});
    put(d.animation_playard_s(), {.x = 5, .y = 16, .width = 2, .height = 3});
    put(d.animation_caja_arena_s(), {.x = 11, .y = 16, .width = 2, .height = 2});
    put(d.animation_arbol03_n(), {.x = 7, .y = 58, .width = 1, .height = 1});
    put(d.animation_arbol03_n(), {.x = 15, .y = 19, .width = 1, .height = 1});
    place(make<furnitures::ArbolAvatar>(_data, 9, 76));
    // Eighteen lamps, one every 5 cells from y 0 to 85. The row opposite lists its places one by
    // one because its spacing is uneven.
    for (int y = 0; y <= 85; y += 5) {
        put(d.animation_farola_n(),
            {.x = 24.95, .y = static_cast<double>(y), .width = 1, .height = 1, .touchable = false});
    }
    for (int y : {1, 7, 20, 25, 30, 35, 40, 55, 60, 70, 80, 85}) {
        put(d.animation_farola_s(),
            {.x = 20.05, .y = static_cast<double>(y), .width = 1, .height = 1, .touchable = false});
    }
    // The building's picture is not touchable; the `Colegio` object is placed on the same cell
    // after it.
    put(d.animation_colegio_s(),
        {.x = 10, .y = 43, .width = 5, .height = 16, .offsetX = 192, .offsetY = -200, .touchable = false});
    place(make<furnitures::Colegio>(_data, 10, 43));
    place(make<furnitures::ColegioEntrada>(_data, 16, 49));
    put(d.animation_bandera_ondeante_s(), {.x = 17, .y = 55, .width = 1, .height = 1});
    put(d.animation_casa01_s(), {.x = 3, .y = 30, .width = 4, .height = 4, .offsetX = -317, .offsetY = -233});
    put(d.animation_ventana02_idle_s(), {.x = 3, .y = 34, .width = 1, .height = 1});
    put(d.animation_casa01_s(), {.x = 13, .y = 30, .width = 4, .height = 4, .offsetX = -317, .offsetY = -233});
    put(d.animation_ventana01_idle_s(), {.x = 17, .y = 30, .width = 1, .height = 1});
    put(d.animation_lago01_olas_s(),
        {.x = 6, .y = 76, .width = 1, .height = 1, .offsetX = -515, .offsetY = 1180, .touchable = false});
    put(d.animation_lago02_olas_s(),
        {.x = 12, .y = 81, .width = 1, .height = 1, .offsetX = -470, .offsetY = 1430, .touchable = false});
    place(make<furnitures::EdificioConstruccion>(_data, 8, 6));
    put(d.animation_estatua_s(), {.x = 18.5, .y = 66.9, .width = 1, .height = 1});
    place(make<furnitures::HumoChimenea>(_data, 1.75, 27.5));
    place(make<furnitures::HumoChimenea>(_data, 11.75, 27.5));
}

void ExplorationMap::placeAgents()
{
    // The data is set before `config`, and `config` runs before the object joins the map. The
    // prefix tells apart agents that share a class, such as the five pupils; an agent that is the
    // only one of its class gets an empty one.
    auto add = [&](const Ref<ai::AIObject>& agent, std::string_view prefix) {
        agent->setData(_data);
        agent->config(this, prefix);
        addObject(*agent);
    };
    add(make<ai::AvatarSaltador>(), {});
    add(make<ai::Ambulancia>(), {});
    add(make<ai::AvatarParamedico>(), {});
    add(make<ai::AvatarPaseadorPerro>(), {});
    add(make<ai::CamionBasura>(), {});
    add(make<ai::AvatarBasurero>(), {});
    add(make<ai::Bus>(), {});
    add(make<ai::AvatarBus>(), {});
    for (const char* pupil : {"av_alumno01", "av_alumno02", "av_alumno03", "av_extra03", "av_extra04"}) {
        add(make<ai::AvatarAlumno>(), pupil);
    }
    add(make<ai::ColegioPuerta>(), {});
    add(make<ai::Coche02>(), {});
    add(make<ai::Coche01>(), {});
    add(make<ai::AvatarConductor01>(), {});
    add(make<ai::AvatarConductor02>(), {});
    add(make<ai::AvatarPolicia>(), {});
    add(make<ai::CochePolicia>(), {});
    for (const char* walker : {"caminante01", "caminante02", "caminante03"}) {
        add(make<ai::AvatarCaminante>(), walker);
    }
    add(make<ai::AvatarCrossing>(), {});
    add(make<ai::CocheCrossing01>(), {});
    add(make<ai::CocheCrossing02>(), {});
    add(make<ai::AvatarCartero>(), {});
    add(make<ai::FurgonetaCorreos>(), {});
    add(make<ai::AvatarObreroAndamio>(), {});
    add(make<ai::AvatarObreroFuente>(), {});
    add(make<ai::AvatarObreroBache>(), {});
    add(make<ai::Andamio>(), {});
    add(make<ai::Fuente>(), {});
    add(make<ai::Bache>(), {});
    add(make<ai::Barbacoa>(), {});
    add(make<ai::BarbacoaFuego>(), {});
    for (const char* guest : {"av_grill01", "av_grill02", "av_grill03", "av_grill04"}) {
        add(make<ai::AvatarGrill>(), guest);
    }
    add(make<ai::AvatarBombero01>(), {});
    add(make<ai::AvatarBombero02>(), {});
    add(make<ai::AguaManguera>(), {});
    add(make<ai::CamionBomberos>(), {});
    for (int pair = 0; pair < 3; ++pair) {
        add(make<ai::Pajaro>(), "pajaro_gris");
        add(make<ai::Pajaro>(), "pajaro_marron");
    }
}

void ExplorationMap::placeAnimatics()
{
    // In the order a tap is offered to them.
    for (const Ref<Animatic>& animatic :
         {Ref<Animatic>(make<animatics::AnimaticAmbulancia>()), Ref<Animatic>(make<animatics::AnimaticVeterinario>()),
          Ref<Animatic>(make<animatics::AnimaticBasurero>()), Ref<Animatic>(make<animatics::AnimaticPolicia>()),
          Ref<Animatic>(make<animatics::AnimaticCrossing>()), Ref<Animatic>(make<animatics::AnimaticCartero>()),
          Ref<Animatic>(make<animatics::AnimaticColegio>()), Ref<Animatic>(make<animatics::AnimaticAndamio>()),
          Ref<Animatic>(make<animatics::AnimaticFuente>()), Ref<Animatic>(make<animatics::AnimaticBache>()),
          Ref<Animatic>(make<animatics::AnimaticBomberos>())}) {
        // Data and map come before `config`, which searches that map for the cut-scene's agents.
        animatic->setData(_commonData, _data);
        animatic->setMap(this);
        animatic->config();
        _animatics.push_back(animatic);
    }
}

void ExplorationMap::update(double elapsed)
{
    // The order within a frame: the map's timers, the delays of every cut-scene, the running
    // cut-scene, the objects, and the camera last, so that a followed agent is looked up where
    // this frame has put it.
    stepTimers(elapsed);
    // Over a copy kept between frames, so that a steady frame allocates nothing for it.
    _advancing.assign(_animatics.begin(), _animatics.end());
    for (const auto& each : _advancing) {
        each->advance(elapsed);
    }
    _advancing.clear();
    if (auto* running = _animatic.peek()) {
        // The map's pointer to the running cut-scene is weak, and a cut-scene may hand control
        // back within its own step; this reference keeps it alive until the step returns.
        Ref<Animatic> keep(running);
        running->update(elapsed);
    }
    IsoMap::update(elapsed);
    stepCamera();
}

// The camera.

void ExplorationMap::setCamera(double x)
{
    // Clamped before y is derived, so the camera stays on its line at both ends as well.
    x = std::clamp(x, 0.0, kMaxX);
    setPosition(static_cast<float>(x), static_cast<float>(lineY(x)));
}

double ExplorationMap::targetFor(double cellX, double cellY) const
{
    const double vx = iso::IsoTile::getVisualX(cellX, cellY);
    // 512 is the middle of the stage, so the cell comes to the middle where the town's ends allow
    // it: a cell drawn at x 100 asks for 412, while one at 600 asks for -88 and gets 0. Only x is
    // aimed; y comes from the camera's line.
    return std::clamp(512 - vx, 0.0, kMaxX);
}

void ExplorationMap::scrollTo(double cellX, double cellY)
{
    setCamera(targetFor(cellX, cellY));
}

// Drops the glide with the target, leaving the camera where it stands. Each new follow calls this
// first, because `stepCamera` prefers an object to a point and an old object would otherwise win.
// A hint's slide is not affected; `stopHint` ends that.
void ExplorationMap::unfollow()
{
    _glide.playing = false;
    _followObject.reset();
    _followPoint.reset();
}

void ExplorationMap::startFollow(double cellX, double cellY, bool once)
{
    // With `once` the target is let go on arrival; without it the camera stays on the target until
    // `unfollow`. The offsets must be set before this call, since the glide's end is worked out
    // from them.
    _followStop = once;
    const double x0 = std::trunc(x());
    const double x1 = targetFor(cellX + _followOffsetX, cellY + _followOffsetY);
    _glide.start(x0, lineY(x0), x1, lineY(x1), 0, kGlide);
}

void ExplorationMap::follow(iso::IsoObject* object, double offsetX, double offsetY)
{
    // Runs before the null check, so a null object means "stop following".
    unfollow();
    if (object == nullptr) {
        return;
    }
    // Weak, so that following does not keep the object alive; if it goes, `stepCamera` finds no
    // target and does nothing.
    _followObject = base::Weak<iso::IsoObject>(object);
    _followOffsetX = offsetX, _followOffsetY = offsetY;
    startFollow(object->x(), object->y(), false);
}

void ExplorationMap::follow(double cellX, double cellY, double offsetX, double offsetY)
{
    unfollow();
    // The point stays the target after the glide, and the camera is set on it every frame until
    // something unfollows.
    _followPoint = std::array<double, 2>{cellX, cellY};
    _followOffsetX = offsetX, _followOffsetY = offsetY;
    startFollow(cellX, cellY, false);
}

void ExplorationMap::scrollToObject(iso::IsoObject& object, double offsetX, double offsetY)
{
    unfollow();
    _followObject = base::Weak<iso::IsoObject>(&object);
    _followOffsetX = offsetX, _followOffsetY = offsetY;
    startFollow(object.x(), object.y(), true);
}

void ExplorationMap::stepCamera()
{
    iso::IsoObject* object = _followObject.peek();
    if (object == nullptr && !_followPoint) {
        return;
    }
    // The target is read anew each frame. A fixed point has no object, so the cast below gives
    // null and its glide is left to run undisturbed.
    const double cx = object != nullptr ? object->x() : (*_followPoint)[0];
    const double cy = object != nullptr ? object->y() : (*_followPoint)[1];
    auto* agent = dynamic_cast<iso::IsoDynamicObject*>(object);
    if (_glide.playing && agent != nullptr && agent->moving()) {
        // Re-aimed at where the agent is now, to arrive when the glide first promised.
        const double remaining = _glide.duration - _glide.time;
        // The new glide lasts only what was left of the old one: a glide of 1 second re-aimed
        // after 0.25 gets 0.75, so however often the agent moves, the arrival time stands.
        _glide.playing = false;
        if (remaining > 0) {
            const double x0 = std::trunc(x());
            const double x1 = targetFor(cx + _followOffsetX, cy + _followOffsetY);
            _glide.start(x0, lineY(x0), x1, lineY(x1), 0, remaining);
        }
        return;
    }
    // The glide is over, so the camera is set straight on the target each frame. While a glide
    // runs toward a target that stands still, neither branch applies and `stepTimers` alone moves
    // the map.
    if (!_glide.playing) {
        scrollTo(cx + _followOffsetX, cy + _followOffsetY);
        if (_followStop) {
            unfollow();
        }
    }
}

// The timers, slides and glides, stepped with the frame.

void ExplorationMap::stepTimers(double elapsed)
{
    // Steps one move. During the hold t is 0, so the start position is applied every frame; with a
    // hold of 1 and a duration of 2, a time of 2 gives t 0.5. A duration of zero or less counts as
    // finished at once, which also avoids the division.
    auto stepMove = [&](Move& m, auto&& apply, auto&& ended) {
        if (!m.playing) {
            return;
        }
        m.time += elapsed;
        const double t = m.duration <= 0 ? 1 : std::clamp((m.time - m.hold) / m.duration, 0.0, 1.0);
        apply(m.fromX + (m.toX - m.fromX) * t, m.fromY + (m.toY - m.fromY) * t);
        if (m.time >= m.hold + m.duration) {
            // Cleared before `ended` runs, so that `ended` finds the move already over.
            m.playing = false;
            ended();
        }
    };
    stepMove(
        _glide, [&](double gx, double gy) { setPosition(static_cast<float>(gx), static_cast<float>(gy)); }, [] {});
    // Applied after the glide, so if both are playing the slide decides the position for the
    // frame.
    stepMove(
        _slide, [&](double sx, double sy) { setPosition(static_cast<float>(sx), static_cast<float>(sy)); },
        [&] { _hand->setVisible(false); });
    stepMove(
        _handDrift,
        [&](double hx, double hy) {
            _hand->setPosition(static_cast<float>(hx), static_cast<float>(hy));
            // Hidden during its hold. Once the drift is over this is no longer called, so the
            // slide's end can hide the hand for good.
            _hand->setVisible(_handDrift.time >= _handDrift.hold);
        },
        [] {});
    // The swipe timer is looked at first: when both fall due in one frame, `swipeHint` pauses the
    // ghost timer before its turn, and the ghosts wait until the line has been spoken.
    for (Timer* timer : {&_swipeTimer, &_ghostTimer}) {
        if (timer->state != Timer::Running) {
            continue;
        }
        timer->time += elapsed;
        if (timer->time >= timer->period) {
            timer->time = 0;  // It replays itself at once.
            if (timer == &_swipeTimer) {
                swipeHint();
            } else {
                showHotspots(1);
            }
        }
    }
    _delays.advance(elapsed);
}

// The drag.

void ExplorationMap::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (event.touchCount() == 0) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    const float tx = touch.globalX(), ty = touch.globalY();
    if (touch.isBegan()) {
        // Done before the base class passes the touch on, so that a follow started by this very
        // touch is not cancelled here.
        unfollow();
    }
    IsoMap::onTouchEvent(event);
    if (_drag) {
        // `_scrollX` is the camera's x with its sign turned, hence the range from -kMaxX to 0 and
        // the halving without a minus, which gives the same y as `lineY`. It also runs for the
        // event that ends the touch, before the drag is reset below.
        _scrollX = std::clamp(_scrollX - (tx - (*_drag)[0]), -kMaxX, 0.0);
        setPosition(static_cast<float>(-_scrollX), static_cast<float>(std::trunc(_scrollX / 2)));
    }
    if (touch.isBegan()) {
        _drag.reset();
        // Only the starting place is noted. The drag begins once the finger has gone further than
        // the threshold on either axis, so a slightly shaky tap still counts as a tap.
        _dragBegan = std::array<float, 2>{tx, ty};
        _dragged = false;
        _swipeTimer.stop();
        stopIdleLines();
        stopHint();
        _ghostTimer.stop();
        // Without this, a restart left pending by the previous touch would set the idle timers
        // going while the finger is down.
        _delays.cancel(_touchEnd);
    } else if (touch.isMoved()) {
        if (!_drag && _dragBegan) {
            if (std::abs(tx - (*_dragBegan)[0]) > kDragThreshold || std::abs(ty - (*_dragBegan)[1]) > kDragThreshold) {
                _drag = std::array<float, 2>{tx, ty};
                _dragged = true;
                // Taken from the camera as it is now, so the drag goes on from there without a
                // jump.
                _scrollX = -x();
                unfollow();
            }
        } else if (_drag) {
            // The anchor becomes the touch's previous place: the town moves by the finger's
            // travel over the last two events, about twice the finger's own.
            _drag = std::array<float, 2>{touch.previousGlobalX(), touch.previousGlobalY()};
        }
    } else if (touch.isEnded()) {
        // `_dragged` is left set until the next touch begins, because `onObjectTouchEvent` reads
        // it to tell the end of a drag from a tap.
        _drag.reset();
        _dragBegan.reset();
        // A tap may just have started a cut-scene; the timers then stay stopped until
        // `setAnimatic` is given null.
        if (animatic() == nullptr) {
            // The start of the touch dropped any earlier target, so one that stands now was set
            // since then, and the hints leave the player longer to watch it.
            const bool following = _followObject.peek() != nullptr || _followPoint.has_value();
            _delays.cancel(_touchEnd);
            _touchEnd = _delays.after(following ? kAfterFollow : kAfterTouch, [this] {
                // Asked again, as a cut-scene can start during the wait.
                if (animatic() == nullptr) {
                    _swipeTimer.restart();
                    stopIdleLines();
                    _ghostTimer.restart();
                }
            });
        }
    }
}

void ExplorationMap::onObjectTouchEvent(iso::IsoObject& object, velbric::core::TouchEvent& event)
{
    // Only the end of a touch that never became a drag counts as a tap.
    if (event.touchCount() == 0 || !event.touch().isEnded() || _dragged) {
        return;
    }
    if (auto* running = animatic()) {
        running->onObjectTouchEvent(object);
        return;
    }
    // The tap is offered in list order until one cut-scene takes control, so at most one starts.
    // The copy keeps the loop sound if the list changes under it.
    for (const auto& each : std::vector<Ref<Animatic>>(_animatics)) {
        each->onObjectTouchEvent(object);
        if (animatic() != nullptr) {
            break;
        }
    }
}

// The welcome and the idle hints.

Ref<velbric::assets::Audio> ExplorationMap::idleLine(int index) const
{
    // The bindings count from 1: index 0 is "vo_ce_timeout1".
    return base::cast<velbric::assets::Audio>(_data->getAudioById("vo_ce_timeout" + std::to_string(index + 1)));
}

void ExplorationMap::stopIdleLines()
{
    // Stops them all, because the record already names the next line and nothing notes which one
    // is playing.
    for (int i = 0; i < kIdleLines; ++i) {
        idleLine(i)->stop();
    }
}

void ExplorationMap::stopHint()
{
    // The town stays where the slide had brought it. Cancelling `_lineEnd` also cancels the
    // restart of the timers that was tied to the line, so a caller has to stop or restart them
    // itself.
    _slide.playing = false;
    _handDrift.playing = false;
    _hand->setVisible(false);
    _delays.cancel(_lineEnd);
}

void ExplorationMap::slideHint(double hold, double speed, double handShows, double handArrives)
{
    const double mx = std::trunc(x());
    // Short of kTurnBack the town slides on, past it back, so a hint does not push on beyond the
    // far end.
    const bool forward = x() < kTurnBack;
    const double sx = mx + (forward ? kSlideX : -kSlideX);
    const double sy = lineY(sx);
    // The duration is length over speed: from x 0 forward the slide ends at 200, -100, and at a
    // speed of 150 its 223.6 units take about 1.49 seconds.
    _slide.start(mx, lineY(mx), sx, sy, hold, std::hypot(sx - mx, sy - lineY(mx)) / speed);
    // The hand starts in the middle of the stage and drifts the way the town goes.
    const double px = 512 - x(), py = 384 - y();
    _hand->setPosition(static_cast<float>(px), static_cast<float>(py));
    _hand->setVisible(false);
    _handDrift.start(px, py, px + (forward ? kHandDriftX : -kHandDriftX), py + (forward ? -kHandDriftY : kHandDriftY),
                     handShows, handArrives - handShows);
}

void ExplorationMap::intro()
{
    // No touch can interrupt the welcome; the delay below gives touch back when the voice ends,
    // and only then do the idle timers begin.
    setTouchable(false);
    auto welcome = _data->audio_vo_ce_welcome();
    welcome->play();
    slideHint(kWelcomeHold, kWelcomeSpeed, kWelcomeHandShows, kWelcomeHandArrives);
    _delays.after(welcome->duration(), [this] {
        setTouchable(true);
        start();
    });
}

void ExplorationMap::start()
{
    _swipeTimer.restart();
    _ghostTimer.restart();
}

void ExplorationMap::swipeHint()
{
    // Paused rather than stopped, so that it keeps its time, and only if it was running: the
    // callback below resumes a paused timer and leaves a stopped one alone.
    if (_ghostTimer.state == Timer::Running) {
        _ghostTimer.state = Timer::Paused;
    }
    stopIdleLines();
    auto& record = shared::RunMemory::of(0).get<TownRecord>();
    const int line = nextLine();
    auto audio = idleLine(line);
    audio->play();
    slideHint(kHintHold, kHintSpeed, kHintHandShows, kHintHandArrives);
    const double seconds = audio->duration();
    _delays.cancel(_lineEnd);
    _lineEnd = _delays.after(seconds, [this] {
        // The swipe timer has been running since it fired; restarting it here measures the next
        // wait from the end of the line instead.
        _swipeTimer.restart();
        if (_ghostTimer.state == Timer::Paused) {
            _ghostTimer.state = Timer::Running;
        }
    });
    if (line == kIdleLines - 1) {
        // The last line comes with the ghosts. The number of loops is cut to a whole one, so a
        // line shorter than kGhostLineSeconds gives 0 and shows none.
        showHotspots(static_cast<int>(seconds / kGhostLineSeconds));
    }
    // Never the same line twice running; the one after it comes twice as often as each other.
    const int r = velbric::math::MathUtil::random(0, kIdleLines - 1);
    record.nextLine = r != line ? r : (r + 1) % kIdleLines;
}

void ExplorationMap::clearGhosts()
{
    for (auto& ghost : _ghosts) {
        ghost->removeFromParent(true);
    }
    _ghosts.clear();
}

void ExplorationMap::showHotspots(int loops)
{
    if (loops <= 0) {
        return;
    }
    for (const auto* list : {&floor(), &objects()}) {
        for (const auto& o : *list) {
            // Left out are objects off the screen or not touchable and, below, agents whose state
            // is negative.
            if (!o->screen() || !o->node().touchable()) {
                continue;
            }
            auto* agent = dynamic_cast<ai::AIObject*>(o.get());
            const bool tappable = (agent != nullptr && agent->state() >= 0) ||
                                  dynamic_cast<furnitures::InteractiveFurniture*>(o.get()) != nullptr;
            if (!tappable) {
                continue;
            }
            auto ghost = make<velbric::ui::AnimationNode>(_data->animation_tap_ghost());
            // Measured in the object's own coordinates, as the ghost becomes its child and moves
            // with it. A box from x -40 with a width of 100 puts the ghost at 10.
            const auto box = o->node().getBounds(&o->node());
            ghost->setPosition(box.x + box.width / 2, box.y + box.height / 2);
            ghost->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
            ghost->play(-1);
            o->node().addNode(ghost);
            _ghosts.push_back(ghost);
        }
    }
    // The ghosts' animation loops without end; this delay is what removes them. A new call
    // replaces the pending one, so the latest sets the time for all.
    _delays.cancel(_ghostsEnd);
    _ghostsEnd = _delays.after(loops * kGhostLoop, [this] { clearGhosts(); });
}

void ExplorationMap::restartHotspots()
{
    if (animatic() != nullptr) {
        return;
    }
    // Only the time is reset: a stopped or paused timer stays so.
    _ghostTimer.time = 0;
}

// The hand-over of control to a cut-scene and back.

void ExplorationMap::setAnimatic(Animatic* animatic)
{
    auto music = _data->audio_music_activity();
    if (animatic != nullptr) {
        // Set before the rest, so a `_touchEnd` still pending finds a cut-scene in control and
        // leaves the timers alone.
        _animatic = base::Weak<Animatic>(animatic);
        shared::stopMedia(shared::media::kVoices);
        _swipeTimer.stop();
        stopIdleLines();
        stopHint();
        _ghostTimer.stop();
        music->stop(2);
    } else {
        // Both waits begin again from zero, and the music returns looping with a fade of 2
        // seconds.
        _animatic.reset();
        _swipeTimer.restart();
        stopIdleLines();
        _ghostTimer.restart();
        music->play(-1, true, 2);
    }
}

}  // namespace units::unit0::exploration
