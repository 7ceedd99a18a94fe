/*
 * Builds a node holding the panel picture and up to eight level buttons, and later finds those
 * buttons again by tag. create asks GameWorld which levels are open and passes those to
 * decorateOpenLevel, which adds the numbers, the pulse, the grade and the shine. The shine starts
 * on every open level, so showShineOn has to be called after create to leave it on one. Nothing is
 * kept between calls: the child tags are the only link.
 */
#include "scene/SmallLevelGrid.h"

#include <string>

#include "data/GameWorld.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "scene/MenuSprites.h"

namespace SmallLevelGrid {

namespace {

const float kColumns[] = {85.0f, 197.0f, 309.0f, 421.0f};
const float kRows[] = {224.0f, 87.0f};
constexpr float kGradeWidth = 48.0f;

// The picture holds the digits from '0' on in cells of 22 x 28. The left-middle anchor keeps the
// first digit in place when a number has two. Gives null if the label cannot be made, which the
// callers check.
engine::LabelAtlas* levelNumber(int number, const engine::Vec2& position)
{
    engine::LabelAtlas* label = engine::LabelAtlas::create(std::to_string(number), "pic/shuzi_22x28_bai.png", 22, 28, '0');
    if (label) {
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(position);
    }
    return label;
}

void decorateOpenLevel(SpriteButton* button, int difficulty, int bigLevel, int small)
{
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);

    engine::Sprite* pulse = MenuSprites::sprite("an_guanqia04.png", centre + engine::Vec2(0, -6));
    // One pulse lasts six seconds: three fading out, three fading in.
    pulse->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(3.0f), engine::FadeIn::create(3.0f)})));
    button->addChild(pulse);
    button->addChild(MenuSprites::sprite("an_guanqia.png", centre), 10);
    // Levels count from 0 inside and from 1 on the screen: bigLevel 0 with small 4 shows 1 and 5.
    if (engine::LabelAtlas* big = levelNumber(bigLevel + 1, engine::Vec2(21, 76))) button->addChild(big, 3);
    if (engine::LabelAtlas* little = levelNumber(small + 1, engine::Vec2(58, 76))) button->addChild(little, 3);
    // The dash's bar sits in the middle of its picture: anchored this way it lies on the
    // digits' middle line, halfway between them.
    engine::Sprite* dash = MenuSprites::sprite("shuzi_22x28_bai02.png", engine::Vec2(44, 65));
    dash->setAnchorPoint(engine::Vec2(0.1f, 0.09f));
    button->addChild(dash, 3);

    GameWorld* world = GameWorld::shared();
    const int hurts = world->getHeroHurtNumOfLittleLevel(difficulty, bigLevel, small);
    // A negative count means there is no result to show; 0 is a real result and gets a grade.
    if (hurts >= 0) {
        engine::Sprite* grade = MenuSprites::sprite("pingjia_S.png", engine::Vec2(52, 25));
        world->setWinSpriteFromHeroHurt(grade, hurts);
        // The stamp is drawn at the win dialog's size; on the button it fills the lower half.
        const float width = grade->getContentSize().width;
        if (width > kGradeWidth) grade->setScale(kGradeWidth / width);
        button->addChild(grade, 15, kGradeTag);
    }

    engine::Sprite* shine = MenuSprites::sprite("an_guanqia_00.png", engine::Vec2(12, 84));
    shine->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size strip = shine->getContentSize();
    // Guards the divisions below against an empty picture. A strip 50 wide on a button 123 wide is
    // stretched by 100 / 50 = 2.
    if (strip.width > 0 && strip.height > 0) {
        shine->setScaleX((size.width - 23.0f) / strip.width);
        shine->setScaleY(10.0f / strip.height);
    }
    // Additive blending: the strip brightens what lies under it instead of covering it.
    shine->setBlendFunc(engine::BlendFunc{engine::blend::SRC_ALPHA, engine::blend::ONE});
    // Place jumps back to the top after each sweep; without it the second MoveTo would start where
    // it ends and the shine would stand still.
    shine->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1.2f, engine::Vec2(15, 10)), engine::Place::create(engine::Vec2(15, 84))})));
    button->addChild(shine, 1, kShineTag);
}

} // namespace

engine::Node* create(int difficulty, int bigLevel, engine::Ref* target, SEL_MenuHandler pressed)
{
    engine::Node* grid = engine::Node::create();
    engine::Sprite* panel = MenuSprites::sprite("bg_guanqia.png", engine::Vec2(0, 0));
    grid->setContentSize(panel->getContentSize());
    panel->setPosition(panel->getContentSize().width / 2.0f, panel->getContentSize().height / 2.0f);
    grid->addChild(panel, -1);

    GameWorld* world = GameWorld::shared();
    for (int small = 0; small < kSmallLevels; ++small) {
        const bool open = world->isLittleLevelUnClock(difficulty, bigLevel, small);
        // Column is the remainder and row the quotient by 4: small 5 gives column 1, row 1, so
        // (197, 87).
        const engine::Vec2 position(kColumns[small % 4], kRows[small / 4]);
        // Locked buttons get the same target and handler as open ones, so the sender's tag alone
        // does not tell whether the level is open.
        SpriteButton* button =
            MenuSprites::button(open ? "an_guanqia04.png" : "an_guanqia02.png", position, target, pressed);
        // A button that cannot be made leaves a gap; the others keep their places and tags, and
        // buttonOf gives null for it.
        if (!button) continue;
        if (open) decorateOpenLevel(button, difficulty, bigLevel, small);
        grid->addChild(button, 2, small);
    }
    return grid;
}

SpriteButton* buttonOf(engine::Node* grid, int small)
{
    return grid ? dynamic_cast<SpriteButton*>(grid->getChildByTag(small)) : nullptr;
}

void showShineOn(engine::Node* grid, int small)
{
    // Goes over all eight so that the former selection loses its shine. Locked buttons have none
    // and are passed over; a `small` outside 0-7 hides every shine.
    for (int i = 0; i < kSmallLevels; ++i)
        if (SpriteButton* button = buttonOf(grid, i))
            if (engine::Node* shine = button->getChildByTag(kShineTag)) shine->setVisible(i == small);
}

} // namespace SmallLevelGrid
