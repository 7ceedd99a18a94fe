/*
 * Plays one story text as a chain of steps. create runs the open handler and starts the bars; the
 * end of each slide-in starts the next step, up to the text box. From then on each tap goes
 * through onNextPage, which shows another page or closes the dialog. The pieces are found again by
 * tag instead of through stored pointers, so one that could not be created is passed over.
 */
#include "scene/GamingDialogLayer.h"

#include "data/GameWorld.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "scene/advance/RemoveSelfAndClean.h"

namespace {

// The text id is the row's position, not the number in its keys: id 1 holds the 13 texts and id 7
// the last page of 11. Null fills unused columns. A row and its entry in kPageCounts must change
// together, because the count alone decides how far a row is read.
const char* const kPageKeys[GamingDialogLayer::kTextCount][3] = {
    {"DIALOGSHOWTEXT_11_0", "DIALOGSHOWTEXT_11_1", nullptr},
    {"DIALOGSHOWTEXT_13_0", "DIALOGSHOWTEXT_13_1", nullptr},
    {"DIALOGSHOWTEXT_21_0", "DIALOGSHOWTEXT_21_1", nullptr},
    {"DIALOGSHOWTEXT_31_0", "DIALOGSHOWTEXT_31_1", nullptr},
    {"DIALOGSHOWTEXT_41_0", "DIALOGSHOWTEXT_41_1", "DIALOGSHOWTEXT_41_2"},
    {"DIALOGSHOWTEXT_51_0", "DIALOGSHOWTEXT_51_1", "DIALOGSHOWTEXT_51_2"},
    {"DIALOGSHOWTEXT_61_0", "DIALOGSHOWTEXT_61_1", nullptr},
    {"DIALOGSHOWTEXT_11_2", nullptr, nullptr},
    {"DIALOGSHOWTEXT_12_0", "DIALOGSHOWTEXT_12_1", nullptr},
    {"DIALOGSHOWTEXT_12_2", nullptr, nullptr},
};
const int kPageCounts[GamingDialogLayer::kTextCount] = {2, 2, 2, 2, 3, 3, 2, 1, 2, 1};

const engine::Vec2 kPortraitOut(-166.5f, 236.5f);
const engine::Vec2 kPortraitIn(210.5f, 230.5f);

} // namespace

int GamingDialogLayer::pageCount(int textId)
{
    return textId >= 0 && textId < kTextCount ? kPageCounts[textId] : 0;
}

const char* GamingDialogLayer::pageKey(int textId, int page)
{
    // This also covers a bad id: it has 0 pages, so no page number passes and the table is not
    // indexed.
    return page >= 0 && page < pageCount(textId) ? kPageKeys[textId][page] : nullptr;
}

GamingDialogLayer* GamingDialogLayer::create(SEL_MenuHandler openHandler, SEL_MenuHandler closeHandler,
                                             engine::Ref* target, int textId)
{
    auto* dialog = new GamingDialogLayer();
    if (dialog->init() && dialog->initDialog(openHandler, closeHandler, target, textId)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool GamingDialogLayer::initDialog(SEL_MenuHandler openHandler, SEL_MenuHandler closeHandler, engine::Ref* target,
                                   int textId)
{
    // An unknown id is only logged. The dialog still opens with an empty text, and the first tap
    // closes it.
    if (pageCount(textId) == 0) engine::logAt(engine::LogLevel::Warning, "story dialog: no text %d", textId);
    m_tOpen = ButtonHandler{target, openHandler};
    m_tClose = ButtonHandler{target, closeHandler};
    m_pTarget = target;
    m_nTextId = textId;
    m_nPage = 0;
    // The fields are set before this call because the handler receives the dialog as sender and
    // may read them. The dialog has no parent and no children of its own making yet.
    m_tOpen.call(this);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName("black.png");
    engine::Sprite* bottom = engine::Sprite::createWithSpriteFrameName("black.png");
    if (!top || !bottom) return false;
    // The anchors put the top bar's lower edge and the bottom bar's upper edge at their positions,
    // so both start just outside the window. Moving to 406 and 74 leaves a strip 332 high between
    // them.
    top->setAnchorPoint(engine::Vec2(0.5f, 0));
    top->setPosition(win.width / 2, win.height);
    addChild(top, 0, kTopBarTag);
    bottom->setAnchorPoint(engine::Vec2(0.5f, 1));
    bottom->setPosition(win.width / 2, 0);
    addChild(bottom, 0, kBottomBarTag);
    top->runAction(engine::MoveTo::create(0.5f, engine::Vec2(win.width / 2, 406)));
    // Only this bar carries the callback; both moves last 0.5 s, so the portrait starts once the
    // two bars have arrived.
    bottom->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, engine::Vec2(win.width / 2, 74)),
                                                engine::CallFunc::create([this]() { slideInPortrait(); })}));
    return true;
}

