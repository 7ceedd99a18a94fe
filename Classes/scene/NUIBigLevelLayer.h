// NUIBigLevelLayer: the story's scene and level choice, on the prebuilt layout 5. The
// big-level view turns a carousel of the six scene pictures (a tap on the front scene
// opens it); the small-level view shows the chosen scene's picture, caption and its grid
// of eight levels, whose open buttons lead on to the store. Back walks back one view.
#pragma once

#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

class Turntable;

class NUIBigLevelLayer : public UIBaseLayer, public BackKeyScreen {
public:
    static constexpr int kCarouselTag = 100;
    static constexpr int kGridTag = 101;
    static constexpr int kScenePictureTag = 103;
    static constexpr int kCaptionTag = 104;
    static constexpr int kBigLevels = 6;

    ENGINE_CREATE_FUNC(NUIBigLevelLayer)
    bool init() override;
    engine::Node* backKeyButton() const override;

    void addBigLevelView();
    // Opens the small-level view of the selected big level; animated, the scene picture
    // flies to its corner before the grid appears.
    void replaceToLittle(bool animated);
    void replaceToBig();

    Turntable* getCarousel() const;
    engine::Node* getGrid() const;

    void onUpdateShowCallBack(int index);
    void onClickCallBack(int index);
    void onSmallLevelItemPressed(engine::Ref* sender);
    void onReturnPressed();
    void onContinuePressed();
    void onCheckPressed();

private:
    void bigLevelSpHadDoAction();
    void afterBackMove();
    void setTitle(const char* frame);
    void showTopPlate(bool show);
    bool isSelectedBigLevelOpen() const;
};
