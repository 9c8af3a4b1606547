#include "render/Filter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/DisplayObject.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/detail/FilterStore.h"
#include "render/detail/PainterImpl.h"

namespace render {
namespace {

enum ProgramId { kBlurProgram, kColorMatrixProgram, kCopyProgram };

constexpr int kTaps = 8;  // Centre plus seven each side.

// Looks are numbered across all filters: a plan keys a filtered item by its filter's address and
// look, and a filter made where a freed one was must not take the look of the one before.
std::uint64_t gLooks = 0;

const char* const kBlurFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_texture;
uniform vec2 u_step;
uniform float u_weights[8];
uniform float u_glow;
uniform vec4 u_color;
uniform vec2 u_shift;
void main() {
    vec2 uv = v_uv - u_shift;
    vec4 c = texture2D(u_texture, uv) * u_weights[0];
    for (int i = 1; i < 8; ++i) {
        vec2 o = u_step * float(i);
        c += (texture2D(u_texture, uv + o) + texture2D(u_texture, uv - o)) * u_weights[i];
    }
    if (u_glow > 0.5) {
        c = vec4(u_color.rgb, 1.0) * (c.a * u_color.a);
    }
    gl_FragColor = c;
}
)";

const char* const kCopyFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

const char* const kColorMatrixFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_texture;
uniform mat4 u_matrix;
uniform vec4 u_offset;
void main() {
    vec4 c = texture2D(u_texture, v_uv);
    if (c.a > 0.0) {
        c.rgb /= c.a;
    }
    c = clamp(u_matrix * c + u_offset, 0.0, 1.0);
    gl_FragColor = vec4(c.rgb * c.a, c.a);
}
)";

/// One separable blur pass from `source` into `target` (pushed here), `radius` in texture pixels.
/// `glowColor` (straight RGBA) turns the result into a halo of that colour; `shift` moves it by
/// that many texture pixels.
void blurPass(Painter& painter, RenderTexture& source, RenderTexture& target, float radius, bool horizontal,
              const float* glowColor, Point shift = {})
{
    Painter::Impl& im = painter.impl();
    const detail::Program& program = im.filterProgram(kBlurProgram, kBlurFragment);
    painter.pushTarget(&target, true);
    program.use();
    float weights[kTaps] = {};
    const float spacing = std::max(1.0f, radius / static_cast<float>(kTaps - 1));
    const float sigma = std::max(0.5f, radius / 2.0f);
    float sum = 0;
    for (int i = 0; i < kTaps; ++i) {
        const float x = static_cast<float>(i) * spacing;
        weights[i] = radius <= 0 ? (i == 0 ? 1.0f : 0.0f) : std::exp(-(x * x) / (2 * sigma * sigma));
        sum += i == 0 ? weights[i] : 2 * weights[i];
    }
    for (float& w : weights) {
        w /= sum;
    }
    glUniform1fv(program.uniform("u_weights"), kTaps, weights);
    const float sx = horizontal ? spacing / static_cast<float>(source.nativeWidth()) : 0;
    const float sy = horizontal ? 0 : spacing / static_cast<float>(source.nativeHeight());
    glUniform2f(program.uniform("u_step"), sx, sy);
    glUniform2f(program.uniform("u_shift"), shift.x / static_cast<float>(source.nativeWidth()),
                shift.y / static_cast<float>(source.nativeHeight()));
    glUniform1f(program.uniform("u_glow"), glowColor != nullptr ? 1.0f : 0.0f);
    if (glowColor != nullptr) {
        glUniform4f(program.uniform("u_color"), glowColor[0], glowColor[1], glowColor[2], glowColor[3]);
    }
    im.drawTargetQuad(program, source, BlendMode::None);
    painter.popTarget();
}

/// Pass `pass` (0 or 1) of the effect of a glow or a shadow: `input`'s shape moved by `shift`
/// texture pixels, blurred by `radius` and coloured `color` at `alpha`, into `output` through
/// `scratch`; with the object's own picture over it when `withObject`.
void underlayPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& scratch, RenderTexture& output,
                  float radius, Color color, float alpha, Point shift, bool withObject)
{
    if (pass == 0) {
        blurPass(painter, input, scratch, radius, true, nullptr, shift);
        return;
    }
    const float rgba[4] = {static_cast<float>((color >> 16) & 0xFF) / 255.0f,
                           static_cast<float>((color >> 8) & 0xFF) / 255.0f, static_cast<float>(color & 0xFF) / 255.0f,
                           alpha};
    blurPass(painter, scratch, output, radius, false, rgba);
    if (withObject) {
        painter.pushTarget(&output);
        painter.impl().drawTargetQuad(painter.impl().textureProgram, input, BlendMode::Normal);
        painter.popTarget();
    }
}

}  // namespace

