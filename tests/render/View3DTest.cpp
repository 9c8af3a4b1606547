#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/trigonometric.hpp>
#include <span>
#include <string>
#include <vector>

#include "GlFixture.h"
#include "base/ThreadClock.h"
#include "platform/EglSharedContext.h"
#include "render/Mesh.h"
#include "render/Mesh3D.h"
#include "render/ModelLoader.h"
#include "render/OffscreenContext.h"
#include "render/Stage.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "render/TextureUploader.h"
#include "render/View3D.h"

namespace {

using base::make;
using base::Ref;
using render::MeshData;
using render::ModelLoader;

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// A unit square facing -z at depth `z` (two triangles), as OBJ text of one object.
std::string square(const std::string& name, float z, int first = 1)
{
    const std::string d = std::to_string(z);
    const auto i = [first](int k) { return std::to_string(first + k); };
    return "o " + name + "\nv -1 -1 " + d + "\nv 1 -1 " + d + "\nv 1 1 " + d + "\nv -1 1 " + d +
           "\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf " + i(0) + "/" + i(0) + " " + i(1) + "/" + i(1) + " " + i(2) + "/" +
           i(2) + " " + i(3) + "/" + i(3) + "\n";
}

TEST(ModelLoaderTest, ReadsEachObjectAsAMeshAndRefusesWhatItCannotReadWhole)
{
    struct Case {
        const char* what;
        std::string text;
        int meshes;  // -1: refused
    };
    std::string big = "o big\n";
    for (int i = 0; i < 65536 + 2; ++i) {
        big += "v " + std::to_string(i) + " 0 0\n";
    }
    for (int i = 1; i + 2 <= 65536 + 2; i += 3) {
        big += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
    }
    const Case cases[] = {
        {"two objects in order", square("front", 0) + square("back", 5, 5), 2},
        {"normals allowed, a library not read", "mtllib none.mtl\nvn 0 0 -1\n" + square("a", 0), 1},
        {"faces without texture points", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 1},
        {"a position that is not there", "v 0 0 0\nv 1 0 0\nf 1 2 9\n", -1},
        {"a texture point that is not there", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/4 3/1\n", -1},
        {"a mesh of 65,536 vertices", big, -1},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto meshes = ModelLoader::parse(bytesOf(c.text), &error);
        if (c.meshes < 0) {
            EXPECT_FALSE(meshes) << c.what;
            EXPECT_FALSE(error.empty()) << c.what;
        } else {
            ASSERT_TRUE(meshes) << c.what << ": " << error;
            EXPECT_EQ(static_cast<int>(meshes->size()), c.meshes) << c.what;
        }
    }
    // The quad is two triangles over its four corners; v runs down the picture.
    const auto quad = ModelLoader::parse(bytesOf(square("q", 2)));
    ASSERT_TRUE(quad);
    const MeshData& m = quad->front();
    EXPECT_EQ(m.vertexCount(), 4u);
    EXPECT_EQ(m.indices.size(), 6u);
    EXPECT_FLOAT_EQ(m.vertices[2], 2);  // z of the first corner
    EXPECT_FLOAT_EQ(m.vertices[4], 1);  // its v, from the top: the bottom row
}

TEST(ModelLoaderTest, ABadFileAddsNothing)
{
    auto loader = make<ModelLoader>();
    EXPECT_TRUE(loader->load(bytesOf("v 0 0 0\nf 1 2 3\n"), "broken.obj").empty());
    EXPECT_TRUE(loader->children().empty());
    EXPECT_EQ(loader->load(bytesOf(square("a", 0)), "square.obj").size(), 1u);
    EXPECT_EQ(loader->children().size(), 1u);
}

TEST(Object3DTest, ATurnIsAboutTheParentsFixedAxesThroughThePivot)
{
    // A quarter turn about Y, then one about X: the second is still about the parent's X, so
    // the point on the object's X axis, now on -Z, goes to +Y; a turn about the object's own
    // axes would leave it where it was.
    glm::mat4 m(1.0f);
    m = render::Object3D::turnAbout(m, 90, {0, 1, 0}, {0, 0, 0});
    m = render::Object3D::turnAbout(m, 90, {1, 0, 0}, {0, 0, 0});
    const glm::vec4 p = m * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    // Through a pivot, the pivot stays.
    const glm::mat4 t = render::Object3D::turnAbout(glm::mat4(1.0f), 45, {0, 0, 1}, {2, 3, 0});
    const glm::vec4 q = t * glm::vec4(2, 3, 0, 1);
    EXPECT_NEAR(q.x, 2, 1e-5);
    EXPECT_NEAR(q.y, 3, 1e-5);
}

class View3DTest : public render_test::GlTest {
protected:
    /// A texture of one colour.
    static Ref<render::Texture> plain(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::vector<std::uint8_t> px(std::size_t{4} * 4 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
        }
        return render::Texture::fromPixels(4, 4, px);
    }
    /// Draws the view into the pbuffer over magenta and reads it back.
    Ref<render::Bitmap> drawn(render::View3D& view)
    {
        painter().clear(0xFF00FF);
        view.render(painter());
        return painter().readBackBuffer(0, 0, kWidth, kHeight);
    }
};

TEST_F(View3DTest, DrawsTheNearerFaceWithItsMaterialOverItsBackgroundAndPutsTheStateBack)
{
    auto view = make<render::View3D>();
    view->setViewport({0, 0, kWidth, kHeight});
    view->setBackgroundColor(0xFFFFFF);
    view->setCamera({0, 0, -10}, {0, 0, 0});

    // Nothing in it: nothing drawn, the magenta stays.
    EXPECT_PIXEL(*drawn(*view), 32, 32, 0xFFFF00FF);
    EXPECT_FALSE(view->covers({0, 0, 8, 8})) << "an empty view covers nothing";

    auto loader = make<ModelLoader>();
    // The near square (green) is drawn first: the depth buffer, not the order, keeps it in front.
    const auto meshes = loader->load(bytesOf(square("near", 0) + square("far", 3, 5)), "two.obj");
    ASSERT_EQ(meshes.size(), 2u);
    meshes[0]->setMaterial(make<render::TextureMaterial>(plain(0, 255, 0)));
    meshes[1]->setMaterial(make<render::TextureMaterial>(plain(255, 0, 0)));
    for (const auto& m : meshes) {
        m->material()->setBothSides(true);
    }
    view->scene().addChild(loader);
    // With a model it draws all of its viewport, opaque, and nothing outside it.
    EXPECT_TRUE(view->covers({0, 0, kWidth, kHeight}));
    EXPECT_TRUE(view->covers({10, 20, 5, 5}));
    EXPECT_FALSE(view->covers({kWidth - 4, 0, 8, 8}));
    EXPECT_FALSE(view->covers({0, -1, 8, 8}));

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    auto picture = drawn(*view);
    EXPECT_PIXEL(*picture, 32, 32, 0xFF00FF00);
    EXPECT_PIXEL(*picture, 1, 1, 0xFFFFFFFF) << "the background fills the view";
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "the blending the 2D stage had is back";
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLint source = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &source);
    EXPECT_EQ(source, GL_ONE_MINUS_SRC_ALPHA);

    // The offset moves the picture by design units times the stage's scale: 16 units at scale
    // 0.5 put the square's left edge (12 pixels wide of the centre here) 8 pixels further right.
    auto left = [&] {
        auto bitmap = drawn(*view);
        int x = 0;
        while (x < kWidth && !render_test::near(bitmap->getPixel32(x, 32), 0xFF00FF00, 40)) {
            ++x;
        }
        return x;
    };
    const int before = left();
    view->setDesignScale(0.5f);
    view->setOffset(16, 0);
    EXPECT_NEAR(left() - before, 8, 1);

    // Taken away, it draws nothing again.
    loader->dispose();
    EXPECT_PIXEL(*drawn(*view), 32, 32, 0xFFFF00FF);
    EXPECT_FALSE(view->covers({0, 0, 8, 8}));
    view->dispose();
}

TEST_F(View3DTest, TheBlurIsTheMeanOfTheNinePixelsAboutEach)
{
    auto view = make<render::View3D>();
    view->setViewport({0, 0, kWidth, kHeight});
    view->setBackgroundColor(0xFFFFFF);
    view->setCamera({0, 0, -10}, {0, 0, 0});
    auto loader = make<ModelLoader>();
    const auto meshes = loader->load(bytesOf(square("face", 0)), "face.obj");
    ASSERT_EQ(meshes.size(), 1u);
    // Stripes of three colours both ways: edges everywhere for the blur to soften.
    std::vector<std::uint8_t> px(std::size_t{6} * 6 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const std::size_t x = (i / 4) % 6;
        const std::size_t y = (i / 4) / 6;
        px[i] = x % 2 == 0 ? 240 : 10, px[i + 1] = y % 2 == 0 ? 200 : 40, px[i + 2] = (x + y) % 3 * 120;
        px[i + 3] = 255;
    }
    meshes[0]->setMaterial(make<render::TextureMaterial>(render::Texture::fromPixels(6, 6, px)));
    meshes[0]->material()->setBothSides(true);
    view->scene().addChild(loader);
    view->setBlur(1, 1);
    auto sharp = drawn(*view);
    view->setBlur(3, 1);
    auto blurred = drawn(*view);
    int worst = 0;
    for (int y = 1; y + 1 < kHeight; ++y) {
        for (int x = 1; x + 1 < kWidth; ++x) {
            for (const int shift : {16, 8, 0}) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        sum += static_cast<int>((sharp->getPixel32(x + dx, y + dy) >> shift) & 0xFF);
                    }
                }
                const auto got = static_cast<int>((blurred->getPixel32(x, y) >> shift) & 0xFF);
                worst = std::max(worst, std::abs(got - (sum + 4) / 9));
            }
        }
    }
    EXPECT_LE(worst, 2) << "a blurred pixel's channel and the mean of the nine about it";
    view->dispose();
}

