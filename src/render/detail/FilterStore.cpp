/*
 * Places, makes and keeps the textures of filter effects for a painter. A job queued by prepare or
 * prepareSteps borrows a working set, draws its object into the set's input, runs the filter's
 * passes and copies the output into a FilterPicture, spread over many calls of step(). A finished
 * whole effect goes into the store, where find() returns it while object, stamp, generation, place
 * and effect all agree; a finished step goes to the filter that owns it. Placement is worked out
 * anew on each advance, so a job is given up once its object is gone or is no longer shown as
 * needed. One counter, _clock, orders both sets and pictures by last use.
 */
#include "render/detail/FilterStore.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "render/DisplayObject.h"
#include "render/Filter.h"
#include "render/Mesh.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/Stage.h"
#include "render/detail/PainterImpl.h"

namespace render::detail {
namespace {

constexpr int kSlack = 32;  // Working textures grow in steps of this many points.
// Counted over all objects. As keep() allows one picture an object, it is the ninth object that
// pushes out the picture used longest ago.
constexpr std::size_t kKeptPictures = 8;
constexpr std::size_t kKeptWork = 3;  // Working sets not in use.

// True once the object is destroyed or disposed; a disposed object may still be in memory, so the
// weak reference alone does not tell.
bool gone(const FilterPicture& picture)
{
    const DisplayObject* object = picture.object.peek();
    return object == nullptr || object->disposed();
}

}  // namespace

// Writes `place` only when it returns true. Bounds with no extent either way are refused, but a
// line, flat in one direction only, goes on, since the padding gives it an area.
bool placeFilter(const Filter& filter, DisplayObject& object, const Matrix& matrix, float width, float height,
                 float targetScale, FilterPlace& place)
{
    const Rect local = object.getBounds(&object);
    if (local.width <= 0 && local.height <= 0) {
        return false;
    }
    const float pad = filter.padding();
    // The padding is added after the transform, so it counts in target points and does not grow
    // with the object's own scale.
    Rect b = matrix.transformRect(local);
    b = {b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad};
    b = b.intersection({0, 0, width, height});
    if (b.empty()) {
        return false;
    }
    place.matrix = matrix;
    // Rounds outwards to whole points: a box from 10.3 to 20.2 starts at 10 and ends at 21, so it
    // is 11 wide. Taking ceil of the width alone (9.9, so 10) would cut off its right edge.
    place.x = static_cast<int>(std::floor(b.x));
    place.y = static_cast<int>(std::floor(b.y));
    place.width = static_cast<int>(std::ceil(b.right())) - place.x;
    place.height = static_cast<int>(std::ceil(b.bottom())) - place.y;
    place.scale = targetScale;
    return true;
}

// Tests the input only, as work() makes all three textures of a set in one size. A picture 100
// points wide accepts a texture of 100 to 232 points; the upper limit keeps a small effect from
// holding a huge set.
bool FilterWork::fits(int width, int height, float s) const
{
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return scale == s && input->width() >= w && input->height() >= h && input->width() <= 2 * w + kSlack &&
           input->height() <= 2 * h + kSlack;
}

FilterPicture::FilterPicture(int width, int height, float scale)
{
    const auto native = [scale](int points) {
        // Rounds up in points first and turns to pixels after: 100 points become 128, which at
        // scale 1.5 are 192 pixels. The lower limit of 1 avoids an empty texture.
        return std::max(
            1, static_cast<int>(std::ceil(static_cast<float>((points + kSlack - 1) / kSlack * kSlack) * scale)));
    };
    texture =
        Texture::empty(native(width), native(height), {.premultipliedAlpha = true, .mipmaps = false, .scale = scale});
    frame(width, height);
}

FilterPicture::~FilterPicture()
{
    // In a destructor this call runs this class's version, whatever class derives from it.
    onDispose();
}

void FilterPicture::onDispose()
{
    // The image shows a part of the texture, so it goes first. It is null only until the first
    // frame().
    if (image) {
        image->dispose();
    }
    texture->dispose();
    base::Object::onDispose();
}

bool FilterPicture::fits(int width, int height, float scale) const
{
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return texture->scale() == scale && texture->width() >= w && texture->height() >= h &&
           texture->width() <= 2 * w + kSlack && texture->height() <= 2 * h + kSlack;
}

void FilterPicture::frame(int width, int height)
{
    // The usual case, a picture redrawn at its old size, keeps its image. Another size needs a new
    // one, because the image is bound to the region it was made with.
    if (image && width == _width && height == _height) {
        return;
    }
    if (image) {
        image->dispose();
    }
    _width = width;
    _height = height;
    image =
        base::make<Image>(Texture::fromTexture(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}));
}

FilterStore::FilterStore() = default;

