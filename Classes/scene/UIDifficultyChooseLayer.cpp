/*
 * Lets the player pick one of three difficulties or go on with the current one. The cards share
 * one handler and carry their difficulty as a tag; an open card stores it in GameWorld and moves
 * to the big level screen, while a locked one shows a short hint. The locks are drawn once, when
 * the layer is built, but a press asks GameWorld again.
 */
#include "scene/UIDifficultyChooseLayer.h"

#include "data/GameWorld.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "extension/advance/SpriteButton.h"
#include "scene/MenuSprites.h"
#include "scene/UICheckLayer.h"

namespace {

// Indexed by difficulty, like the lock positions below; entry 0 of the locks is a filler, because
// difficulty 0 has no lock.
const engine::Vec2 kCardPositions[] = {{166.5f, 231.0f}, {410.5f, 231.5f}, {650.5f, 231.5f}};
// Locks of the normal and hard cards.
const engine::Vec2 kLockPositions[] = {{0.0f, 0.0f}, {412.5f, 240.5f}, {654.5f, 240.5f}};
const engine::Color3B kLockedGrey(166, 166, 166);

} // namespace

bool UIDifficultyChooseLayer::init()
{
    if (!engine::Layer::init()) return false;
    using MenuSprites::button;
    addChild(MenuSprites::sprite("bg.png", engine::Vec2(400, 240)));
    // Passes the button through, null included, so a button that could not be made is skipped here
    // and its member stays null.
    auto add = [this](SpriteButton* b, int z = 0) {
        if (b) addChild(b, z);
        return b;
    };
    m_pBackButton = add(button("an_fanhui.png", {97, 45}, this, menu_selector(UIDifficultyChooseLayer::onBackPressed)));
    add(button("an_jixu.png", {706, 45}, this, menu_selector(UIDifficultyChooseLayer::onContinuePressed)));
    add(button("an_qiandao03.png", {723, 443}, this, menu_selector(UIDifficultyChooseLayer::onSignInPressed)));
    addChild(MenuSprites::sprite("bgk_biaoti.png", engine::Vec2(400, 441)));
    addChild(MenuSprites::sprite("zi_nandu04.png", engine::Vec2(400, 448)));

    GameWorld* world = GameWorld::shared();
    for (int d = 0; d < kDifficulties; ++d) {
        const std::string frame = "nandu_bg" + std::to_string(d + 1) + ".png";
        SpriteButton* card =
            add(button(frame, kCardPositions[d], this, menu_selector(UIDifficultyChooseLayer::onDifficultyPressed)));
        m_aDifficultyButtons[d] = card;
        if (!card) continue;
        // onDifficultyPressed reads the difficulty back from this tag.
        card->setTag(d);
        // Difficulty 0 is open without a question to GameWorld. A locked card is greyed but not
        // disabled, because its press has to bring up the hint.
        if (d > 0 && !world->isDifficultLevelUnClock(d)) {
            card->setColor(kLockedGrey);
            addChild(MenuSprites::sprite("suo_L.png", kLockPositions[d]), 9);
        }
    }
    return true;
}

SpriteButton* UIDifficultyChooseLayer::getDifficultyButton(int difficulty) const
{
    return difficulty >= 0 && difficulty < kDifficulties ? m_aDifficultyButtons[difficulty] : nullptr;
}

void UIDifficultyChooseLayer::onBackPressed(engine::Ref*)
{
    MenuSprites::clickSound();
    GameWorld::shared()->replaceToMainMenu();
}

void UIDifficultyChooseLayer::onContinuePressed(engine::Ref*)
{
    MenuSprites::clickSound();
    // Leaves m_nCurDifficulty as it is, unlike a press on a card.
    GameWorld::shared()->replaceToBigLevelUI();
}

void UIDifficultyChooseLayer::onSignInPressed(engine::Ref*)
{
    MenuSprites::clickSound();
    addChild(UICheckLayer::create(), 100);
}

void UIDifficultyChooseLayer::onDifficultyPressed(engine::Ref* sender)
{
    MenuSprites::clickSound();
    // The cast relies on the cards being the only senders wired to this handler.
    const int difficulty = static_cast<engine::Node*>(sender)->getTag();
    GameWorld* world = GameWorld::shared();
    if (difficulty != 0 && !world->isDifficultLevelUnClock(difficulty)) {
        showFinishFirstHint(difficulty);
        return;
    }
    // Set before the change of screen, so the choice is already in place when the big level screen
    // is requested.
    world->m_nCurDifficulty = difficulty;
    world->replaceToBigLevelUI();
}

// "Finish <the difficulty before> first", left to right along the bottom; it stays 1.5 s,
// fades for 1 s and goes. A new press replaces it.
void UIDifficultyChooseLayer::showFinishFirstHint(int difficulty)
{
    removeChildByTag(kHintTag, true);
    engine::Node* hint = engine::Node::create();
    hint->setPosition(260, 22);
    // Only 1 and 2 arrive here, as 0 is never locked; the middle piece differs between the two.
    const char* pieces[] = {"zi_wancheng.png", difficulty == 1 ? "zi_wancheng02.png" : "zi_wancheng03.png",
                            "zi_wancheng04.png"};
    // The left edge of the next piece, as the anchor (0, 0) below makes positions mean the lower
    // left corner. After a piece 50 wide the next one starts at 52.
    float x = 0.0f;
    for (const char* frame : pieces) {
        engine::Sprite* piece = MenuSprites::sprite(frame, engine::Vec2(x, 0));
        piece->setAnchorPoint(engine::Vec2(0, 0));
        // Each piece fades by itself, since the hint node has no picture of its own.
        piece->runAction(engine::Sequence::create({engine::DelayTime::create(1.5f), engine::FadeOut::create(1.0f)}));
        hint->addChild(piece);
        x += piece->getContentSize().width + 2.0f;
    }
    // 2.5 s is the 1.5 s wait plus the 1 s fade, so the node goes, with its pieces, when they have
    // become invisible. Change the three times together.
    hint->runAction(engine::Sequence::create({engine::DelayTime::create(2.5f), engine::RemoveSelf::create(true)}));
    // The tag lets the next press find this hint and remove it before its time is up.
    addChild(hint, 10, kHintTag);
}

engine::Node* UIDifficultyChooseLayer::backKeyButton() const
{
    return m_pBackButton;
}
