/*
 * Runs one layer that swaps between two views by adding and removing tagged children: a carousel
 * of scenes, and a picture with caption and level grid. The choice itself lives in GameWorld
 * (difficulty, big level, small level), which the carousel callbacks and grid buttons write and
 * the next view reads. Moving between the views flies the scene picture for half a second, and the
 * callback at the end of the flight builds the view that follows. Which view is on show is told by
 * whether the grid or the carousel exists.
 */
#include "scene/NUIBigLevelLayer.h"

#include <string>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UIWidgetDescription.h"
#include "engine/UILayer.h"
#include "game/advance/CCObjectCache.h"
#include "scene/UICheckLayer.h"
#include "scene/MenuSprites.h"
#include "scene/SmallLevelGrid.h"
#include "scene/advance/Turntable.h"
#include "engine/UIWidget.h"

namespace {

constexpr int kLayoutCacheKey = 5;
const char* const kLayoutFile = "UI/UI_BigLevel/UI_BigLevel.ExportJson";
const engine::Vec2 kCarouselCentre(400, 245);
const engine::Rect kCarouselArea(0, 80, 800, 320);
const engine::Vec2 kPictureInFront(400, 155);
const engine::Vec2 kPictureInCorner(155.5f, 298);
constexpr float kPictureFrontScale = 0.98f;
constexpr float kPictureMoveSeconds = 0.5f;

std::string scenePictureOf(int bigLevel)
{
    // The zero is fixed and the number counts from one: big level 0 gives changjing01.png, big
    // level 5 gives changjing06.png.
    return "changjing0" + std::to_string(bigLevel + 1) + ".png";
}

// The cached layout of the menu side; read from its file when the cache has none (a test,
// or the cache of the other side).
engine::UILayer* bigLevelLayout()
{
    CCObjectCache* cache = GameWorld::shared()->getm_pUILayerCache();
    if (cache) {
        if (auto* cached = dynamic_cast<engine::UILayer*>(cache->getObj(kLayoutCacheKey))) {
            // The key alone does not prove which layout is stored, so a widget that this side
            // needs is looked for before the cached layer is taken.
            if (cached->getWidgetByName("btn_continue")) return cached;
        }
    }
    return engine::UILayer::createWithFile(kLayoutFile);
}

} // namespace

bool NUIBigLevelLayer::init()
{
    if (!UIBaseLayer::init()) return false;
    // The layout must be in place first: the buttons and labels below are looked up in it by name.
    initWidget(bigLevelLayout());
    wireButton("btn_return", [this] { onReturnPressed(); });
    wireButton("btn_continue", [this] { onContinuePressed(); });
    wireButton("Button_check", [this] { onCheckPressed(); });
    showTopPlate(true);
    setTitle("zi_cjxz.png");
    if (engine::UIWidget* coins = getWidget("LabelAtlas_425"))
        coins->setText(std::to_string(MoneyData::shared()->getCoinsNum()));
    if (engine::UIWidget* diamonds = getWidget("LabelAtlas_426"))
        diamonds->setText(std::to_string(MoneyData::shared()->getZuanNum()));
    addBigLevelView();
    return true;
}

void NUIBigLevelLayer::setTitle(const char* frame)
{
    if (auto* title = dynamic_cast<engine::UIImageView*>(getWidget("ImageView_421")))
        title->loadTexture(frame, engine::TextureResType::Frame);
}

void NUIBigLevelLayer::showTopPlate(bool show)
{
    if (engine::UIWidget* plate = getWidget("ImageView_427")) plate->setVisible(show);
}

bool NUIBigLevelLayer::isSelectedBigLevelOpen() const
{
    // The answer depends on the difficulty as well, so it has to be asked again whenever either
    // choice changes.
    GameWorld* world = GameWorld::shared();
    return world->isBigLevelUnClock(world->m_nCurDifficulty, world->m_nCurBigLevel);
}

Turntable* NUIBigLevelLayer::getCarousel() const
{
    return dynamic_cast<Turntable*>(getChildByTag(kCarouselTag));
}