TEST_F(View3DTest, AViewMadeReadyDrawsItsFirstModelQuickly)
{
    // A model wearing an atlas page, through a view made ready in two steps before it came: the
    // model's buffers are new. Timed is its drawing into the target (the picture's first draw
    // onto this context's screen still makes code here).
    auto page = render::Texture::empty(8, 8, {.premultipliedAlpha = true, .mipmaps = true});
    for (int level = 0; level <= 3; ++level) {
        const int side = 8 >> level;
        std::vector<std::uint8_t> green(static_cast<std::size_t>(side * side) * 4, 255);
        for (std::size_t i = 0; i < green.size(); i += 4) {
            green[i] = green[i + 2] = 0;
        }
        page->base().upload(green, level);
    }
    auto view = make<render::View3D>();
    view->setViewport({0, 0, kWidth, kHeight});
    view->setBlur(3, 1);
    view->setCamera({0, 0, -12}, {0, 0, 0});
    view->getReady();
    view->getReadyStep(painter());
    view->getReadyStep(painter());
    auto loader = make<ModelLoader>();
    const auto meshes = loader->load(bytesOf(square("face", 0)), "face.obj");
    ASSERT_EQ(meshes.size(), 1u);
    meshes[0]->setMaterial(make<render::TextureMaterial>(page));
    meshes[0]->material()->setBothSides(true);
    view->scene().addChild(loader);
    painter().clear(0xFF00FF);
    const double before = base::threadCpuMs();
    view->prepare(painter());
    glFinish();
    EXPECT_LT(base::threadCpuMs() - before, 2.0);
    view->render(painter());
    EXPECT_PIXEL(*painter().readBackBuffer(0, 0, kWidth, kHeight), 32, 32, 0xFF00FF00);
    view->dispose();
    page->dispose();
}

