#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/Ref.h"
#include "render/Geometry.h"

namespace render {
class DisplayObject;
class Filter;
class Image;
class Painter;
class RenderTexture;
class Texture;
}  // namespace render

namespace render::detail {

/// Where a filter's picture lies on its target: the object's transform there, the box of target
/// points that the picture covers, and its pixels a target point.
struct FilterPlace {
    Matrix matrix;
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 0;
    friend bool operator==(const FilterPlace&, const FilterPlace&) = default;
};

/// The working textures of one filter picture being made: the object's own picture, the pass
/// between two, and the effect. Made once a size and kept by the painter's store.
struct FilterWork {
    base::Ref<RenderTexture> input;
    base::Ref<RenderTexture> scratch;
    base::Ref<RenderTexture> output;
    float scale = 0;
    bool busy = false;  // A picture is being made in it (a filter inside a filtered object takes another).
    std::uint64_t used = 0;
    /// Whether a picture of `width` x `height` points fits without wasting much.
    [[nodiscard]] bool fits(int width, int height, float scale) const;
};

/// A filter's finished picture, drawn by the frames that show it unchanged. For an effect under
/// its object, the painter's store keeps it too, with what it was made of, for the next filter of
/// the same effect on the same object.
class FilterPicture : public base::Object {
public:
    /// A texture for pictures of up to about `width` x `height` points (it grows in steps).
    FilterPicture(int width, int height, float scale);
    ~FilterPicture() override;
    /// Whether a picture of `width` x `height` points fits the texture without wasting much.
    [[nodiscard]] bool fits(int width, int height, float scale) const;
    /// Shows the texture's top-left `width` x `height` points.
    void frame(int width, int height);
    base::Ref<Texture> texture;
    base::Ref<Image> image;
    base::Weak<DisplayObject> object;
    base::Ref<Filter> filter;  // The filter it was made with, for its effect.
    std::uint64_t stamp = 0;   // The object's change stamp then.
    std::uint64_t generation = 0;
    FilterPlace place;
    std::uint64_t used = 0;
    int step = -1;      // Of an effect drawn in steps, the step it shows.
    bool kept = false;  // In the store.

protected:
    void onDispose() override;

private:
    int _width = 0, _height = 0;
};

/// The painter's filter textures: working sets by size, the pictures of effects under their
/// objects, and pictures being made ahead, one step a frame. Owned by the painter.
class FilterStore {
public:
    FilterStore();
    ~FilterStore();
    FilterStore(const FilterStore&) = delete;
    FilterStore& operator=(const FilterStore&) = delete;

    /// A working set that fits a picture of `width` x `height` points, marked busy; made when none
    /// fits (the caller clears `busy`).
    FilterWork& work(int width, int height, float scale);
    /// A kept picture of the same effect as `filter` on `object`, changed nowhere since, at `place`.
    [[nodiscard]] base::Ref<FilterPicture> find(const DisplayObject& object, const Filter& filter,
                                                const FilterPlace& place) const;
    /// Keeps a picture of an effect under its object, in place of any other of that object (the
    /// oldest go beyond a few).
    void keep(base::Ref<FilterPicture> picture);
    /// Takes a kept picture back out, so that its filter may draw a new picture into it.
    void forget(const FilterPicture& picture);
    /// Lets go of the working sets at rest and of the pictures of objects that are gone (or of
    /// every picture, with `all`).
    void release(bool all = false);
    /// Makes the picture of `filter` on `object` over the coming frames (`step`).
    void prepare(DisplayObject& object, base::Ref<Filter> filter);
    /// Makes the pictures of the steps that `filter` (an effect drawn in steps) keeps none of for
    /// `object`, one after another over the coming frames, and gives each to the filter.
    void prepareSteps(DisplayObject& object, Filter& filter);
    /// One step of the oldest picture being made; whether any remain.
    bool step(Painter& painter);
    [[nodiscard]] bool preparing() const noexcept { return !_jobs.empty(); }

private:
    struct Job {
        base::Weak<DisplayObject> object;
        base::Ref<Filter> filter;  // The effect being made.
        base::Weak<Filter> owner;  // For the steps of an effect: the filter that keeps them.
        int step = 0;
        FilterWork* work = nullptr;
        base::Ref<FilterPicture> picture;
        bool steps = false;
        bool drawn = false;  // The work's input holds the object as it was at `drawnStamp`, at `drawnPlace`.
        std::uint64_t drawnStamp = 0;
        FilterPlace drawnPlace;
    };
    /// The next step of a job that makes an effect's steps; false once it is over.
    bool advanceSteps(Painter& painter, Job& job, DisplayObject& object, const FilterPlace& place);
    /// Runs the next step of `job`; false once it is over (done or given up).
    bool advance(Painter& painter, Job& job);
    void finish(Job& job);
    void drop(std::vector<base::Ref<FilterPicture>>::iterator at);

    std::vector<std::unique_ptr<FilterWork>> _work;
    std::vector<base::Ref<FilterPicture>> _pictures;
    std::deque<Job> _jobs;
    std::uint64_t _clock = 0;
};

/// Where `filter`'s picture of `object` lies when the object is drawn with `matrix` on a target of
/// `width` x `height` points at `targetScale` pixels a point; false when it shows nowhere.
bool placeFilter(const Filter& filter, DisplayObject& object, const Matrix& matrix, float width, float height,
                 float targetScale, FilterPlace& place);

}  // namespace render::detail