struct Filter::Cache {
    base::Ref<detail::FilterPicture> picture;  // The output copied, which the frames that reuse it draw.
    base::Weak<DisplayObject> object;
    std::uint64_t version = 0;
    std::uint64_t stamp = 0;
    detail::FilterPlace place;
    std::uint64_t generation = 0;
    bool composed = false;  // The output is the whole picture, with the effect beneath at `strength`.
    float strength = 0;
    bool valid = false;
    // The pictures of the steps of an effect drawn in steps, and what they were last asked ahead
    // for (the object, its stamp and place then).
    std::vector<base::Ref<detail::FilterPicture>> steps;
    const DisplayObject* asked = nullptr;
    std::uint64_t askedStamp = 0;
    detail::FilterPlace askedPlace;

    void release()
    {
        picture = nullptr;
        valid = false;
        steps.clear();
        asked = nullptr;
    }
};

Filter::Filter() : _looks(++gLooks) {}

Filter::~Filter()
{
    if (_cache != nullptr) {
        _cache->release();
        delete _cache;
    }
}

void Filter::setResolution(float value)
{
    value = std::clamp(value, 0.05f, 4.0f);
    if (_resolution != value) {
        _resolution = value;
        parametersChanged();
    }
}

void Filter::invalidate()
{
    if (_cache != nullptr) {
        _cache->valid = false;
    }
}

void Filter::parametersChanged()
{
    ++_version;
    _looks = ++gLooks;
    detail::markContentChanged();
}

void Filter::strengthChanged()
{
    _looks = ++gLooks;
    detail::markContentChanged();
}

void Filter::forgetSteps()
{
    if (_cache != nullptr) {
        _cache->steps.clear();
        _cache->asked = nullptr;
    }
}

int Filter::keptSteps() const noexcept
{
    return _cache != nullptr ? static_cast<int>(_cache->steps.size()) : 0;
}

namespace {

bool holds(const detail::FilterPicture& p, const DisplayObject& object, const detail::FilterPlace& place)
{
    return p.object.peek() == &object && p.stamp == object.changeStamp() &&
           p.generation == Painter::currentGeneration() && p.place == place;
}

}  // namespace

base::Ref<detail::FilterPicture> Filter::keptStep(int step, const DisplayObject& object,
                                                  const detail::FilterPlace& place) const
{
    if (_cache != nullptr) {
        for (const auto& p : _cache->steps) {
            if (p->step == step && holds(*p, object, place)) {
                return p;
            }
        }
    }
    return nullptr;
}

void Filter::keepStep(base::Ref<detail::FilterPicture> picture)
{
    if (_cache == nullptr) {
        _cache = new Cache();
    }
    auto& steps = _cache->steps;
    const DisplayObject* object = picture->object.peek();
    if (object == nullptr || std::ranges::find(steps, picture) != steps.end()) {
        return;
    }
    // Only the pictures of the object as it is now serve, one a step.
    std::erase_if(steps, [&](const base::Ref<detail::FilterPicture>& p) {
        return p->step == picture->step || !holds(*p, *object, picture->place) || p->stamp != picture->stamp;
    });
    steps.push_back(std::move(picture));
}

int Filter::missingStep(const DisplayObject& object, const detail::FilterPlace& place) const
{
    const int count = stepCount();
    const int current = currentStep();
    // Outwards from the step shown, the one above first: an animation goes on to its neighbours.
    for (int d = 0; d < count; ++d) {
        for (const int step : {current + d, current - d}) {
            if (step >= 0 && step < count && !keptStep(step, object, place)) {
                return step;
            }
        }
    }
    return -1;
}

void Filter::onDispose()
{
    if (_cache != nullptr) {
        _cache->release();
    }
    base::Object::onDispose();
}

void Filter::render(DisplayObject& object, Painter& painter)
{
    if (disposed()) {
        object.render(painter);
        return;
    }
    detail::FilterPlace place;
    bool layered = false;
    if (!refresh(object, painter, place, layered)) {
        return;
    }
    Cache& c = *_cache;
    if (layered) {
        // The effect at its strength, then the object itself, as sharp as it is without one.
        if (c.strength > 0) {
            painter.pushState();
            painter.mutableState().matrix =
                Matrix::translation(static_cast<float>(place.x), static_cast<float>(place.y));
            painter.mutableState().alpha = c.strength;
            painter.batchMesh(*c.picture->image);
            painter.popState();
        }
        object.render(painter);
        return;
    }
    painter.pushState();
    painter.mutableState().matrix = Matrix::translation(static_cast<float>(place.x), static_cast<float>(place.y));
    painter.batchMesh(*c.picture->image);
    painter.popState();
}

