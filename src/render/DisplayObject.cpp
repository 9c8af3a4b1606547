#include "render/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "render/Container.h"
#include "render/Filter.h"
#include "render/Painter.h"
#include "render/Stage.h"
#include "render/Touch.h"
#include "render/detail/PainterImpl.h"

namespace render {
namespace {

std::uint64_t gStamp = 1;
std::uint64_t gLoose = 1;
std::uint64_t gWhole = 1;

}  // namespace

std::uint64_t detail::looseStamp() noexcept
{
    return gLoose;
}

std::uint64_t Painter::changeStamp() noexcept
{
    return gStamp;
}

void Painter::markChanged() noexcept
{
    gLoose = ++gStamp;
    gWhole = gStamp;
}

void detail::markContentChanged() noexcept
{
    gLoose = ++gStamp;
}

std::uint64_t detail::wholeStamp() noexcept
{
    return gWhole;
}

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(float value)
{
    if (_x != value) {
        _x = value;
        transformChanged();
    }
}

void DisplayObject::setY(float value)
{
    if (_y != value) {
        _y = value;
        transformChanged();
    }
}

void DisplayObject::setPosition(float x, float y)
{
    if (_x != x || _y != y) {
        _x = x;
        _y = y;
        transformChanged();
    }
}

void DisplayObject::setPivotX(float value)
{
    if (_pivotX != value) {
        _pivotX = value;
        transformChanged();
    }
}

void DisplayObject::setPivotY(float value)
{
    if (_pivotY != value) {
        _pivotY = value;
        transformChanged();
    }
}

void DisplayObject::setPivot(float x, float y)
{
    if (_pivotX != x || _pivotY != y) {
        _pivotX = x;
        _pivotY = y;
        transformChanged();
    }
}

void DisplayObject::setScaleX(float value)
{
    if (_scaleX != value) {
        _scaleX = value;
        transformChanged();
    }
}

void DisplayObject::setScaleY(float value)
{
    if (_scaleY != value) {
        _scaleY = value;
        transformChanged();
    }
}

void DisplayObject::setScale(float value)
{
    if (_scaleX != value || _scaleY != value) {
        _scaleX = value;
        _scaleY = value;
        transformChanged();
    }
}

void DisplayObject::setRotation(float radians)
{
    if (_rotation != radians) {
        _rotation = radians;
        transformChanged();
    }
}

void DisplayObject::setSkewX(float radians)
{
    if (_skewX != radians) {
        _skewX = radians;
        transformChanged();
    }
}

void DisplayObject::setSkewY(float radians)
{
    if (_skewY != radians) {
        _skewY = radians;
        transformChanged();
    }
}

void DisplayObject::setAlpha(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    if (_alpha != value) {
        _alpha = value;
        transformChanged();
    }
}

void DisplayObject::setVisible(bool value)
{
    if (_visible != value) {
        _visible = value;
        transformChanged();
    }
}

void DisplayObject::setTouchable(bool value)
{
    _touchable = value;
}

void DisplayObject::setBlendMode(BlendMode mode)
{
    if (_blendMode != mode) {
        _blendMode = mode;
        transformChanged();
    }
}

void DisplayObject::setMask(base::Ref<DisplayObject> mask)
{
    if (_mask == mask) {
        return;
    }
    if (_mask) {
        _mask->_maskee.reset();
    }
    _mask = std::move(mask);
    if (_mask) {
        _mask->_maskee = base::Weak<DisplayObject>(this);
    }
    setRequiresRedraw();
}

void DisplayObject::setFilter(base::Ref<Filter> filter)
{
    // The filter's cache knows its object, and its parameters render again when they change: the
    // same filter given again (its owner passing on new parameters) keeps what it drew.
    if (_filter == filter) {
        return;
    }
    _filter = std::move(filter);
    if (_filter) {
        _filter->invalidate();
    }
    // What the object shows of its own is as it was: a picture of its effect made before (a glow
    // made ahead) still matches it. Only how it is drawn into its parent changed.
    transformChanged();
}

Container* DisplayObject::parent() const noexcept
{
    return _parent.peek();
}

DisplayObject* DisplayObject::root() const
{
    const DisplayObject* top = this;
    while (Container* p = top->parent()) {
        top = p;
    }
    return const_cast<DisplayObject*>(top);
}

Stage* DisplayObject::stage() const
{
    return dynamic_cast<Stage*>(root());
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (Container* p = parent()) {
        const int index = p->getChildIndex(*this);
        if (index >= 0) {
            p->removeChildAt(index, dispose);
            return;
        }
    }
    if (dispose) {
        this->dispose();
    }
}

const Matrix& DisplayObject::transformationMatrix() const
{
    if (!_matrixDirty) {
        return _matrix;
    }
    _matrixDirty = false;
    Matrix& m = _matrix;
    if (_skewX == 0 && _skewY == 0) {
        if (_rotation == 0) {
            m = {_scaleX, 0, 0, _scaleY, _x - _pivotX * _scaleX, _y - _pivotY * _scaleY};
            return m;
        }
        const float cs = std::cos(_rotation);
        const float sn = std::sin(_rotation);
        m.a = _scaleX * cs;
        m.b = _scaleX * sn;
        m.c = -_scaleY * sn;
        m.d = _scaleY * cs;
    } else {
        Matrix skew{std::cos(_skewY), std::sin(_skewY), -std::sin(_skewX), std::cos(_skewX), 0, 0};
        Matrix r =
            Matrix::product(Matrix::rotation(_rotation), Matrix::product(skew, Matrix::scaling(_scaleX, _scaleY)));
        m.a = r.a;
        m.b = r.b;
        m.c = r.c;
        m.d = r.d;
    }
    m.u = 0;
    m.v = 0;
    m.w = 1;
    m.tx = _x - _pivotX * m.a - _pivotY * m.c;
    m.ty = _y - _pivotX * m.b - _pivotY * m.d;
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const
{
    if (targetSpace == this) {
        return {};
    }
    // Up the chain; stop early when the target is an ancestor.
    Matrix toTop;
    for (const DisplayObject* o = this; o != nullptr; o = o->parent()) {
        if (o == targetSpace) {
            return toTop;
        }
        toTop.concat(o->transformationMatrix());
    }
    if (targetSpace == nullptr) {
        return toTop;
    }
    Matrix targetToTop = targetSpace->getTransformationMatrix(nullptr);
    targetToTop.invert();
    return toTop.concat(targetToTop);
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    const Point p = getTransformationMatrix(targetSpace).transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
}

Point DisplayObject::localToGlobal(Point local) const
{
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(Point global) const
{
    return getTransformationMatrix(nullptr).inverted().transformPoint(global);
}

float DisplayObject::width() const
{
    return getBounds(parent()).width;
}

float DisplayObject::height() const
{
    return getBounds(parent()).height;
}

void DisplayObject::setWidth(float value)
{
    if (_scaleX == 0) {
        setScaleX(1);
    }
    const float w = width();
    if (w != 0) {
        setScaleX(_scaleX * value / w);
    }
}

void DisplayObject::setHeight(float value)
{
    if (_scaleY == 0) {
        setScaleY(1);
    }
    const float h = height();
    if (h != 0) {
        setScaleY(_scaleY * value / h);
    }
}

DisplayObject* DisplayObject::hitTest(Point local)
{
    if (!_visible || !_touchable || !hitTestMask(local)) {
        return nullptr;
    }
    return getBounds(this).contains(local) ? this : nullptr;
}

bool DisplayObject::hitTestMask(Point local) const
{
    if (!_mask) {
        return true;
    }
    Matrix toMask =
        _mask->parent() != nullptr ? getTransformationMatrix(_mask.get()) : _mask->transformationMatrix().inverted();
    return _mask->hitTest(toMask.transformPoint(local)) != nullptr;
}

void DisplayObject::render(Painter& /*painter*/) {}

void DisplayObject::addTouchHandler(const base::Object* owner, TouchHandler handler)
{
    if (!_handlers) {
        _handlers = std::make_unique<std::vector<std::shared_ptr<Handler>>>();
    }
    removeTouchHandler(owner);
    _handlers->push_back(std::make_shared<Handler>(Handler{base::Bound<void(TouchEvent&)>(owner, std::move(handler))}));
}

void DisplayObject::removeTouchHandler(const base::Object* owner)
{
    if (!_handlers) {
        return;
    }
    auto& list = *_handlers;
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto& h) { return h->fn.owner() == owner; }),
               list.end());
}

