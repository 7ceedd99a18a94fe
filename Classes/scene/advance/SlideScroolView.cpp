/*
 * Scrolls a container layer inside a fixed view by changing one coordinate of the container, x for
 * a row and y for a column. initLayer has to come first, because it creates the container that
 * addNode fills and that touches move. Each added node also recomputes the two bounds of that
 * coordinate. Drags write the coordinate directly, while throws, wheel turns and outside calls go
 * through doRunToPos, which clamps to the bounds and animates. Touches are passed on to items that
 * claim them, and the claimed list lives from one touch-down to its end.
 */
#include "scene/advance/SlideScroolView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ScrollWheel.h"
#include "engine/Touch.h"

namespace {

constexpr float kTapSquaredDistance = 25.0f;  // under 5 points
constexpr float kFlingSpeedScale = 2000.0f;
constexpr float kLongestFling = 800.0f;
constexpr float kLongestSettle = 0.5f;
constexpr float kStepSettle = 0.2f;

} // namespace

SlideScroolView* SlideScroolView::create()
{
    SlideScroolView* view = new (std::nothrow) SlideScroolView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

SlideScroolView::~SlideScroolView()
{
    engine::safeRelease(m_pAllNodes);
    engine::safeRelease(m_pClaimedItems);
}

bool SlideScroolView::init()
{
    if (!engine::LayerColor::init()) return false;
    m_pClaimedItems = engine::Array::create();
    // create returns an autoreleased array, so the view needs its own reference, given back in the
    // destructor.
    m_pClaimedItems->retain();
    setm_pAllNodes(engine::Array::create());
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void SlideScroolView::setm_pAllNodes(engine::Array* nodes)
{
    if (nodes == m_pAllNodes) return;
    // The new array is retained before the old one is released, so objects held by both survive
    // the switch.
    if (nodes) nodes->retain();
    engine::safeRelease(m_pAllNodes);
    m_pAllNodes = nodes;
}

bool SlideScroolView::initLayer(const engine::Size& viewSize, const engine::Size& itemSize, float spacing,
                                SEL_MenuHandler itemHandler, engine::Ref* target, E_SCROOLVIEWTYPE type)
{
    // Checked before anything is stored, so a refused call leaves the view as it was.
    if (!engine::assertThat(itemHandler != nullptr && target != nullptr,
                            "SlideScroolView::initLayer needs an item handler and its target"))
        return false;
    m_tViewSize = viewSize;
    m_tItemSize = itemSize;
    m_fSpacing = spacing;
    m_pfnItem = itemHandler;
    m_pTarget = target;
    m_eType = type;
    setContentSize(viewSize);
    if (m_pContainerLayer) m_pContainerLayer->removeFromParentAndCleanup(true);
    m_pContainerLayer = engine::LayerColor::create(engine::Color4B(0, 255, 0, 0), viewSize.width, viewSize.height);
    m_pContainerLayer->ignoreAnchorPointForPosition(false);
    // With the anchor at the top left and the position at (0, view height), container and view
    // coordinates coincide at the start. A column therefore begins at y = view height, the value
    // addNode uses as its lower bound.
    m_pContainerLayer->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    m_pContainerLayer->setPosition(0.0f, viewSize.height);
    addChild(m_pContainerLayer);
    return true;
}

void SlideScroolView::setHandler(SEL_MenuHandler movedHandler, SEL_MenuHandler touchEndedHandler,
                                 SEL_MenuHandler scrollDoneHandler)
{
    m_pfnMoved = movedHandler;
    m_pfnTouchEnded = touchEndedHandler;
    m_pfnScrollDone = scrollDoneHandler;
}

void SlideScroolView::addNode(engine::Node* node)
{
    if (!node || !m_pContainerLayer) return;
    // The count is read before the node is added, so n is its zero-based index, and n + 1 items
    // make up the content length.
    const float n = static_cast<float>(m_pAllNodes->count());
    const float w = m_tItemSize.width, h = m_tItemSize.height, s = m_fSpacing;
    if (m_eType == SCROOLVIEW_HORIZONTAL) {
        node->setPosition(n * (w + s) + w / 2.0f, h / 2.0f);
        m_fMaxMove = 0.0f;
        // With items 100 wide, spacing 10 and a view of 300, the third node is centred at x = 270.
        // The content is 320 long, so the container may go down to x = -20, where the last item
        // meets the right edge.
        m_fMinMove = m_tViewSize.width - ((w + s) * (n + 1.0f) - s);
    } else {
        const float top = m_tViewSize.height - n * (h + s);
        // A node that ignores its anchor is placed by its lower left corner, the others by their
        // centre.
        if (node->isIgnoreAnchorPointForPosition())
            node->setPosition(0.0f, top - h);
        else
            node->setPosition(w / 2.0f, top - h / 2.0f);
        // A column scrolls on by moving up: three items 100 high with spacing 10 in a view of 300
        // give bounds of 300 and 320.
        m_fMaxMove = (h + s) * (n + 1.0f) - s;
        m_fMinMove = m_tViewSize.height;
    }
    m_pAllNodes->addObject(node);
    m_pContainerLayer->addChild(node);
}

// The choice of axis sits here and in the few helpers below, so the touch code works for rows and
// columns alike.
float SlideScroolView::axisOf(const engine::Vec2& point) const
{
    return m_eType == SCROOLVIEW_HORIZONTAL ? point.x : point.y;
}

float SlideScroolView::containerCoordinate() const
{
    return m_pContainerLayer ? axisOf(m_pContainerLayer->getPosition()) : 0.0f;
}

void SlideScroolView::setContainerCoordinate(float value)
{
    if (!m_pContainerLayer) return;
    engine::Vec2 position = m_pContainerLayer->getPosition();
    (m_eType == SCROOLVIEW_HORIZONTAL ? position.x : position.y) = value;
    m_pContainerLayer->setPosition(position);
}

float SlideScroolView::viewLength() const
{
    return m_eType == SCROOLVIEW_HORIZONTAL ? m_tViewSize.width : m_tViewSize.height;
}

void SlideScroolView::goToDeltaDis(float dx)
{
    if (m_pContainerLayer) doRunToPos(m_pContainerLayer->getPositionX() + dx, kStepSettle);
}

bool SlideScroolView::getIsEndOfLeft() const
{
    // The container has gone as far left as it may, so the end of the row is in view.
    return m_pContainerLayer && m_pContainerLayer->getPositionX() <= m_fMinMove;
}

bool SlideScroolView::getIsEndOfRight() const
{
    return m_pContainerLayer && m_pContainerLayer->getPositionX() >= m_fMaxMove;
}

void SlideScroolView::doRunToPos(float p, float duration)
{
    if (!m_pContainerLayer) return;
    // A list shorter than its view has minMove above maxMove and rests at maxMove.
    p = std::min(m_fMaxMove, std::max(p, m_fMinMove));
    engine::Vec2 target = m_pContainerLayer->getPosition();
    (m_eType == SCROOLVIEW_HORIZONTAL ? target.x : target.y) = p;
    // The scroll-done callback is the last step of the sequence, so it doesn't run if the
    // container's actions are stopped on the way.
    m_pContainerLayer->runAction(engine::Sequence::create(
        {engine::EaseBackOut::create(engine::MoveTo::create(duration, target)),
         engine::CallFunc::create([this] { call(m_pfnScrollDone); })}));
}

bool SlideScroolView::containsInParent(const engine::Vec2& location) const
{
    // boundingBox is given in the parent's coordinates, so the point has to be converted to the
    // same space.
    const engine::Vec2 inParent = getParent() ? getParent()->convertToNodeSpace(location) : location;
    return boundingBox().containsPoint(inParent);
}

void SlideScroolView::onEnter()
{
    engine::LayerColor::onEnter();
    // The listener captures this view, so onExit has to remove it before the view can go away.
    engine::ScrollWheel::addListener(this, [this](const engine::Vec2& point, float notches) {
        return scrollWheel(point, notches);
    });
}

void SlideScroolView::onExit()
{
    engine::ScrollWheel::removeListener(this);
    engine::LayerColor::onExit();
}

bool SlideScroolView::scrollWheel(const engine::Vec2& designPoint, float notches)
{
    if (!m_pContainerLayer || !isVisible() || !containsInParent(designPoint)) return false;
    // Turning the wheel away shows what lies before: the left end of a row, the top of a column.
    const float direction = m_eType == SCROOLVIEW_HORIZONTAL ? 1.0f : -1.0f;
    // Stopping the running move keeps two moves from pulling at the container, and the new target
    // is counted from where it stands now. One notch shifts a row by 60 points to the right and a
    // column by 60 down.
    m_pContainerLayer->stopAllActions();
    doRunToPos(containerCoordinate() + direction * notches * kWheelStep, kStepSettle);
    return true;
}

bool SlideScroolView::ccTouchBegan(engine::Touch* touch, engine::Event* event)
{
    const engine::Vec2 location = touch->getLocation();
    m_pClaimedItems->removeAllObjects();
    // Items are asked before the view checks its own bounds, and only those that return true hear
    // about the rest of this touch.
    for (unsigned int i = 0; i < m_pAllNodes->count(); ++i) {
        auto* item = dynamic_cast<engine::TargetedTouchDelegate*>(m_pAllNodes->objectAtIndex(i));
        if (item && item->ccTouchBegan(touch, event)) m_pClaimedItems->addObject(m_pAllNodes->objectAtIndex(i));
    }
    m_tTouchBegan = location;
    if (!containsInParent(location)) {
        // Items that took a touch the view turns down must not wait for its end.
        releaseClaimedItems(true, touch, event);
        return false;
    }
    m_tLastTouch = location;
    m_nTouchBeganMillis = engine::Clock::nowMillis();
    return true;
}

void SlideScroolView::ccTouchMoved(engine::Touch* touch, engine::Event* event)
{
    for (unsigned int i = 0; i < m_pClaimedItems->count(); ++i)
        if (auto* item = dynamic_cast<engine::TargetedTouchDelegate*>(m_pClaimedItems->objectAtIndex(i)))
            item->ccTouchMoved(touch, event);
    const engine::Vec2 location = touch->getLocation();
    // The step since the last event is added, so the container follows the finger one to one. With
    // bounds of -20 and 0 and a view of 300, x stays between -320 and 300.
    const float moved = containerCoordinate() + axisOf(location) - axisOf(m_tLastTouch);
    setContainerCoordinate(std::min(m_fMaxMove + viewLength(), std::max(m_fMinMove - viewLength(), moved)));
    m_tLastTouch = location;
    call(m_pfnMoved);
}

// Tells each claimed item once how the touch ended, then empties the list so that no item hears of
// it twice.
void SlideScroolView::releaseClaimedItems(bool cancelled, engine::Touch* touch, engine::Event* event)
{
    for (unsigned int i = 0; i < m_pClaimedItems->count(); ++i) {
        auto* item = dynamic_cast<engine::TargetedTouchDelegate*>(m_pClaimedItems->objectAtIndex(i));
        if (!item) continue;
        if (cancelled)
            item->ccTouchCancelled(touch, event);
        else
            item->ccTouchEnded(touch, event);
    }
    m_pClaimedItems->removeAllObjects();
}

void SlideScroolView::ccTouchEnded(engine::Touch* touch, engine::Event* event)
{
    releaseClaimedItems(false, touch, event);
    m_nTouchEndedMillis = engine::Clock::nowMillis();
    m_tTouchEnded = touch->getLocation();
    const engine::Vec2 moved = m_tTouchEnded - m_tTouchBegan;
    // Only the start and end points count, so a finger that wanders and comes back is still a tap.
    // A tap neither settles the list nor calls the touch-ended handler.
    if (moved.x * moved.x + moved.y * moved.y < kTapSquaredDistance) {
        tapItemsAt(m_tTouchEnded);
        return;
    }
    // Two events within one millisecond would divide by zero.
    const auto millis = static_cast<float>(std::max<int64_t>(1, m_nTouchEndedMillis - m_nTouchBeganMillis));
    // The speed is the average over the whole touch, in points per second. A drag of 300 points in
    // 300 ms gives 1000, hence 0.5 seconds and a distance of 250 points.
    const float speed = (axisOf(m_tTouchEnded) - axisOf(m_tTouchBegan)) / millis * 1000.0f;
    float seconds = std::fabs(speed) / kFlingSpeedScale;
    float distance = 1000.0f * seconds * seconds;
    if (distance > kLongestFling) {
        distance = kLongestFling;
        seconds = 0.8f;
    }
    // copysign gives the distance the direction of the throw. The target may lie outside the
    // bounds here, since doRunToPos clamps it.
    const float target = containerCoordinate() + std::copysign(distance, speed);
    call(m_pfnTouchEnded);
    doRunToPos(target, std::min(seconds, kLongestSettle));
}

void SlideScroolView::ccTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    // Claimed items get ccTouchEnded here too, and the list settles or reports a tap as it does
    // for a lifted finger.
    ccTouchEnded(touch, event);
}

void SlideScroolView::tapItemsAt(const engine::Vec2& location)
{
    // Item boxes are in container coordinates, so the tap is converted once for all of them.
    const engine::Vec2 inContainer = m_pContainerLayer->convertToNodeSpace(location);
    // The handler may change the list; walk a copy.
    engine::Array* items = engine::Array::createWithArray(m_pAllNodes);
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* item = static_cast<engine::Node*>(items->objectAtIndex(i));
        if (!item->boundingBox().containsPoint(inContainer)) continue;
        // The tag has to be set before the call, since the handler learns from the view's tag
        // which item was hit. A tap on a gap calls nothing.
        setTag(item->getTag());
        call(m_pfnItem);
    }
}

void SlideScroolView::call(SEL_MenuHandler handler)
{
    // Handlers left null are skipped, so those given to setHandler are optional.
    if (m_pTarget && handler) (m_pTarget->*handler)(this);
}