void Filter::renderAhead(DisplayObject& object, Painter& painter)
{
    if (disposed()) {
        return;
    }
    detail::FilterPlace place;
    bool layered = false;
    refresh(object, painter, place, layered);
}

bool Filter::refresh(DisplayObject& object, Painter& painter, detail::FilterPlace& place, bool& layered)
{
    Painter::Impl& im = painter.impl();
    const RenderState s = painter.state();
    if (!detail::placeFilter(*this, object, s.matrix, painter.targetWidth(), painter.targetHeight(),
                             im.targets.back().scale * _resolution, place)) {
        return false;
    }

    // An effect beneath the object is drawn at its strength under the object's own picture, which
    // only gives the right pixels for an object drawn whole and normally.
    const float strength = underlayStrength();
    layered = strength >= 0 && s.alpha >= 1 && (s.blendMode == BlendMode::Normal || s.blendMode == BlendMode::Auto);
    const bool composed = strength >= 0 && !layered;

    if (_cache == nullptr) {
        _cache = new Cache();
    }
    Cache& c = *_cache;
    const bool same = c.valid && c.picture && c.object == &object && c.version == _version &&
                      c.stamp == object.changeStamp() && c.place == place &&
                      c.generation == Painter::currentGeneration() && c.composed == composed &&
                      (!composed || c.strength == strength);
    const bool stepped = layered && stepCount() > 1;
    if (!same) {
        // The same effect on the same object, unchanged since another filter drew it or since it
        // was made ahead, is drawn from that picture.
        base::Ref<detail::FilterPicture> picture = layered ? im.filterStore.find(object, *this, place) : nullptr;
        if (!picture && stepped) {
            picture = keptStep(currentStep(), object, place);
        }
        if (!picture) {
            // A picture that only this filter shows (and the store, which keeps the latest) takes
            // the new one, so that an animated effect makes no texture a frame.
            if (c.picture && c.picture->refCount() == (c.picture->kept ? 2 : 1) &&
                c.picture->fits(place.width, place.height, place.scale)) {
                im.filterStore.forget(*c.picture);
                picture = c.picture;
                picture->frame(place.width, place.height);
            } else {
                picture = base::make<detail::FilterPicture>(place.width, place.height, place.scale);
            }
            detail::FilterWork& work = im.filterStore.work(place.width, place.height, place.scale);
            painter.pushTarget(work.input.get(), true);
            im.drawWith(object,
                        Matrix::product(Matrix::translation(static_cast<float>(-place.x), static_cast<float>(-place.y)),
                                        place.matrix),
                        1, BlendMode::Normal, false);
            painter.popTarget();
            runPasses(painter, work, place.scale, composed, 0, passes() - 1);
            work.output->copyTo(picture->texture->base());
            work.busy = false;
            ++_renders;
            if (layered) {
                picture->object = base::Weak<DisplayObject>(&object);
                picture->filter = effectCopy();
                picture->stamp = object.changeStamp();
                picture->generation = Painter::currentGeneration();
                picture->place = place;
                picture->step = stepped ? currentStep() : -1;
                if (picture->filter) {
                    im.filterStore.keep(picture);
                }
            }
        }
        if (stepped && picture->step == currentStep()) {
            keepStep(picture);
        }
        c.picture = std::move(picture);
        c.valid = true;
        c.object = base::Weak<DisplayObject>(&object);
        c.version = _version;
        c.stamp = object.changeStamp();
        c.place = place;
        c.generation = Painter::currentGeneration();
        c.composed = composed;
    }
    c.strength = strength;
    if (stepped && (c.asked != &object || c.askedStamp != object.changeStamp() || !(c.askedPlace == place))) {
        // The other steps are made ahead, for the object as it is now.
        c.asked = &object;
        c.askedStamp = object.changeStamp();
        c.askedPlace = place;
        if (missingStep(object, place) >= 0) {
            im.filterStore.prepareSteps(object, *this);
        }
    }
    return true;
}

void Filter::runPasses(Painter& painter, detail::FilterWork& work, float scale, bool composed, int first, int last)
{
    _work = &work;
    _composing = composed;
    for (int pass = first; pass <= last; ++pass) {
        applyPass(painter, pass, *work.input, *work.output, scale);
    }
    _composing = false;
    _work = nullptr;
}