engine::Node* NUIBigLevelLayer::getGrid() const
{
    return getChildByTag(kGridTag);
}

void NUIBigLevelLayer::addBigLevelView()
{
    // Plate and title are set here too, not only in init, because replaceToLittle hides the one
    // and changes the other before this view is built again.
    showTopPlate(true);
    setTitle("zi_cjxz.png");
    GameWorld* world = GameWorld::shared();
    engine::Array* scenes = engine::Array::create();
    for (int big = 0; big < kBigLevels; ++big) {
        engine::Sprite* picture = MenuSprites::sprite(scenePictureOf(big), engine::Vec2(0, 0));
        if (!world->isBigLevelUnClock(world->m_nCurDifficulty, big)) {
            const engine::Size size = picture->getContentSize();
            // The lock is a child of the picture, centred in the picture's own coordinates, so it
            // turns with it on the carousel. A picture 400 by 200 would get it at (200, 100).
            picture->addChild(MenuSprites::sprite("suo_L.png", engine::Vec2(size.width / 2, size.height / 2)), 10);
        }
        scenes->addObject(picture);
    }
    Turntable* carousel = Turntable::create();
    carousel->setPosition(kCarouselCentre);
    carousel->initLayer(kCarouselArea, scenes, 225, 80, turntable_selector(NUIBigLevelLayer::onClickCallBack),
                        turntable_selector(NUIBigLevelLayer::onUpdateShowCallBack), this);
    addChild(carousel, 1, kCarouselTag);
}

// The front item is the selected big level only once a turn has ended: the carousel
// always opens with the first scene in front, whatever was chosen before.
void NUIBigLevelLayer::onUpdateShowCallBack(int index)
{
    // The index is the position in the array built by addBigLevelView, so it runs from 0 to 5 and
    // needs no conversion.
    GameWorld::shared()->m_nCurBigLevel = index;
}

void NUIBigLevelLayer::onClickCallBack(int index)
{
    // A tap on a picture other than the selected one does nothing here, and neither does a tap on
    // a locked scene.
    if (index == GameWorld::shared()->m_nCurBigLevel && isSelectedBigLevelOpen()) replaceToLittle(true);
}

void NUIBigLevelLayer::replaceToLittle(bool animated)
{
    GameWorld* world = GameWorld::shared();
    // The carousel goes before the flight starts. Without it, and with no grid yet, the back and
    // continue buttons find no view to act on until the picture lands.
    removeChildByTag(kCarouselTag, true);
    showTopPlate(false);
    setTitle("zi_gqxz.png");
    engine::Sprite* picture = MenuSprites::sprite(scenePictureOf(world->m_nCurBigLevel), kPictureInFront);
    picture->setScale(kPictureFrontScale);
    addChild(picture, 3, kScenePictureTag);
    if (animated) {
        const float width = picture->getContentSize().width;
        // The picture lands 229 points wide whatever its own size: a width of 458 gives a scale of
        // 0.5. An empty sprite has width 0, and the fallback avoids the division.
        const float scale = width > 0 ? 229.0f / width : 0.5f;
        // Move and shrink run together for half a second, then the callback adds caption and grid.
        // The action belongs to the picture, so stopping the picture's actions also cancels the
        // callback.
        picture->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(kPictureMoveSeconds, kPictureInCorner),
                                    engine::ScaleTo::create(kPictureMoveSeconds, scale)}),
             engine::CallFunc::create([this] { bigLevelSpHadDoAction(); })}));
    } else {
        picture->setPosition(kPictureInCorner);
        picture->setScale(0.5f);
        bigLevelSpHadDoAction();
    }
    // Set at once, so during the flight the scene ID already names the small levels although the
    // grid is not there yet.
    world->m_nCurSceneID = SCENE_LITTLE_LEVEL;
}

