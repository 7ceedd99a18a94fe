// StoreRowList: the store's horizontal lists (the gun list and the equip panel's owned
// guns): equal items in a row inside a clipping panel of a layout. A tap on an item reports
// its tag; a drag across the items slides the row, and the row can be stepped from outside
// (the list arrows). The row never leaves its range: its first item at the left edge at one
// end, its last at the right edge at the other.
#pragma once

#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Node;
class UIButton;
class UIWidget;
} // namespace engine

class StoreRowList {
public:
    using TapHandler = std::function<void(int tag)>;
    using MovedHandler = std::function<void()>;

    // `panel` (a clipping panel of the layout) hosts the row; items are `itemSize` apart by
    // `spacing`. The list is owned by its screen and must not outlive the panel.
    StoreRowList(engine::UIWidget* panel, const engine::Size& itemSize, float spacing);
    StoreRowList(const StoreRowList&) = delete;
    StoreRowList& operator=(const StoreRowList&) = delete;

    void setTapHandler(TapHandler handler) { m_fTap = std::move(handler); }
    void setMovedHandler(MovedHandler handler) { m_fMoved = std::move(handler); }

    // A new item button with the picture frame, tag = `tag`; children may be added to it.
    engine::UIButton* addItem(const char* frame, int tag);
    engine::UIButton* itemAt(int index) const;
    engine::UIButton* itemWithTag(int tag) const;
    int itemCount() const;

    // Moves the row by dx (positive: towards its first items), clamped; over 0.2 s with a
    // back-out ease when animated.
    void moveBy(float dx, bool animated);
    float offset() const;  // 0 with the first item at the left edge, negative further on
    float lowestOffset() const;
    bool showsFirstItems() const;
    bool showsLastItems() const;

    // Called by the item buttons.
    void dragBy(float dx);
    void tapped(int tag);

private:
    float clamp(float x) const;

    engine::UIWidget* m_pPanel = nullptr;  // not owned
    engine::UIWidget* m_pRow = nullptr;    // child of the panel
    engine::Size m_tItemSize;
    float m_fSpacing = 0;
    float m_fTargetOffset = 0;  // where the row is or is going
    TapHandler m_fTap;
    MovedHandler m_fMoved;
};