bool DisplayObject::hasTouchHandler(const base::Object* owner) const noexcept
{
    return _handlers && std::any_of(_handlers->begin(), _handlers->end(),
                                    [owner](const auto& h) { return h->fn.owner() == owner && h->fn.live(); });
}

bool DisplayObject::hasTouchHandlers() const noexcept
{
    return _handlers && !_handlers->empty();
}

void DisplayObject::dispatchTouchEvent(TouchEvent& event)
{
    if (!_handlers) {
        return;
    }
    // Handlers may add or remove handlers; each call holds its own entry.
    for (std::size_t i = 0; _handlers && i < _handlers->size(); ++i) {
        std::shared_ptr<Handler> h = (*_handlers)[i];
        h->fn(event);
    }
}

void DisplayObject::setRequiresRedraw()
{
    const std::uint64_t stamp = ++gStamp;
    for (DisplayObject* o = this; o != nullptr;) {
        o->_changeStamp = stamp;
        DisplayObject* up = o->parent();
        o = up != nullptr ? up : o->_maskee.peek();
    }
}

void DisplayObject::transformChanged()
{
    _matrixDirty = true;
    const std::uint64_t stamp = ++gStamp;
    DisplayObject* up = parent();
    for (DisplayObject* o = up != nullptr ? up : _maskee.peek(); o != nullptr;) {
        o->_changeStamp = stamp;
        DisplayObject* next = o->parent();
        o = next != nullptr ? next : o->_maskee.peek();
    }
}

void DisplayObject::onDispose()
{
    removeFromParent(false);
    setMask(nullptr);
    _filter = nullptr;
    _handlers.reset();
    base::Object::onDispose();
}

}  // namespace render