/// A mesh that counts its draws into the view's target, here or sent to the drawer.
class CountedMesh : public render::Mesh3D {
public:
    using Mesh3D::Mesh3D;
    void collect(render::Painter& painter, const glm::mat4& worldViewProjection,
                 std::vector<render::MeshDraw>& draws) override
    {
        ++this->draws;
        Mesh3D::collect(painter, worldViewProjection, draws);
    }
    int draws = 0;
};

/// A cube of side 2 about the origin, each face the whole picture.
std::string cube()
{
    std::string text =
        "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n";
    for (const char* face : {"1 2 3 4", "6 5 8 7", "5 1 4 8", "2 6 7 3", "4 3 7 8", "5 6 2 1"}) {
        std::string f = "f";
        int corner = 1;
        for (const char* c = face; *c != 0; ++c) {
            if (*c != ' ') {
                f += " " + std::string(1, *c) + "/" + std::to_string(corner++);
            }
        }
        text += f + "\n";
    }
    return text;
}

/// What the frame loop draws: a 3D view holding a striped cube in a box, under a 2D stage with a
/// card that stays over part of it and a finger that moves.
struct Shown {
    Ref<render::View3D> view;
    Ref<render::Object3D> box;
    Ref<CountedMesh> mesh;
    Ref<render::Stage> stage;
    Ref<render::Quad> finger;

