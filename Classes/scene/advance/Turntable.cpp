/*
 * Turns a ring of sprites on an ellipse and reports which one comes to rest in front. initLayer
 * spaces the sprites evenly, and from then on their positions are the record of the ring's state,
 * from which angles are read back when needed. A touch stops the ring, a drag places the sprites
 * directly, and the release starts one OvalBy per sprite with the same angle. Each finished sprite
 * is counted, and the last one reports the front item and may start a final turn onto the slot.
 * The frame update derives size, brightness and drawing order from the positions alone.
 */
#include "scene/advance/Turntable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "scene/advance/OvalBy.h"

namespace {

constexpr float kPi = 3.141592653589793f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kFrontSlot = 270.0f;
constexpr float kTapSquaredDistance = 400.0f;  // under 20 points
constexpr float kDragFactor = 40.0f;
constexpr float kTurnToFrontSeconds = 0.3f;
constexpr float kSmallestAnimatedTurn = 5.0f;

} // namespace

Turntable* Turntable::create()
{
    Turntable* carousel = new (std::nothrow) Turntable();
    if (carousel && carousel->init()) {
        carousel->autorelease();
        return carousel;
    }
    delete carousel;
    return nullptr;
}

Turntable::~Turntable()
{
    engine::safeRelease(m_pAllNodes);
}