FilterStore::~FilterStore()
{
    // Only the working textures are disposed by hand; pictures are released with the store's
    // references, as a filter may still hold one.
    for (const auto& work : _work) {
        for (RenderTexture* t : {work->input.get(), work->scratch.get(), work->output.get()}) {
            t->dispose();
        }
    }
}

// Picks the smallest set at rest that fits, so that larger ones stay free for larger pictures. The
// reference stays good while the set is busy, even as others come and go: sets are held by
// pointer, and only those at rest are ever removed.
FilterWork& FilterStore::work(int width, int height, float scale)
{
    FilterWork* best = nullptr;
    for (const auto& w : _work) {
        if (!w->busy && w->fits(width, height, scale) &&
            (best == nullptr ||
             w->input->width() * w->input->height() < best->input->width() * best->input->height())) {
            best = w.get();
        }
    }
    if (best == nullptr) {
        // Beyond a few sets at rest, the one used longest ago goes.
        std::size_t idle = 0;
        for (const auto& w : _work) {
            idle += w->busy ? 0 : 1;
        }
        // With three sets at rest and none fitting, one is disposed before the new one is made.
        // There is then at least one at rest, so `oldest` is always found.
        if (idle >= kKeptWork) {
            auto oldest = _work.end();
            for (auto it = _work.begin(); it != _work.end(); ++it) {
                if (!(*it)->busy && (oldest == _work.end() || (*it)->used < (*oldest)->used)) {
                    oldest = it;
                }
            }
            for (RenderTexture* t : {(*oldest)->input.get(), (*oldest)->scratch.get(), (*oldest)->output.get()}) {
                t->dispose();
            }
            _work.erase(oldest);
        }
        auto made = std::make_unique<FilterWork>();
        // Rounded up to the next multiple of 32, so 100 becomes 128 and an effect that grows by a
        // few points keeps its set.
        const int tw = (width + kSlack - 1) / kSlack * kSlack;
        const int th = (height + kSlack - 1) / kSlack * kSlack;
        made->input = base::make<RenderTexture>(tw, th, scale);
        made->scratch = base::make<RenderTexture>(tw, th, scale);
        made->output = base::make<RenderTexture>(tw, th, scale);
        made->scale = scale;
        best = made.get();
        _work.push_back(std::move(made));
    }
    best->busy = true;
    best->used = ++_clock;
    return *best;
}

// The cheap comparisons come first and the effect last. A hit counts as a use and so puts off the
// picture's removal by keep().
base::Ref<FilterPicture> FilterStore::find(const DisplayObject& object, const Filter& filter,
                                           const FilterPlace& place) const
{
    for (const auto& p : _pictures) {
        if (p->object.peek() == &object && p->stamp == object.changeStamp() &&
            p->generation == Painter::currentGeneration() && p->place == place && filter.sameEffect(*p->filter)) {
            // The clock only orders uses, so the method stays const to its callers.
            p->used = ++const_cast<FilterStore*>(this)->_clock;
            return p;
        }
    }
    return nullptr;
}

// Erasing invalidates the iterators into _pictures, so callers that loop start again from the
// beginning. A picture that someone else still holds is only taken out of the list and lives on
// with them.
void FilterStore::drop(std::vector<base::Ref<FilterPicture>>::iterator at)
{
    (*at)->kept = false;
    if ((*at)->refCount() == 1) {
        (*at)->dispose();  // Its texture now, not when the frame's releases are freed.
    }
    _pictures.erase(at);
}

void FilterStore::keep(base::Ref<FilterPicture> picture)
{
    // One picture an object: an animated effect keeps only its latest.
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (gone(**it) || (*it)->object.peek() == picture->object.peek()) {
            drop(it);
            it = _pictures.begin();
        } else {
            ++it;
        }
    }
    picture->used = ++_clock;
    picture->kept = true;
    _pictures.push_back(std::move(picture));
    // The new picture has the highest clock value, so it is never the one dropped here.
    if (_pictures.size() > kKeptPictures) {
        drop(std::min_element(_pictures.begin(), _pictures.end(),
                              [](const auto& a, const auto& b) { return a->used < b->used; }));
    }
}

// Unlike drop(), disposes of nothing: the caller goes on using the texture. A picture that is not
// in the store is left as it is.
void FilterStore::forget(const FilterPicture& picture)
{
    for (auto it = _pictures.begin(); it != _pictures.end(); ++it) {
        if (it->get() == &picture) {
            (*it)->kept = false;
            _pictures.erase(it);
            return;
        }
    }
}

void FilterStore::release(bool all)
{
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (all || gone(**it)) {
            drop(it);
            it = _pictures.begin();
        } else {
            ++it;
        }
    }
    // Busy sets stay, since a job or a filter being drawn points into them. Disposing inside the
    // predicate works because it is called just once for each set.
    std::erase_if(_work, [](const std::unique_ptr<FilterWork>& w) {
        if (w->busy) {
            return false;
        }
        for (RenderTexture* t : {w->input.get(), w->scratch.get(), w->output.get()}) {
            t->dispose();
        }
        return true;
    });
}