void GamingDialogLayer::slideInPortrait()
{
    engine::Sprite* portrait = engine::Sprite::createWithSpriteFrameName("touxiang.png");
    // Without a portrait there is no move to wait for, so the text box comes at once.
    if (!portrait) return showTextBox();
    portrait->setPosition(kPortraitOut);
    addChild(portrait, 2, kPortraitTag);
    portrait->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3f, kPortraitIn), engine::CallFunc::create([this]() { showTextBox(); })}));
}

void GamingDialogLayer::showTextBox()
{
    // onNextPage is public and can start the closing before the box exists; the box must not
    // appear on a dialog that is sliding out.
    if (m_bClosing) return;
    if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("duihuakuang.png")) {
        box->setPosition(441.5f, 105);
        // Depth -1 keeps the box below the bars at 0, the portrait at 2 and the text at 4.
        addChild(box, -1, kBoxTag);
    }
    if (engine::Sprite* prompt = engine::Sprite::createWithSpriteFrameName("zi_djjx.png")) {
        prompt->setPosition(450, 159);
        addChild(prompt, -1, kPromptTag);
    }
    // A button as large as the world: a tap anywhere turns the page.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("duihuakuang.png")) {
        if (SpriteButton* next = SpriteButton::createWithFrame(frame, nullptr, nullptr)) {
            next->setPosition(409.5f, 105);
            next->setContentSize(engine::Size(10000, 10000));
            next->setPressedUpHandler(this, menu_selector(GamingDialogLayer::onNextPage));
            next->setVisible(true);
            addChild(next, -1, kNextButtonTag);
            addDelegate(next);
        }
    }
    engine::LabelTTF* text = engine::LabelTTF::create("", "Arial", 22, engine::Size(495, 74), engine::TextHAlignment::Left);
    if (text) {
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(223, 139);
        addChild(text, 4, kTextTag);
    }
    showPage();
}

void GamingDialogLayer::showPage()
{
    auto* text = dynamic_cast<engine::LabelTTF*>(getChildByTag(kTextTag));
    // Without a label there is nothing to fill, but taps still count pages, so the dialog can be
    // closed.
    if (!text) return;
    const char* key = pageKey(m_nTextId, m_nPage);
    engine::Dictionary* table = GameWorld::shared()->m_pChineseDict;
    engine::String* value = key && table ? table->valueForKey(key) : nullptr;
    if (!value || value->length() == 0) engine::logAt(engine::LogLevel::Warning, "story dialog: no text for \"%s\"", key ? key : "?");
    // A missing entry clears the label, so the previous page's words do not stay.
    text->setString(value ? value->getCString() : "");
}

void GamingDialogLayer::onNextPage(engine::Ref*)
{
    // With 2 pages, the first tap moves from 0 to 1 and shows the second page; the next reaches 2
    // and closes.
    m_nPage += 1;
    if (m_nPage < pageCount(m_nTextId)) showPage();
    else close();
}

void GamingDialogLayer::close()
{
    m_bClosing = true;
    // The text, box and prompt vanish at once. The tap button stays, which is why taps can still
    // arrive during the slide-out.
    removeChildByTag(kTextTag, true);
    removeChildByTag(kBoxTag, true);
    removeChildByTag(kPromptTag, true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const struct { int tag; engine::Vec2 to; } outs[] = {{kPortraitTag, kPortraitOut},
                                                         {kTopBarTag, engine::Vec2(win.width / 2, win.height)},
                                                         {kBottomBarTag, engine::Vec2(win.width / 2, 0)}};
    for (const auto& out : outs) {
        if (engine::Node* child = getChildByTag(out.tag)) {
            // An unfinished slide-in would otherwise work against the way out, and its callback
            // could still start the next step.
            child->stopAllActions();
            child->runAction(engine::MoveTo::create(0.3f, out.to));
        }
    }
    // A second tap while closing starts another ending; the first to finish removes the
    // dialog (stopping the other), and the flag keeps the handler to one call anyway.
    runAction(engine::Sequence::create({engine::FadeOut::create(0.3f),
                                        engine::CallFunc::create([this]() { finishClosing(); }),
                                        RemoveSelfAndClean::create()}));
}

void GamingDialogLayer::finishClosing()
{
    if (m_bClosed) return;
    // Set before the handlers run, so a call that comes back in from one of them ends at the check
    // above.
    m_bClosed = true;
    retain();  // a handler may remove the dialog's parent; the removal that follows needs it
    m_tClose.call(this);
    if (m_fnClosed) m_fnClosed();
    // Gives up the reference taken above later rather than here, since the sequence that called
    // this still has its removal step to run on the dialog.
    autorelease();
}