    explicit Shown(bool cropped)
        : view(make<render::View3D>()), box(make<render::Object3D>()), stage(make<render::Stage>(64, 64))
    {
        view->setViewport({0, 0, 64, 64});
        view->setBackgroundColor(0xFFFFFF);
        view->setBlur(3, 1);
        view->setCamera({0, 0, -12}, {0, 0, 0});
        view->setCropped(cropped);
        const auto data = ModelLoader::parse(bytesOf(cube()));
        mesh = make<CountedMesh>(data->front());
        std::vector<std::uint8_t> px(std::size_t{4} * 4 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            const bool dark = (i / 4) % 2 == 0;
            px[i] = dark ? 30 : 250, px[i + 1] = dark ? 60 : 120, px[i + 2] = dark ? 200 : 20, px[i + 3] = 255;
        }
        mesh->setMaterial(make<render::TextureMaterial>(render::Texture::fromPixels(4, 4, px)));
        box->addChild(mesh);
        box->setPivot({0, 0, 0});
        box->setTransform(render::Object3D::turnAbout(glm::mat4(1.0f), 30, {1, 0, 0}, {0, 0, 0}));
        view->scene().addChild(box);
        auto card = make<render::Quad>(10, 30, 0x40C040);
        card->setPosition(2, 20);
        stage->addChild(card);
        finger = make<render::Quad>(6, 6, 0xC04040);
        finger->setPosition(50, 4);
        stage->addChild(finger);
    }
    ~Shown() { view->dispose(); }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;
};

constexpr render::Color kScreenColor = 0x336699;  // the proxy's clear: shows wherever nothing draws

/// Plans a frame with the view's picture under the stage and draws it only where it changed,
/// as the game's frame loop does; returns the pixels drawn.
std::int64_t drawDamaged(render::Painter& painter, Shown& shown)
{
    shown.view->beginFrame(painter);
    std::array<render::Stage*, 1> layers{shown.stage.get()};
    const std::vector<render::PixelRect> rects = painter.planFrame(layers, kScreenColor, shown.view->plan());
    std::int64_t area = 0;
    if (!rects.empty()) {
        shown.view->prepare(painter);
    }
    for (const render::PixelRect& rect : rects) {
        painter.clipFrame(&rect);
        painter.clear(kScreenColor);
        shown.view->render(painter);
        painter.renderStage(*shown.stage, false);
        area += rect.area();
    }
    painter.clipFrame(nullptr);
    return area;
}