bool Turntable::init()
{
    if (!TouchDisableLayer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void Turntable::setAllNodes(engine::Array* nodes)
{
    if (nodes == m_pAllNodes) return;
    if (nodes) nodes->retain();
    engine::safeRelease(m_pAllNodes);
    m_pAllNodes = nodes;
}

bool Turntable::initLayer(const engine::Rect& touchArea, engine::Array* sprites, float radiusX, float radiusY,
                          SEL_TurntableHandler clickCallback, SEL_TurntableHandler showCallback, engine::Ref* target)
{
    if (!sprites || sprites->count() == 0) return false;
    // The whole array is checked before anything is stored, and getItem relies on it for its
    // unchecked cast.
    for (unsigned int i = 0; i < sprites->count(); ++i) {
        if (!dynamic_cast<engine::Sprite*>(sprites->objectAtIndex(i))) {
            engine::assertLog("element type is wrong!");
            return false;
        }
    }
    m_tTouchArea = touchArea;
    m_pfnClick = clickCallback;
    m_pfnShow = showCallback;
    m_pTarget = target;
    m_fRadiusX = radiusX;
    m_fRadiusY = radiusY;
    // Drag and throw distances are divided by this value, so both radii must be non-zero.
    m_fTurnLength = radiusX * kPi * radiusY;
    setAllNodes(sprites);
    const int count = getItemCount();
    m_vShadeFlags.assign(count, 1);
    m_vItemAngles.assign(count, 0.0f);
    m_fStep = 360.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* item = getItem(i);
        // The tag holds the index, by which actionDownCallBack recognises the item.
        item->setTag(i);
        // Four items land at -90, 0, 90 and 180 degrees: bottom, right, top and left.
        placeOnEllipse(item, i * m_fStep - 90.0f);
        addChild(item);
    }
    updateNodeScale();
    return true;
}

int Turntable::getItemCount() const
{
    return m_pAllNodes ? static_cast<int>(m_pAllNodes->count()) : 0;
}

engine::Sprite* Turntable::getItem(int index) const
{
    if (index < 0 || index >= getItemCount()) return nullptr;
    return static_cast<engine::Sprite*>(m_pAllNodes->objectAtIndex(static_cast<unsigned int>(index)));
}

int Turntable::getRightIndex(int index) const
{
    const int count = getItemCount();
    // Without this exit a negative index would loop forever, as adding a count of 0 changes
    // nothing. With five items, -1 becomes 4 and 6 becomes 1.
    if (count == 0) return 0;
    while (index < 0) index += count;
    while (index >= count) index -= count;
    return index;
}

void Turntable::setItemBTendBlack(int index, bool shade)
{
    // An item whose shading is switched off keeps the colour it was last given.
    if (index >= 0 && index < static_cast<int>(m_vShadeFlags.size())) m_vShadeFlags[index] = shade ? 1 : 0;
}

void Turntable::placeOnEllipse(engine::Node* item, float degrees)
{
    const float radians = degrees / kDegreesPerRadian;
    item->setPosition(getPosition() + engine::Vec2(m_fRadiusX * std::cos(radians), m_fRadiusY * std::sin(radians)));
}

float Turntable::getRotateFromPos(engine::Node* item) const
{
    engine::Vec2 d = item->getPosition() - getPosition();
    // This reverses placeOnEllipse: with radii 300 and 100, an item at 30 degrees has the offset
    // (259.8, 50), y is stretched to 150, and atan2 gives 30 again.
    if (m_fRadiusY != 0.0f) d.y = d.y * m_fRadiusX / m_fRadiusY;
    float degrees = std::atan2(d.y, d.x) * kDegreesPerRadian;
    while (degrees < 0.0f) degrees += 360.0f;
    while (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

void Turntable::onEnter()
{
    TouchDisableLayer::onEnter();
    scheduleUpdate();
}

void Turntable::update(float)
{
    if (isVisible()) updateNodeScale();
}

// Lower items draw in front, larger and brighter: t runs from 0 at the top of the ellipse
// to 1 at the bottom.
void Turntable::updateNodeScale()
{
    for (int i = 0; i < getItemCount(); ++i) {
        engine::Sprite* item = getItem(i);
        // The smaller y gets the higher order: y = 100 gives 9900 and is drawn over y = 300 with
        // 9700.
        reorderChild(item, 10000 - static_cast<int>(item->getPosition().y));
        const engine::Vec2 d = item->getPosition() - getPosition();
        const float t = (1.0f - std::sin(std::atan2(d.y, d.x))) / 2.0f;
        // Squaring t keeps items at the sides closer to the size of those at the back. With the
        // default span and base, the scale is 0.48 at the top, 0.605 at the sides and 0.98 at the
        // bottom.
        item->setScale(t * t * m_fScaleSpan + m_fScaleBase);
        if (m_vShadeFlags[i]) {
            // The grey runs from 64 at the back to 255 in front, so it fits a byte.
            const auto c = static_cast<uint8_t>(t * t * 191.0f + 64.0f);
            item->setColor(engine::Color3B(c, c, c));
        }
    }
}

float Turntable::getDeltaFromPos(const engine::Vec2& newer, const engine::Vec2& older, float factor) const
{
    const float dx = newer.x - older.x;
    const float dy = newer.y - older.y;
    // The larger movement decides, and a positive result turns the ring counter-clockwise. Upward
    // counts as positive right of the centre and negative left of it; rightward is positive below
    // the centre and negative above.
    if (std::fabs(dy) > std::fabs(dx)) return newer.x < getPositionX() ? -factor * dy : factor * dy;
    return newer.y > getPositionY() ? -factor * dx : factor * dx;
}

bool Turntable::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!isVisible() || !TouchForwardList::allAncestorsVisible(this) || getItemCount() == 0) return false;
    for (int i = 0; i < getItemCount(); ++i)
        if (!getItem(i)->isVisible()) return false;
    const engine::Vec2 location = touch->getLocation();
    if (!m_tTouchArea.containsPoint(location)) return false;
    m_tTouchStart = location;
    m_tLastTouch = location;
    m_nTouchStartMillis = engine::Clock::nowMillis();
    for (int i = 0; i < getItemCount(); ++i) {
        // Stopped moves never reach actionDownCallBack, so the ring counts as moving until a later
        // turn finishes. The angles are read after the stop, so the drag starts from where the
        // items stand.
        getItem(i)->stopAllActions();
        m_vItemAngles[i] = getRotateFromPos(getItem(i));
    }
    m_bIsMoving = true;
    return true;
}

void Turntable::ccTouchMoved(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    const float delta = getDeltaFromPos(location, m_tLastTouch, kDragFactor);
    for (int i = 0; i < getItemCount(); ++i) {
        float& angle = m_vItemAngles[i];
        // With radii 300 and 100, m_fTurnLength is about 94248, so a drag of 10 points, times 40,
        // turns the ring by about 1.5 degrees.
        angle += delta / m_fTurnLength * 360.0f;
        if (angle < 0.0f) angle += 360.0f;
        placeOnEllipse(getItem(i), angle);
    }
    m_tLastTouch = location;
}

void Turntable::ccTouchEnded(engine::Touch* touch, engine::Event*)
{
    m_nTouchEndMillis = engine::Clock::nowMillis();
    m_tTouchEnd = touch->getLocation();
    const engine::Vec2 moved = m_tTouchEnd - m_tTouchStart;
    if (moved.x * moved.x + moved.y * moved.y < kTapSquaredDistance) {
        const int hit = hitItemFrontFirst(m_tTouchEnd);
        if (hit >= 0) {
            // A short touch that hits no item goes on to fling, because the touch-down may have
            // stopped a turn that still has to come to rest.
            goToShowItem(hit);
            callBack(m_pfnClick, hit);
            return;
        }
    }
    fling();
}

void Turntable::ccTouchCancelled(engine::Touch*, engine::Event*) {}

// The front item first, then its neighbours outwards on both sides.
int Turntable::hitItemFrontFirst(const engine::Vec2& location) const
{
    const int count = getItemCount();
    const engine::Vec2 local = convertToNodeSpace(location);
    // Items overlap, so the one in front has to be tested first. With five items and item 0 in
    // front the order is 0, 1, 4, 2, 3; with four, the opposite item is added once.
    std::vector<int> order{getRightIndex(m_nCurShowItem)};
    for (int k = 1; k <= count / 2; ++k) {
        const int ahead = getRightIndex(m_nCurShowItem + k);
        const int behind = getRightIndex(m_nCurShowItem - k);
        order.push_back(ahead);
        if (behind != ahead) order.push_back(behind);
    }
    for (int index : order)
        if (getItem(index)->boundingBox().containsPoint(local)) return index;
    return -1;
}

void Turntable::fling()
{
    // Two events within one millisecond would divide by zero.
    const int64_t millis = std::max<int64_t>(1, m_nTouchEndMillis - m_nTouchStartMillis);
    const float speed = getDeltaFromPos(m_tTouchEnd, m_tTouchStart, 1.0f) / static_cast<float>(millis) * 1000.0f;
    const float deceleration = std::fabs(m_fAccelerate);
    // Constant braking from the average speed: at 500 and the default 250, it takes 2 seconds and
    // covers 500. The clamp below changes only the duration of the animation, not the distance.
    float seconds = deceleration > 0.0f ? std::fabs(speed) / deceleration : 0.0f;
    const float distance = std::copysign(deceleration * seconds * seconds / 2.0f, speed);
    seconds = std::min(0.5f, std::max(0.2f, seconds));
    float rotation = distance / m_fTurnLength * 360.0f;
    if (m_bIsAbsorb) rotation = snapped(rotation);

    // Both values must be set before the loop, because small turns call actionDownCallBack at
    // once, and its last call may already start goToShowItem.
    m_bSnapPending = true;
    m_nFinishedCount = 0;
    for (int i = 0; i < getItemCount(); ++i) {
        engine::Sprite* item = getItem(i);
        if (std::fabs(rotation) < kSmallestAnimatedTurn)
            actionDownCallBack(item);
        else
            runEllipseMove(item, rotation, seconds);
    }
}

// Extends or shortens a turn so that item 0, and with it every item, ends on a slot.
float Turntable::snapped(float rotation) const
{
    const int step = static_cast<int>(std::lround(m_fStep));
    if (step <= 0) return rotation;
    const float r0 = getRotateFromPos(getItem(0));
    // The offset is how far item 0 would stop past a slot, in whole degrees. With a step of 90, an
    // angle of 300 and a turn of 10, it is 400 % 90 = 40, so the turn becomes -30 and ends at 270.
    int offset = static_cast<int>(r0 + rotation + 90.0f + 0.5f) % step;
    if (offset < 0) offset += step;
    const float half = m_fStep / 2.0f;
    // A throw of half a step or more keeps its direction even if the slot behind is nearer; a
    // shorter one goes to the closer slot.
    const bool forward = rotation > 0.0f ? (rotation >= half || offset >= half)
                                         : (std::fabs(rotation) < half && offset > half);
    return forward ? rotation + (step - offset) : rotation - offset;
}

void Turntable::goToShowItem(int index)
{
    m_bIsMoving = true;
    // Cleared so that the end of this turn doesn't start another one, which would go on without
    // end.
    m_bSnapPending = false;
    if (index < 0 || index >= getItemCount()) return;
    const float angle = getRotateFromPos(getItem(index));
    // Takes the shorter way round: an item at 0 turns by -90, one at 180 by +90, and no turn
    // exceeds 180 degrees.
    const float rotation = (angle < 90.0f ? -90.0f : kFrontSlot) - angle;
    m_nFinishedCount = 0;
    for (int i = 0; i < getItemCount(); ++i) {
        getItem(i)->stopAllActions();
        runEllipseMove(getItem(i), rotation, kTurnToFrontSeconds);
    }
}

void Turntable::runEllipseMove(engine::Node* item, float degrees, float seconds)
{
    OvalConfig ellipse;
    ellipse.centerPosition = getPosition();
    ellipse.radiusX = m_fRadiusX;
    ellipse.radiusY = m_fRadiusY;
    item->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(OvalBy::create(seconds, ellipse, degrees)),
         engine::CallFuncN::create([this](engine::Node* node) { actionDownCallBack(node); })}));
}

void Turntable::actionDownCallBack(engine::Node* item)
{
    ++m_nFinishedCount;
    const float angle = getRotateFromPos(item);
    // Half a step either side of 270 is the front: with four items, angles between 225 and 315.
    if (angle > kFrontSlot - m_fStep / 2.0f && angle < kFrontSlot + m_fStep / 2.0f) m_nCurShowItem = item->getTag();
    // Only the last item to finish goes on, which relies on the count being reset before each
    // turn.
    if (m_nFinishedCount < getItemCount()) return;
    callBack(m_pfnShow, m_nCurShowItem);
    m_bIsMoving = false;
    // After a throw with snapping, this turn removes what whole-degree rounding or a skipped small
    // turn left over. The show callback therefore runs twice, once before this turn and once at
    // its end.
    if (m_bIsAbsorb && m_bSnapPending) goToShowItem(m_nCurShowItem);
}

void Turntable::callBack(SEL_TurntableHandler callback, int index)
{
    if (m_pTarget && callback) (m_pTarget->*callback)(index);
}