void Filter::applyPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& output, float scale)
{
    if (pass == 0) {
        apply(painter, input, output, scale);
    }
}

BlurFilter::BlurFilter(float blurX, float blurY, float resolution) : _blurX(blurX), _blurY(blurY)
{
    setResolution(resolution);
}

void BlurFilter::setBlurX(float value)
{
    if (_blurX != value) {
        _blurX = value;
        parametersChanged();
    }
}

void BlurFilter::setBlurY(float value)
{
    if (_blurY != value) {
        _blurY = value;
        parametersChanged();
    }
}

float BlurFilter::padding() const
{
    return std::max(_blurX, _blurY);
}

void BlurFilter::apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale)
{
    RenderTexture& scratch = *scratchTexture(input);
    blurPass(painter, input, scratch, _blurX * scale, true, nullptr);
    blurPass(painter, scratch, output, _blurY * scale, false, nullptr);
}

GlowFilter::GlowFilter(Color color, float alpha, float blur, float resolution)
    : _color(color & 0xFFFFFF), _alpha(alpha), _blur(blur)
{
    setResolution(resolution);
}

void GlowFilter::setColor(Color value)
{
    value &= 0xFFFFFF;
    if (_color != value) {
        _color = value;
        forgetSteps();
        parametersChanged();
    }
}

void GlowFilter::setAlpha(float value)
{
    if (_alpha != value) {
        _alpha = value;
        strengthChanged();
    }
}

void GlowFilter::setBlur(float value)
{
    if (_blur == value) {
        return;
    }
    const float before = drawnBlur();
    _blur = value;
    if (drawnBlur() != before) {  // Within a step, nothing that shows changes.
        parametersChanged();
    }
}

void GlowFilter::setBlurSteps(float step, float most)
{
    step = std::max(step, 0.0f);
    most = step > 0 ? std::max(most, 0.0f) : 0;
    if (step == _step && most == _most) {
        return;
    }
    _step = step;
    _most = most;
    forgetSteps();
    parametersChanged();
}

int GlowFilter::stepCount() const
{
    return _step > 0 ? static_cast<int>(std::floor(_most / _step + 1e-3f)) + 1 : 0;
}

int GlowFilter::stepOf(float blur) const noexcept
{
    return std::clamp(static_cast<int>(std::lround(blur / _step)), 0, stepCount() - 1);
}

int GlowFilter::currentStep() const
{
    return _step > 0 ? stepOf(_blur) : 0;
}

float GlowFilter::drawnBlur() const noexcept
{
    return _step > 0 ? static_cast<float>(stepOf(_blur)) * _step : _blur;
}

float GlowFilter::padding() const
{
    // Stepped, every step lies in the place of the widest, so that one picture of the object
    // serves them all.
    return _step > 0 ? static_cast<float>(stepCount() - 1) * _step : _blur;
}

float GlowFilter::underlayStrength() const
{
    return std::clamp(_alpha, 0.0f, 1.0f);
}

bool GlowFilter::sameEffect(const Filter& other) const
{
    const auto* glow = dynamic_cast<const GlowFilter*>(&other);
    return glow != nullptr && glow->_color == _color && glow->drawnBlur() == drawnBlur() &&
           glow->resolution() == resolution();
}

base::Ref<Filter> GlowFilter::effectCopy() const
{
    return _step > 0 ? stepCopy(currentStep()) : base::make<GlowFilter>(_color, 1.0f, _blur, resolution());
}

base::Ref<Filter> GlowFilter::stepCopy(int step) const
{
    auto copy = base::make<GlowFilter>(_color, 1.0f, static_cast<float>(step) * _step, resolution());
    copy->_step = _step;
    copy->_most = _most;
    return copy;
}

void GlowFilter::apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale)
{
    applyPass(painter, 0, input, output, scale);
    applyPass(painter, 1, input, output, scale);
}

void GlowFilter::applyPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& output, float scale)
{
    underlayPass(painter, pass, input, *scratchTexture(input), output, drawnBlur() * scale, _color,
                 composing() ? underlayStrength() : 1.0f, {}, composing());
}

DropShadowFilter::DropShadowFilter(float distance, float angle, Color color, float alpha, float blur, float resolution)
    : _distance(distance), _angle(angle), _color(color & 0xFFFFFF), _alpha(alpha), _blur(blur)
{
    setResolution(resolution);
}

void DropShadowFilter::setDistance(float value)
{
    if (_distance != value) {
        _distance = value;
        parametersChanged();
    }
}

void DropShadowFilter::setAngle(float radians)
{
    if (_angle != radians) {
        _angle = radians;
        parametersChanged();
    }
}