/// On a painter that keeps its back buffer, the view's target drawn on a drawer beside its
/// context (true) or on the painter's own thread.
class View3DFrames : public View3DTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        View3DTest::SetUp();
        if (GetParam()) {
            auto drawer = std::make_unique<render::TextureUploader>(platform::EglSharedContext::shareCurrent());
            ASSERT_TRUE(drawer->ok());
            painter().setDrawer(std::move(drawer));
        }
        painter().setBackBufferKept(true);
    }
};

// The model turns, stops, moves, leaves the view in part, is hidden and removed, with a finger
// moving over it. Each frame drawn about the model only must be the frame of a second context
// whose view draws all of its target and picture every frame, pixel for pixel; a model at rest
// is not drawn again, and a small change draws a small part of the screen. With a drawer, the
// target is drawn there and its picture shown a frame later: the frame after the change is the
// whole one.
TEST_P(View3DFrames, AFrameDrawnAboutTheModelIsTheFrameDrawnWhole)
{
    const bool aside = GetParam();
    Shown shown(true);
    render::OffscreenContext otherContext(kWidth, kHeight);
    ASSERT_TRUE(otherContext.ok());
    auto other = std::make_unique<render::Painter>();
    auto reference = std::make_unique<Shown>(false);
    makeCurrent();

    const auto both = [&](const std::function<void(Shown&)>& change) {
        change(shown);
        change(*reference);
    };
    const auto turn = [](float degrees, glm::vec3 axis) {
        return
            [=](Shown& s) { s.box->setTransform(render::Object3D::turnAbout(s.box->transform(), degrees, axis, {})); };
    };
    const auto camera = [](glm::vec3 at, glm::vec3 target) { return [=](Shown& s) { s.view->setCamera(at, target); }; };
    constexpr std::int64_t kNone = 0;
    constexpr std::int64_t kSmall = kWidth * kHeight / 2;
    constexpr std::int64_t kAny = kWidth * kHeight;
    struct Step {
        std::string what;
        std::function<void(Shown&)> change;
        std::int64_t most;  // pixels drawn at most
        bool redrawn;       // the model is drawn again into the target
    };
    const std::vector<Step> steps{
        {"nothing", [](Shown&) {}, kNone, false},
        {"turns", turn(20, {0, 1, 0}), kSmall, true},
        {"turns on", turn(25, {0, 1, 0}), kSmall, true},
        {"turns about x", turn(-15, {1, 0, 0}), kSmall, true},
        {"stops", [](Shown&) {}, kNone, false},
        {"a finger moves over it at rest", [](Shown& s) { s.finger->setPosition(30, 30); }, kSmall, false},
        {"moves aside", [](Shown& s) { s.box->setPosition(-3.5f, 2, 0); }, kSmall, true},
        {"half out of the view", [](Shown& s) { s.box->setPosition(7, -1, 0); }, kAny, true},
        {"the camera comes closer", camera({0, 0, -9}, {0, 0, 0}), kAny, true},
        {"the offset moves the picture", [](Shown& s) { s.view->setOffset(-30, 10); }, kAny, true},
        {"the camera among it", camera({7, -1, 0.5f}, {7, -1, 5}), kAny, true},
        {"back before it", camera({0, 0, -12}, {0, 0, 0}), kAny, true},
        {"hidden", [](Shown& s) { s.box->setVisible(false); }, kAny, false},
        {"shown", [](Shown& s) { s.box->setVisible(true); }, kAny, true},
        {"removed", [](Shown& s) { s.view->scene().removeChild(*s.box); }, kAny, false},
    };
    drawDamaged(painter(), shown);
    if (aside) {
        drawDamaged(painter(), shown);
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        both(step.change);
        const int drawsBefore = shown.mesh->draws;
        const std::int64_t callsAtStart = painter().totalDrawCalls();
        std::int64_t callsBefore = callsAtStart;
        std::int64_t area = drawDamaged(painter(), shown);
        EXPECT_EQ(shown.view->drawingAside(), aside);
        if (aside) {
            // Sent to the drawer, and shown by the next frame, which counts its draws and draws
            // the model no more.
            EXPECT_LE(area, step.most);
            const int sent = shown.mesh->draws;
            callsBefore = painter().totalDrawCalls();
            area = drawDamaged(painter(), shown);
            EXPECT_EQ(shown.mesh->draws, sent);
        }
        if (area > 0) {
            EXPECT_EQ(painter().frameDrawCalls(), painter().totalDrawCalls() - callsBefore);
        }
        if (step.redrawn) {
            EXPECT_GT(painter().totalDrawCalls() - callsAtStart, shown.mesh->draws - drawsBefore)
                << "the model's, its picture's";
        }
        const auto damaged = painter().readBackBuffer(0, 0, kWidth, kHeight);
        otherContext.makeCurrent();
        other->makeCurrent();
        other->clear(kScreenColor);
        reference->view->render(*other);
        other->renderStage(*reference->stage, false);
        const auto whole = other->readBackBuffer(0, 0, kWidth, kHeight);
        makeCurrent();
        int stale = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (damaged->getPixel32(x, y) != whole->getPixel32(x, y) && stale++ == 0) {
                    ADD_FAILURE() << "first stale pixel (" << x << ", " << y
                                  << "): " << render_test::hex(damaged->getPixel32(x, y)) << ", drawn whole "
                                  << render_test::hex(whole->getPixel32(x, y));
                }
            }
        }
        EXPECT_EQ(stale, 0);
        EXPECT_LE(area, step.most);
        EXPECT_EQ(shown.mesh->draws > drawsBefore, step.redrawn);
        if (step.what == "turns") {
            EXPECT_FALSE(render_test::near(whole->getPixel32(32, 32), 0xFFFFFFFF, 40)) << "the model shows";
        }
    }
    otherContext.makeCurrent();
    other->makeCurrent();
    reference.reset();
    base::ReleasePool::drain();
    other.reset();
    makeCurrent();
}

