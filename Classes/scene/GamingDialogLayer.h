// GamingDialogLayer: the story text dialog of a battle. Black bars slide in from the top
// and the bottom, the hero's portrait from the left, then the pages of one text of the
// world's text table show one after another in a text box; a tap anywhere turns the page
// and after the last page everything slides out, the close handler runs and the dialog
// removes itself. Touches before the text box is shown are swallowed and do nothing.
#pragma once

#include <functional>

#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"

class GamingDialogLayer : public TouchDisableLayer {
public:
    enum ChildTag { kTextTag = 100, kBoxTag = 101, kPromptTag = 102, kNextButtonTag = 103, kPortraitTag = 104,
                    kTopBarTag = 105, kBottomBarTag = 106 };
    static constexpr int kTextCount = 10;

    // The open handler runs inside create, with the dialog as sender; the close handler once
    // after the slide-out, just before the dialog removes itself. Either may be null.
    static GamingDialogLayer* create(SEL_MenuHandler openHandler, SEL_MenuHandler closeHandler,
                                     engine::Ref* target, int textId);

    // Pages of a text id, 0 outside 0..9; the text-table key of one page (null outside).
    static int pageCount(int textId);
    static const char* pageKey(int textId, int page);

    // Also called after the close handler (for callers that are not objects).
    void setClosedCallback(std::function<void()> callback) { m_fnClosed = std::move(callback); }

    int getTextId() const { return m_nTextId; }
    int getPage() const { return m_nPage; }
    bool isShowingText() const { return getChildByTag(kTextTag) != nullptr; }
    bool isClosing() const { return m_bClosing; }

    void onNextPage(engine::Ref* sender);

private:
    bool initDialog(SEL_MenuHandler openHandler, SEL_MenuHandler closeHandler, engine::Ref* target, int textId);
    void slideInPortrait();
    void showTextBox();
    void showPage();
    void close();
    void finishClosing();

    ButtonHandler m_tOpen;
    ButtonHandler m_tClose;
    engine::Ref* m_pTarget = nullptr;  // not owned: the stage or the HUD, which hold the dialog
    int m_nTextId = 0;
    int m_nPage = 0;
    bool m_bClosing = false;
    bool m_bClosed = false;
    std::function<void()> m_fnClosed;
};
