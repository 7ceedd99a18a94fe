/*
 * Lays equal buttons along one row widget and scrolls by moving that widget alone. Each item
 * button sorts its own touches and reports back through dragBy or tapped. Dragging and stepping
 * both clamp the new place into m_fTargetOffset, move the row and call the moved handler; the two
 * end tests read that target, not the place on screen.
 */
#include "scene/StoreRowList.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Touch.h"
#include "engine/UIButton.h"
#include "engine/UIWidgetDescription.h"

namespace {

constexpr float kDragStartDistance = 10.0f;
constexpr int kRowMoveActionTag = 7301;

// An item that tells a tap from a drag: once the finger has travelled a few points the
// press becomes a drag of the row and no tap is reported.
class RowItemButton : public engine::UIButton {
public:
    static RowItemButton* create(StoreRowList* list)
    {
        auto* item = new RowItemButton();
        item->m_pList = list;
        if (item->init()) {
            item->autorelease();
            return item;
        }
        delete item;
        return nullptr;
    }

    void onTouchBegan(engine::Touch* touch) override
    {
        m_bDragging = false;
        UIButton::onTouchBegan(touch);
    }
    void onTouchMoved(engine::Touch* touch) override
    {
        // Only sideways travel from the start point counts, and exactly 10 is still a tap. The
        // base button's press is cancelled once, on the move that starts the drag.
        if (!m_bDragging && std::fabs(touch->getLocation().x - touch->getStartLocation().x) > kDragStartDistance) {
            m_bDragging = true;
            UIButton::onTouchCancelled(touch);
        }
        // The move that starts the drag already slides the row, but only by its own last step, so
        // the row does not jump by the distance travelled before.
        if (m_bDragging) m_pList->dragBy(touch->getLocation().x - touch->getPreviousLocation().x);
        else UIButton::onTouchMoved(touch);
    }
    void onTouchEnded(engine::Touch* touch) override
    {
        // The base press was already cancelled when the drag began; the flag is reset by the next
        // touch.
        if (m_bDragging) return;
        const bool inside = hitTest(touch->getLocation());
        UIButton::onTouchEnded(touch);
        // A release outside the item ends the press without a tap.
        if (inside) m_pList->tapped(getTag());
    }

private:
    StoreRowList* m_pList = nullptr;
    bool m_bDragging = false;
};

} // namespace

StoreRowList::StoreRowList(engine::UIWidget* panel, const engine::Size& itemSize, float spacing)
    : m_pPanel(panel), m_tItemSize(itemSize), m_fSpacing(spacing)
{
    m_pRow = engine::UIWidget::create();
    if (m_pPanel) m_pPanel->addChild(m_pRow);
}

engine::UIButton* StoreRowList::addItem(const char* frame, int tag)
{
    RowItemButton* item = RowItemButton::create(this);
    item->loadTextureNormal(frame, engine::TextureResType::Frame);
    item->setTag(tag);
    // The count before adding is the new item's index, so this must come before addChild. With
    // width 100 and spacing 10, index 2 is centred at 2 * 110 + 50 = 270.
    const int index = itemCount();
    item->setPosition(engine::Vec2(index * (m_tItemSize.width + m_fSpacing) + m_tItemSize.width / 2,
                                   m_tItemSize.height / 2));
    m_pRow->addChild(item);
    return item;
}

engine::UIButton* StoreRowList::itemAt(int index) const
{
    const auto& children = m_pRow->getChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return dynamic_cast<engine::UIButton*>(children[index]);
}

engine::UIButton* StoreRowList::itemWithTag(int tag) const
{
    return dynamic_cast<engine::UIButton*>(m_pRow->getChildByTag(tag));
}

int StoreRowList::itemCount() const
{
    return static_cast<int>(m_pRow->getChildren().size());
}

float StoreRowList::lowestOffset() const
{
    const int count = itemCount();
    // Five items of 100 with gaps of 10 make 540; in a view of 320 the lowest offset is -220. A
    // row shorter than its view gives 0 and cannot move. The max keeps an empty row from counting
    // -1 gaps.
    const float rowLength = count * m_tItemSize.width + std::max(0, count - 1) * m_fSpacing;
    const float viewLength = m_pPanel ? m_pPanel->getContentSize().width : 0;
    return std::min(0.0f, viewLength - rowLength);
}

float StoreRowList::clamp(float x) const
{
    // The lower bound is never above 0, so the two limits cannot cross.
    return std::max(lowestOffset(), std::min(0.0f, x));
}

float StoreRowList::offset() const
{
    return m_pRow->getPositionX();
}

void StoreRowList::moveBy(float dx, bool animated)
{
    // A step asked for while the last one still runs starts from where that one was going.
    float from = offset();
    if (engine::Action* running = m_pRow->getActionByTag(kRowMoveActionTag)) {
        (void)running;
        // If a step is on its way to -100 and the row has got to -40, another step of -100 goes to
        // -200, not -140. The old move is stopped so that two do not pull at the row together.
        from = m_fTargetOffset;
        m_pRow->stopActionByTag(kRowMoveActionTag);
    }
    m_fTargetOffset = clamp(from + dx);
    if (!animated) {
        m_pRow->setPositionX(m_fTargetOffset);
        if (m_fMoved) m_fMoved();
        return;
    }
    // The back-out ease runs a little past the target before settling, so the row may briefly
    // leave its clamped range. The moved handler is called at the end, not during the slide.
    engine::Action* move = engine::Sequence::create(
        {engine::EaseBackOut::create(engine::MoveTo::create(0.2f, engine::Vec2(m_fTargetOffset, 0))),
         engine::CallFunc::create([this] {
             if (m_fMoved) m_fMoved();
         })});
    move->setTag(kRowMoveActionTag);
    m_pRow->runAction(move);
}

bool StoreRowList::showsFirstItems() const
{
    // Half a point of slack absorbs float rounding. A row that fits its view shows both its first
    // and last items.
    return m_fTargetOffset >= -0.5f;
}

bool StoreRowList::showsLastItems() const
{
    return m_fTargetOffset <= lowestOffset() + 0.5f;
}

void StoreRowList::dragBy(float dx)
{
    // A finger takes over from a running step, starting at the row's present place instead of the
    // step's target.
    m_pRow->stopActionByTag(kRowMoveActionTag);
    m_fTargetOffset = clamp(offset() + dx);
    m_pRow->setPositionX(m_fTargetOffset);
    if (m_fMoved) m_fMoved();
}

void StoreRowList::tapped(int tag)
{
    if (m_fTap) m_fTap(tag);
}