// Filters without an effect copy are ignored. The same request may be queued twice: the later job
// finds the picture kept by the first and ends at once, if the object has not changed.
void FilterStore::prepare(DisplayObject& object, base::Ref<Filter> filter)
{
    if (filter && filter->effectCopy()) {
        _jobs.push_back(Job{.object = base::Weak<DisplayObject>(&object), .filter = std::move(filter)});
    }
}

void FilterStore::prepareSteps(DisplayObject& object, Filter& filter)
{
    // The same filter and object are queued only once, as a single job makes all the missing
    // steps.
    const bool queued = std::ranges::any_of(
        _jobs, [&](const Job& j) { return j.steps && j.owner.peek() == &filter && j.object.peek() == &object; });
    if (!queued && filter.stepCount() > 1) {
        // Step 0 stands in until advanceSteps chooses a missing one: placing the job needs some
        // filter for its padding and resolution.
        _jobs.push_back(Job{.object = base::Weak<DisplayObject>(&object),
                            .filter = filter.stepCopy(0),
                            .owner = base::Weak<Filter>(&filter),
                            .steps = true});
    }
}

bool FilterStore::step(Painter& painter)
{
    // A job that ends does not use up the call: the next in the queue gets its first step at once.
    // False therefore means that the queue is empty.
    while (!_jobs.empty()) {
        if (advance(painter, _jobs.front())) {
            return true;
        }
        // Must come before the pop, or the set would stay busy for good and neither be reused nor
        // released.
        finish(_jobs.front());
        _jobs.pop_front();
    }
    return false;
}

void FilterStore::finish(Job& job)
{
    if (job.work != nullptr) {
        job.work->busy = false;
        job.work = nullptr;
    }
}

namespace {

/// Where `object` is drawn on the stage that holds it, as the painter's walk from the stage
/// places it; false off stage or where it would not be drawn whole and normally.
bool placeOnStage(const Filter& filter, DisplayObject& object, FilterPlace& place)
{
    // Runs from the object up to its root. One ancestor that is hidden, translucent, a mask or
    // specially blended is enough to refuse, since the picture is made at full alpha with normal
    // blending.
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->visible() || o->alpha() < 1 || o->isMask() ||
            (o->blendMode() != BlendMode::Normal && o->blendMode() != BlendMode::Auto)) {
            return false;
        }
        chain.push_back(o);
    }
    auto* stage = dynamic_cast<Stage*>(chain.back());
    if (stage == nullptr) {
        return false;
    }
    Matrix m;
    // From the stage down to the object, each matrix applied within its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        m = Matrix::product(m, (*it)->transformationMatrix());
    }
    return placeFilter(filter, object, m, static_cast<float>(stage->stageWidth()),
                       static_cast<float>(stage->stageHeight()), filter.resolution(), place);
}

}  // namespace