void DropShadowFilter::setColor(Color value)
{
    value &= 0xFFFFFF;
    if (_color != value) {
        _color = value;
        parametersChanged();
    }
}

void DropShadowFilter::setAlpha(float value)
{
    if (_alpha != value) {
        _alpha = value;
        strengthChanged();
    }
}

void DropShadowFilter::setBlur(float value)
{
    if (_blur != value) {
        _blur = value;
        parametersChanged();
    }
}

float DropShadowFilter::padding() const
{
    return _blur + std::abs(_distance);
}

float DropShadowFilter::underlayStrength() const
{
    return std::clamp(_alpha, 0.0f, 1.0f);
}

bool DropShadowFilter::sameEffect(const Filter& other) const
{
    const auto* shadow = dynamic_cast<const DropShadowFilter*>(&other);
    return shadow != nullptr && shadow->_distance == _distance && shadow->_angle == _angle &&
           shadow->_color == _color && shadow->_blur == _blur && shadow->resolution() == resolution();
}

base::Ref<Filter> DropShadowFilter::effectCopy() const
{
    return base::make<DropShadowFilter>(_distance, _angle, _color, 1.0f, _blur, resolution());
}

void DropShadowFilter::apply(Painter& painter, RenderTexture& input, RenderTexture& output, float scale)
{
    applyPass(painter, 0, input, output, scale);
    applyPass(painter, 1, input, output, scale);
}

void DropShadowFilter::applyPass(Painter& painter, int pass, RenderTexture& input, RenderTexture& output, float scale)
{
    const Point shift{std::cos(_angle) * _distance * scale, std::sin(_angle) * _distance * scale};
    underlayPass(painter, pass, input, *scratchTexture(input), output, _blur * scale, _color,
                 composing() ? underlayStrength() : 1.0f, shift, composing());
}

ColorMatrixFilter::ColorMatrixFilter(const Matrix20& matrix) : _matrix(matrix) {}

void ColorMatrixFilter::setMatrix(const Matrix20& matrix)
{
    _matrix = matrix;
    parametersChanged();
}

void ColorMatrixFilter::concat(const Matrix20& m)
{
    Matrix20 r{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            float v = col == 4 ? m[static_cast<std::size_t>(row) * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) {
                const float rhs = col == 4 ? _matrix[static_cast<std::size_t>(k) * 5 + 4]
                                           : _matrix[static_cast<std::size_t>(k) * 5 + static_cast<std::size_t>(col)];
                v += m[static_cast<std::size_t>(row) * 5 + static_cast<std::size_t>(k)] * rhs;
            }
            r[static_cast<std::size_t>(row) * 5 + static_cast<std::size_t>(col)] = v;
        }
    }
    setMatrix(r);
}

void ColorMatrixFilter::adjustSaturation(float amount)
{
    const float s = amount + 1;
    const float ir = (1 - s) * 0.299f, ig = (1 - s) * 0.587f, ib = (1 - s) * 0.114f;
    concat({ir + s, ig, ib, 0, 0, ir, ig + s, ib, 0, 0, ir, ig, ib + s, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustBrightness(float amount)
{
    const float o = amount * 255;
    concat({1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::apply(Painter& painter, RenderTexture& input, RenderTexture& output, float /*scale*/)
{
    Painter::Impl& im = painter.impl();
    const detail::Program& program = im.filterProgram(kColorMatrixProgram, kColorMatrixFragment);
    painter.pushTarget(&output, true);
    program.use();
    float m[16];
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            m[col * 4 + row] =
                _matrix[static_cast<std::size_t>(row) * 5 + static_cast<std::size_t>(col)];  // Column-major.
        }
    }
    glUniformMatrix4fv(program.uniform("u_matrix"), 1, GL_FALSE, m);
    glUniform4f(program.uniform("u_offset"), _matrix[4] / 255.0f, _matrix[9] / 255.0f, _matrix[14] / 255.0f,
                _matrix[19] / 255.0f);
    im.drawTargetQuad(program, input, BlendMode::None);
    painter.popTarget();
}

RenderTexture* Filter::scratchTexture(RenderTexture& /*input*/)
{
    return _work->scratch.get();
}

void CacheFilter::apply(Painter& painter, RenderTexture& input, RenderTexture& output, float /*scale*/)
{
    Painter::Impl& im = painter.impl();
    const detail::Program& program = im.filterProgram(kCopyProgram, kCopyFragment);
    painter.pushTarget(&output, true);
    program.use();
    im.drawTargetQuad(program, input, BlendMode::None);
    painter.popTarget();
}

}  // namespace render