void NUIBigLevelLayer::bigLevelSpHadDoAction()
{
    // Both ways into the small-level view end here. Caption and grid are added under their tags,
    // which replaceToBig uses to remove them; big level 2 gets the caption gqwenzi_03.png.
    GameWorld* world = GameWorld::shared();
    const int big = world->m_nCurBigLevel;
    addChild(MenuSprites::sprite("gqwenzi_0" + std::to_string(big + 1) + ".png", engine::Vec2(150.5f, 151)), 1,
             kCaptionTag);
    engine::Node* grid = SmallLevelGrid::create(world->m_nCurDifficulty, big, this,
                                                menu_selector(NUIBigLevelLayer::onSmallLevelItemPressed));
    grid->setPosition(276, 78);
    addChild(grid, 1, kGridTag);
    // A small level chosen earlier is overwritten: entering the view always preselects the one
    // GameWorld names for this difficulty and scene, so continue has a level to start from.
    world->m_nCurSmallLevel = world->getNearestSmallLevelID(world->m_nCurDifficulty, big);
    SmallLevelGrid::showShineOn(grid, world->m_nCurSmallLevel);
}

void NUIBigLevelLayer::onSmallLevelItemPressed(engine::Ref* sender)
{
    MenuSprites::clickSound();
    GameWorld* world = GameWorld::shared();
    // The tag of a grid button is the index of its small level.
    const int small = static_cast<engine::Node*>(sender)->getTag();
    const bool open = world->isLittleLevelUnClock(world->m_nCurDifficulty, world->m_nCurBigLevel, small);
    if (open) world->m_nCurSmallLevel = small;
    // A locked level leaves the selection alone, so the shine is put back on the level chosen
    // before. An open one is stored first, then marked, and only then does the store open.
    SmallLevelGrid::showShineOn(getGrid(), world->m_nCurSmallLevel);
    if (open) world->replaceToUIStore();
}

void NUIBigLevelLayer::replaceToBig()
{
    GameWorld::shared()->m_nCurSceneID = SCENE_BIG_LEVEL;
    showTopPlate(false);
    removeChildByTag(kGridTag, true);
    removeChildByTag(kCaptionTag, true);
    engine::Node* picture = getChildByTag(kScenePictureTag);
    // With no picture to fly back, the carousel is built straight away.
    if (!picture) {
        addBigLevelView();
        return;
    }
    // Drops a flight still under way together with its closing callback, which would otherwise add
    // a grid after the view has been left.
    picture->stopAllActions();
    picture->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveTo::create(kPictureMoveSeconds, kPictureInFront),
                                engine::ScaleTo::create(kPictureMoveSeconds, kPictureFrontScale)}),
         engine::CallFunc::create([this] { afterBackMove(); })}));
}

void NUIBigLevelLayer::afterBackMove()
{
    // The still picture gives way to the carousel only after landing, so the two never show
    // together.
    removeChildByTag(kScenePictureTag, true);
    addBigLevelView();
}

// Back and continue follow the view on show, not the menu position: back from the store the
// grid shows while the position still names the scenes. While the picture flies between the
// views neither the grid nor the carousel is there, and both buttons wait.
void NUIBigLevelLayer::onReturnPressed()
{
    MenuSprites::clickSound();
    // From the grid one step back leads to the carousel, from the carousel to the choice of
    // difficulty.
    if (getGrid()) replaceToBig();
    else if (getCarousel()) GameWorld::shared()->replaceToChooseDifficult();
}

void NUIBigLevelLayer::onContinuePressed()
{
    MenuSprites::clickSound();
    // From the grid the preselected or last tapped open level is taken to the store. From the
    // carousel a locked scene gives only the click.
    if (getGrid()) GameWorld::shared()->replaceToUIStore();
    else if (getCarousel() && isSelectedBigLevelOpen()) replaceToLittle(true);
}

void NUIBigLevelLayer::onCheckPressed()
{
    MenuSprites::clickSound();
    // Drawn above the carousel, grid and picture, which sit at depths 1 and 3.
    addChild(UICheckLayer::create(), 100);
}

engine::Node* NUIBigLevelLayer::backKeyButton() const
{
    return getWidget("btn_return");
}