bool FilterStore::advance(Painter& painter, Job& job)
{
    // One step a frame, each sent to the driver on its own, so that the next one reads only what
    // the driver had a frame to finish: the working textures one by one, the object's picture,
    // each pass, the copy. The picture is kept only if the object stayed as it was throughout.
    base::Ref<DisplayObject> object = job.object.lock();
    if (!object || job.filter->disposed()) {
        return false;
    }
    FilterPlace place;
    if (!placeOnStage(*job.filter, *object, place)) {
        return false;
    }
    Painter::Impl& im = painter.impl();
    const int passes = job.filter->passes();
    const int drawStep = 4;
    // The set is taken only once it is known that something is missing, so a needless job marks
    // none as busy.
    if (job.step == 0) {
        const Filter* owner = job.owner.peek();
        if (job.steps ? owner == nullptr || owner->missingStep(*object, place) < 0
                      : !!find(*object, *job.filter, place)) {
            return false;  // Already there.
        }
        job.work = &work(place.width, place.height, place.scale);
    }
    // Before the object is drawn it may still move, but not outgrow the set it took.
    if (job.work == nullptr || !job.work->fits(place.width, place.height, place.scale)) {
        return false;
    }
    FilterWork& w = *job.work;
    const std::array<RenderTexture*, 3> made{w.input.get(), w.scratch.get(), w.output.get()};
    // Working textures that an earlier picture made take no frame: a screen that makes the
    // glows of six buttons over a fade of half a second has five frames for each.
    while (job.step < 3 && made[static_cast<std::size_t>(job.step)]->hasFramebuffer()) {
        ++job.step;
    }
    // Both kinds of job share the first three steps, which ready the working textures; from here
    // on the numbers mean different things.
    if (job.steps && job.step >= 3) {
        return advanceSteps(painter, job, *object, place);
    }
    if (job.step < 3) {
        RenderTexture* t = made[static_cast<std::size_t>(job.step)];
        painter.pushTarget(t, true);
        painter.popTarget();
    } else if (job.step == 3) {
        job.picture = base::make<FilterPicture>(place.width, place.height, place.scale);
        // Asks for the GL name in a frame of its own, ahead of the copy that writes to the
        // texture.
        job.picture->texture->base().glName();
    } else if (job.step == drawStep) {
        painter.pushTarget(w.input.get(), true);
        // Shifts the box's corner to the origin of the working texture: with place.x at 200, a
        // point at 210 on the stage is drawn at 10.
        im.drawWith(*object,
                    Matrix::product(Matrix::translation(static_cast<float>(-place.x), static_cast<float>(-place.y)),
                                    place.matrix),
                    1, BlendMode::Normal, false);
        painter.popTarget();
        job.picture->object = job.object;
        job.picture->filter = job.filter->effectCopy();
        // Read after drawing, so that the stamp belongs to the object as the draw left it. Later
        // steps compare against it.
        job.picture->stamp = object->changeStamp();
        job.picture->generation = Painter::currentGeneration();
        job.picture->place = place;
    } else if (job.picture->stamp != object->changeStamp() || !(job.picture->place == place)) {
        return false;  // It moved or changed since its picture was drawn.
    } else if (job.step <= drawStep + passes) {
        // With two passes, steps 5 and 6 run passes 0 and 1, and step 7 copies.
        const int pass = job.step - drawStep - 1;
        job.filter->runPasses(painter, w, place.scale, false, pass, pass);
    } else {
        w.output->copyTo(job.picture->texture->base());
        // The store holds the picture from now on; returning false lets step() free the working
        // set.
        keep(std::move(job.picture));
        return false;
    }
    ++job.step;
    return true;
}

// With two passes the first picture takes a start, a draw and two passes. The next call then
// copies it, starts the second picture and runs its pass 0 all at once, so each further picture
// adds just two calls.
bool FilterStore::advanceSteps(Painter& painter, Job& job, DisplayObject& object, const FilterPlace& place)
{
    // The object's picture is drawn once for all the steps: each step after is a new texture
    // and its first pass in one frame, its second pass in the next, the copy in the one after
    // with the next step's start. Each reads only what the driver had a frame to finish.
    base::Ref<Filter> owner = job.owner.lock();
    if (!owner || owner->disposed()) {
        return false;
    }
    constexpr int kStart = 3;
    constexpr int kDraw = 4;
    const int passes = job.filter->passes();
    FilterWork& w = *job.work;
    // The input may serve another step only while it shows the object as it is now. This relies on
    // the passes leaving the input untouched.
    const bool unchanged = job.drawn && job.drawnStamp == object.changeStamp() && job.drawnPlace == place;
    if (job.step > kDraw && !unchanged) {
        return false;  // It moved or changed since its picture was drawn.
    }
    if (job.step == kDraw) {
        painter.pushTarget(w.input.get(), true);
        painter.impl().drawWith(
            object,
            Matrix::product(Matrix::translation(static_cast<float>(-place.x), static_cast<float>(-place.y)),
                            place.matrix),
            1, BlendMode::Normal, false);
        painter.popTarget();
        job.drawn = true;
        job.drawnStamp = object.changeStamp();
        job.drawnPlace = place;
        job.picture->stamp = job.drawnStamp;
        job.step = kDraw + 1;
        return true;
    }
    if (job.step > kDraw + passes) {
        w.output->copyTo(job.picture->texture->base());
        // Handed over before missingStep is asked again below, so that the filter can count this
        // step as present.
        owner->keepStep(std::move(job.picture));
        job.step = kStart;
    }
    if (job.step == kStart) {
        const int step = owner->missingStep(object, place);
        if (step < 0) {
            return false;
        }
        job.filter = owner->stepCopy(step);
        job.picture = base::make<FilterPicture>(place.width, place.height, place.scale);
        job.picture->texture->base().glName();
        job.picture->object = job.object;
        job.picture->filter = job.filter;
        job.picture->stamp = object.changeStamp();
        job.picture->generation = Painter::currentGeneration();
        job.picture->place = place;
        job.picture->step = step;
        // True only for the first picture of a job: after a copy, the check above has already made
        // sure that the drawing still holds.
        if (!unchanged) {
            job.step = kDraw;  // The object's picture first, in the next frame.
            return true;
        }
        // Skips the draw and goes straight to pass 0 in this same call.
        job.step = kDraw + 1;
    }
    const int pass = job.step - kDraw - 1;
    job.filter->runPasses(painter, w, place.scale, false, pass, pass);
    ++job.step;
    return true;
}

}  // namespace render::detail