// A screen that showed a model is left: the view lets go of its target, or of the drawer's two
// and of the drawer, and draws the model anew if one shows again; not where the screen coming in
// asked for the view to be made ready as it was made, before the change.
TEST_P(View3DFrames, LeavingTheScreenOfAModelLetsGoOfTheDrawerUnlessTheNextAskedForIt)
{
    const bool aside = GetParam();
    Shown shown(true);
    drawDamaged(painter(), shown);
    drawDamaged(painter(), shown);  // on the drawer, shown a frame later
    const auto model = [&] { return painter().readBackBuffer(32, 32, 1, 1)->getPixel32(0, 0); };
    const std::uint32_t seen = model();
    EXPECT_FALSE(render_test::near(seen, 0xFFFFFFFF, 40)) << "the model shows";
    EXPECT_EQ(shown.view->drawingAside(), aside);

    shown.view->getReady();
    shown.view->sceneChanged(painter());  // the screen coming in asked for it
    int draws = shown.mesh->draws;
    drawDamaged(painter(), shown);
    EXPECT_EQ(shown.view->drawingAside(), aside);
    EXPECT_EQ(painter().drawer() != nullptr, aside);
    EXPECT_EQ(shown.mesh->draws, draws) << "the target kept";

    shown.view->sceneChanged(painter());  // the next one did not
    EXPECT_FALSE(shown.view->drawingAside());
    painter().setDrawer(nullptr);  // so that the frames below draw here, whatever the display shares
    draws = shown.mesh->draws;
    painter().invalidateBackBuffer();  // as the next screen would draw over it
    drawDamaged(painter(), shown);
    EXPECT_GT(shown.mesh->draws, draws) << "drawn anew into a target made anew";
    EXPECT_EQ(model(), seen);
}

INSTANTIATE_TEST_SUITE_P(Drawn, View3DFrames, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "OnTheDrawer" : "Here"; });

}  // namespace
